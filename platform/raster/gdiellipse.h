#pragma once

#include "rasterpoint.h"

#include <algorithm>

// The upper right quarter of GDI's ellipse in a box of the given size, from
// three o'clock toward twelve, a row or column at a time: `visit` is handed
// the first pixel of each stretch, as its offset from the quarter's centre to
// the right and upwards, the step to the next one ({-1, 0} along a row,
// {0, 1} up a column) and how many there are, and returns false to stop.
//
// GDI walks the quarter through the centres of the box's edge pixels by the
// midpoint method, from three o'clock until it steps past the middle column,
// and mirrors it into the other quarters. In a box a few pixels wide the walk
// stops short of twelve o'clock, so the ellipse's ends lose their outermost
// rows; one or two pixels wide, only its middle pixels are left. A box of even
// width or height has no middle column or row: its quarters then have centres
// one pixel apart, and a quarter's pixels are offsets from its own centre.
//
// The walk's decision at any place is worked out from the sums of the steps
// that lead there, so that a stretch is found by searching rather than
// stepping: the walk costs a search per turn of the ellipse rather than a
// step per pixel, and a box thousands of times wider than high takes a few
// stretches. Sides up to 2^28 pixels, the range of GDI's coordinates; larger
// boxes give no pixel.
template <typename Visit> void WalkEllipseQuarter(qint64 width, qint64 height, Visit visit);
constexpr qint64 largestWalkedSide = qint64(1) << 28;

namespace gdiellipse {

// Sides of 2^28 pixels, squared and multiplied, need more than 64 bits.
__extension__ using Wide = __int128;

// The walk's decisions at any of its places, worked out from the sums of
// the steps that lead there.
class Decisions
{
public:
    Decisions(qint64 width, qint64 height)
        : m_a(width - 1), m_b(height - 1), m_parity((height - 1) % 2)
    {
    }
    // Whether the walk, at (x, y), steps to the left and whether it steps up.
    bool left(qint64 x, qint64 y) const { return 2 * error(x, y) >= 4 * m_b * m_b * (1 - x); }
    bool up(qint64 x, qint64 y) const { return 2 * error(x, y) <= 4 * m_a * m_a * (1 + y); }
    qint64 parity() const { return m_parity; }

private:
    // The error after (a - x) / 2 steps to the left and (y - parity) / 2 up,
    // each adding its step's growing term.
    Wide error(qint64 x, qint64 y) const
    {
        const Wide lefts = (Wide(m_a) - x) / 2;
        const Wide ups = (Wide(y) - m_parity) / 2;
        const Wide aa = m_a * m_a;
        const Wide bb = m_b * m_b;
        return 4 * bb * (1 - m_a) + 4 * aa * (1 + m_parity) + aa * m_parity +
               4 * bb * (lefts * (1 - m_a) + lefts * (lefts + 1)) +
               4 * aa * (ups * (1 + m_parity) + ups * (ups + 1));
    }

    Wide m_a;
    Wide m_b;
    qint64 m_parity;
};

// The number of places from 1 on, at most `most`, before the first one for
// which `reached` holds, `reached` turning true once for good.
template <typename Reached> qint64 placesBefore(qint64 most, Reached reached)
{
    qint64 low = 0; // reached(low) is false, or low is the start
    qint64 high = 1;
    while (high <= most && !reached(high)) {
        low = high;
        high = high > most / 2 ? most + 1 : 2 * high;
    }
    high = std::min(high, most + 1);
    while (high - low > 1) {
        const qint64 middle = low + (high - low) / 2;
        if (reached(middle))
            high = middle;
        else
            low = middle;
    }
    return low;
}

template <typename Visit> void walkRuns(qint64 width, qint64 height, Visit& visit)
{
    const Decisions decisions(width, height);
    for (qint64 x = width - 1, y = decisions.parity(); x >= 0;) {
        const bool left = decisions.left(x, y);
        const bool up = decisions.up(x, y);
        if (left && !up && x >= 4) {
            // Along the row until the walk steps up; moving left from 4 or
            // more lowers the error, so that once it does, it would go on.
            const qint64 more =
                placesBefore((x - 2) / 2, [&](qint64 i) { return decisions.up(x - 2 * i, y); });
            if (!visit(TRasterPoint{x / 2, y / 2}, TRasterPoint{-1, 0}, more + 1))
                return;
            x -= 2 * (more + 1);
            continue;
        }
        if (up && !left) {
            // Up the column until the walk steps left: moving up raises the
            // error.
            constexpr qint64 farthest = qint64(1) << 40;
            const qint64 more =
                placesBefore(farthest, [&](qint64 j) { return decisions.left(x, y + 2 * j); });
            if (!visit(TRasterPoint{x / 2, y / 2}, TRasterPoint{0, 1}, more + 1))
                return;
            y += 2 * (more + 1);
            continue;
        }
        if (!visit(TRasterPoint{x / 2, y / 2}, TRasterPoint{0, 1}, 1))
            return;
        if (left)
            x -= 2;
        if (up)
            y += 2;
    }
}

} // namespace gdiellipse

template <typename Visit> void WalkEllipseQuarter(qint64 width, qint64 height, Visit visit)
{
    if (width <= 0 || height <= 0 || width > largestWalkedSide || height > largestWalkedSide)
        return;
    gdiellipse::walkRuns(width, height, visit);
}
