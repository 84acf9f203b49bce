#pragma once

#include "rasterpoint.h"

// The upper right quarter of GDI's ellipse in a box of the given size, from
// three o'clock toward twelve: each pixel as its offset from the quarter's
// centre, to the right and upwards, handed in turn to `visit`, which returns
// false to stop the walk.
//
// GDI walks the quarter through the centres of the box's edge pixels by the
// midpoint method, from three o'clock until it steps past the middle column,
// and mirrors it into the other quarters. In a box a few pixels wide the walk
// stops short of twelve o'clock, so the ellipse's ends lose their outermost
// rows; one or two pixels wide, only its middle pixels are left. A box of even
// width or height has no middle column or row: its quarters then have centres
// one pixel apart, and a quarter's pixels are offsets from its own centre.
template <typename Visit> void WalkEllipseQuarter(qint64 width, qint64 height, Visit visit);

namespace gdiellipse {

// Sides of a box of the int range, squared and multiplied, need more than 64
// bits; up to 2^16, the terms stay within 53.
__extension__ using Wide = __int128;

template <typename Number, typename Visit> void walk(qint64 width, qint64 height, Visit& visit)
{
    // The walk goes in half pixels from the box's centre, along the axes
    // through the centres of the edge pixels: a pixel to the left, up, or
    // both at each step, whichever the sign of the ellipse's equation between
    // the pixels says.
    const Number a = width - 1;
    const Number b = height - 1;
    Number leftStep = 4 * b * b * (1 - a);
    Number upStep = 4 * a * a * (1 + b % 2);
    Number error = leftStep + upStep + a * a * (b % 2);
    // Half pixels of the parity of their axis: halved, from the quarter's
    // centre. The walk ends as it steps past the middle column, wherever it
    // then is: in a narrow box, rows short of twelve o'clock.
    for (qint64 x = width - 1, y = (height - 1) % 2; x >= 0;) {
        if (!visit(TRasterPoint{x / 2, y / 2}))
            return;
        const Number doubledError = 2 * error;
        if (doubledError >= leftStep) {
            x -= 2;
            leftStep += 8 * b * b;
            error += leftStep;
        }
        if (doubledError <= upStep) {
            y += 2;
            upStep += 8 * a * a;
            error += upStep;
        }
    }
}

} // namespace gdiellipse

template <typename Visit> void WalkEllipseQuarter(qint64 width, qint64 height, Visit visit)
{
    if (width <= 0 || height <= 0)
        return;
    constexpr qint64 narrow = qint64(1) << 16;
    if (width <= narrow && height <= narrow)
        gdiellipse::walk<qint64>(width, height, visit);
    else
        gdiellipse::walk<gdiellipse::Wide>(width, height, visit);
}
