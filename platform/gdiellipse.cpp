#include "gdiellipse.h"

std::vector<TRasterPoint> EllipseQuarter(qint64 width, qint64 height)
{
    std::vector<TRasterPoint> quarter;
    if (width <= 0 || height <= 0)
        return quarter;
    // The walk goes in half pixels from the box's centre, along the axes
    // through the centres of the edge pixels: a pixel to the left, up, or
    // both at each step, whichever the sign of the ellipse's equation between
    // the pixels says. For sides up to 2^16, the largest drawn in pixels, its
    // terms stay within 53 bits.
    const qint64 a = width - 1;
    const qint64 b = height - 1;
    qint64 leftStep = 4 * b * b * (1 - a);
    qint64 upStep = 4 * a * a * (1 + b % 2);
    qint64 error = leftStep + upStep + a * a * (b % 2);
    // Half pixels of the parity of their axis: halved, from the quarter's
    // centre. The walk ends as it steps past the middle column, wherever it
    // then is: in a narrow box, rows short of twelve o'clock.
    for (qint64 x = a, y = b % 2; x >= 0;) {
        quarter.push_back({x / 2, y / 2});
        const qint64 doubledError = 2 * error;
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
    return quarter;
}
