#pragma once

#include "rasterpoint.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// Which pixels of the quarter a walk must hand on one by one: those of the
// columns and rows given (none where the first is past the last), and those
// on either side of where a mark changes, `marked(from, to)` telling whether
// one does after pixel `from` up to pixel `to` (each mark changing once along
// the walk). Over the stretches between them the walk may leap, handing
// `skip` their first and last pixels and how many there are.
//
// It leaps where every column or row follows from the decisions alone. Below
// the ellipse's 45 degrees, where a column's last row times a^2 stays below
// its column times b^2, a column runs up from the row after the last one of
// the column before to the row where the walk first steps left, and is left
// diagonally: below that row, twice the error stayed under the bound for
// stepping left, 4 b^2 (1 - x); the step up adds 8 a^2 (1 + y), which leaves
// it within the bound for stepping up, 4 a^2 (1 + y), and moving left at the
// same row adds 8 b^2 (1 - x), which leaves the next column's foot below its
// own row to step left in. Beyond 45 degrees, the same holds for rows. A leap costs some searches
// of those rows or columns: a pie's walk costs about what the picture's columns and rows do,
// whatever the size of its box.
template <typename Marked> struct TEllipseGuide
{
    qint64 firstColumn;
    qint64 lastColumn;
    qint64 firstRow;
    qint64 lastRow;
    Marked marked;
};
template <typename Guide, typename Visit, typename Skip>
void WalkEllipseQuarter(qint64 width, qint64 height, const Guide& guide, Visit visit, Skip skip);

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
    // Whether the walk, at (x, y), steps to the left and whether it steps up:
    // whether twice the error reaches the bound of either step.
    bool left(qint64 x, qint64 y) const { return 2 * error(x, y) >= leftBound(x); }
    bool up(qint64 x, qint64 y) const { return 2 * error(x, y) <= upBound(y); }
    Wide leftBound(qint64 x) const { return 4 * m_b * m_b * (1 - x); }
    Wide upBound(qint64 y) const { return 4 * m_a * m_a * (1 + y); }
    qint64 parity() const { return m_parity; }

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

private:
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

// placesBefore, from a guess at the answer: the places around it are
// tried, and where it is more than a few places off, searched for.
template <typename Reached> qint64 placesBeforeNear(qint64 guess, qint64 most, Reached reached)
{
    guess = std::clamp<qint64>(guess, 0, most);
    for (int tries = 0; tries < 4; ++tries) {
        const bool reachedAfter = guess == most || reached(guess + 1);
        if (reachedAfter && (guess == 0 || !reached(guess)))
            return guess;
        guess += reachedAfter ? -1 : 1;
    }
    return placesBefore(most, reached);
}

// The walk, a row or column at a time, that leaps over the stretches its
// guide finds dull.
template <typename Guide, typename Visit, typename Skip> class Walker
{
public:
    Walker(qint64 width, qint64 height, const Guide& guide, Visit& visit, Skip& skip)
        : m_decisions(width, height), m_a(width - 1), m_b(height - 1), m_guide(guide),
          m_visit(visit), m_skip(skip)
    {
    }

    void walk()
    {
        bool newColumn = false;
        bool newRow = false;
        for (m_x = m_a, m_y = m_decisions.parity(); m_x >= 0;) {
            if ((newColumn && leapColumns()) || (newRow && leapRows())) {
                newColumn = newRow = true;
                continue;
            }
            const bool left = m_decisions.left(m_x, m_y);
            const bool up = m_decisions.up(m_x, m_y);
            if (left && !up && m_x >= 4) {
                // Along the row until the walk steps up; moving left from 4 or
                // more lowers the error, so that once it does, it would go on.
                const qint64 more = placesBefore(
                    (m_x - 2) / 2, [&](qint64 i) { return m_decisions.up(m_x - 2 * i, m_y); });
                if (!run({-1, 0}, more + 1))
                    return;
                m_x -= 2 * (more + 1);
                newColumn = true;
                newRow = false;
                continue;
            }
            if (up && !left) {
                // Up the column until the walk steps left: moving up raises
                // the error.
                const qint64 more = placesBefore(
                    farthestUp, [&](qint64 j) { return m_decisions.left(m_x, m_y + 2 * j); });
                if (!run({0, 1}, more + 1))
                    return;
                m_y += 2 * (more + 1);
                newColumn = false;
                newRow = true;
                continue;
            }
            if (!run({0, 1}, 1))
                return;
            if (left)
                m_x -= 2;
            if (up)
                m_y += 2;
            newColumn = left;
            newRow = up;
        }
    }

private:
    // The most steps a search up a column tries: more than a column of the
    // largest box walked holds.
    static constexpr qint64 farthestUp = qint64(1) << 40;

    static TRasterPoint pixel(qint64 x, qint64 y) { return {x / 2, y / 2}; }

    bool run(TRasterPoint step, qint64 count)
    {
        m_last = {m_x / 2 + step.x * (count - 1), m_y / 2 + step.y * (count - 1)};
        m_started = true;
        return m_visit(pixel(m_x, m_y), step, count);
    }

    // Whether the guide wants neither the column nor the row of (x, y).
    bool dull(qint64 x, qint64 y) const
    {
        return !(x / 2 >= m_guide.firstColumn && x / 2 <= m_guide.lastColumn) &&
               !(y / 2 >= m_guide.firstRow && y / 2 <= m_guide.lastRow);
    }
    bool columnsWantedLeft(qint64 x) const
    {
        return m_guide.firstColumn <= m_guide.lastColumn && x / 2 > m_guide.lastColumn;
    }
    bool rowsWantedAbove(qint64 y) const
    {
        return m_guide.firstRow <= m_guide.lastRow && y / 2 < m_guide.firstRow;
    }

    // The first row, of the walk's parity, whose pixels lie at or above row
    // `pixelRow`, and the last column whose pixels lie at or right of column
    // `pixelColumn`, of the parity of x.
    qint64 rowFrom(qint64 pixelRow) const { return 2 * pixelRow + m_decisions.parity(); }
    qint64 columnTo(qint64 pixelColumn, qint64 x) const
    {
        const qint64 column = 2 * pixelColumn + 1;
        return (column - x) % 2 == 0 ? column : column - 1;
    }

    // The row at which the walk first steps left in column x. Up the column,
    // twice the error grows by 8 a^2 (j^2 + (2 + parity) j) in j steps: the
    // row is guessed from the root of that quadratic.
    qint64 leavingRow(qint64 x) const
    {
        const qint64 first = m_decisions.parity();
        if (m_decisions.left(x, first))
            return first;
        const long double half = (2 + first) / 2.0L;
        const long double wanted =
            static_cast<long double>(m_decisions.leftBound(x) - 2 * m_decisions.error(x, first)) /
            (8.0L * m_a * m_a);
        const auto steps = qint64(std::ceil(std::sqrt(half * half + wanted) - half));
        return first +
               2 * (placesBeforeNear(steps - 1, farthestUp,
                                     [&](qint64 j) { return m_decisions.left(x, first + 2 * j); }) +
                    1);
    }
    // The column at which the walk would step up in row y, looked for among
    // the columns from 4 on where moving left lowers the error; -1 where it
    // would not. Along the row, twice the error grows by
    // 8 b^2 (i^2 - (a - 2) i) in i steps: the column is guessed from the
    // smaller root of that quadratic.
    qint64 leavingColumn(qint64 y) const
    {
        if (m_decisions.up(m_a, y))
            return m_a;
        if (m_a < 4)
            return -1;
        const long double span = m_a - 2;
        const long double wanted =
            static_cast<long double>(m_decisions.upBound(y) - 2 * m_decisions.error(m_a, y)) /
            (8.0L * m_b * m_b);
        const long double discriminant = span * span + 4 * wanted;
        const qint64 most = (m_a - 4) / 2;
        const qint64 steps =
            discriminant < 0 ? most + 1
                             : qint64(std::ceil(-2 * wanted / (span + std::sqrt(discriminant))));
        const qint64 more = placesBeforeNear(
            steps - 1, most, [&](qint64 i) { return m_decisions.up(m_a - 2 * i, y); });
        const qint64 column = m_a - 2 * (more + 1);
        return column >= 4 && m_decisions.up(column, y) ? column : -1;
    }

    // In the steep part, where a column's last row times a^2 stays below its
    // column times b^2 (below the ellipse's 45 degrees), each column runs up
    // from the row after the last one of the column before to the row where
    // the walk first steps left, and is left diagonally: every column there
    // is known without walking the ones before it.
    bool steep(qint64 x) const
    {
        return Wide(m_a) * m_a * (1 + leavingRow(x)) < Wide(m_b) * m_b * (x - 1);
    }
    // Past the 45 degrees, each row runs left to the column where the walk
    // first steps up, and is left diagonally.
    bool shallow(qint64 y) const
    {
        const qint64 column = leavingColumn(y);
        return column >= 4 && Wide(m_a) * m_a * (1 + y) >= Wide(m_b) * m_b * (column - 1);
    }

    // The walk, at the foot of a dull column of the steep part, leaps to the
    // foot of the first column that is not: one its guide wants, one holding
    // a mark, or one past the steep part.
    bool leapColumns()
    {
        const qint64 x1 = m_x;
        const qint64 y1 = m_y;
        // The column must run up from its foot: the walk would not have
        // stepped left a row lower (a column of one pixel, near 45 degrees,
        // is the foot's own row).
        const bool runsUp = !m_decisions.left(x1, y1) ||
                            (y1 > m_decisions.parity() && !m_decisions.left(x1, y1 - 2));
        if (!m_started || !dull(x1, y1) || !runsUp || x1 < 4 || !steep(x1))
            return false;
        // Columns x1 - 2i for i from 0 to `most`, all of them at 2 or right.
        const qint64 most = (x1 - 2) / 2;
        const auto column = [&](qint64 i) { return x1 - 2 * i; };
        qint64 target = column(placesBefore(most, [&](qint64 i) { return !steep(column(i)); }) + 1);
        if (columnsWantedLeft(x1))
            target = std::max(target, columnTo(m_guide.lastColumn, x1));
        if (rowsWantedAbove(y1)) {
            // Up to the column that holds the first row wanted.
            const qint64 row = rowFrom(m_guide.firstRow);
            if (leavingRow(x1) >= row)
                return false;
            target = std::max(
                target,
                column(placesBefore(most, [&](qint64 i) { return leavingRow(column(i)) >= row; }) +
                       1));
        }
        // Short of the column where a mark changes, whose pixels and the one
        // before them are handed on.
        const auto foot = [&](qint64 x) { return pixel(x, leavingRow(x + 2) + 2); };
        const qint64 unmarked = (x1 - target) / 2 - 1;
        const qint64 marked = placesBefore(unmarked, [&](qint64 i) {
            return m_guide.marked(m_last, pixel(column(i), leavingRow(column(i))));
        });
        if (marked < unmarked)
            target = column(marked + 1) + 2;
        if (target < x1 && m_guide.marked(m_last, foot(target)))
            target += 2;
        if (target >= x1)
            return false;
        const qint64 lastRow = leavingRow(target + 2);
        if (!m_skip(pixel(x1, y1), pixel(target + 2, lastRow), (lastRow + 2 - y1) / 2))
            return stop();
        m_last = pixel(target + 2, lastRow);
        m_x = target;
        m_y = lastRow + 2;
        return true;
    }

    // The same, at the start of a dull row of the part past 45 degrees.
    bool leapRows()
    {
        const qint64 x1 = m_x;
        const qint64 y1 = m_y;
        const bool runsLeft =
            !m_decisions.up(x1, y1) || (x1 + 2 <= m_a && !m_decisions.up(x1 + 2, y1));
        if (!m_started || !dull(x1, y1) || !runsLeft || !shallow(y1))
            return false;
        const auto row = [&](qint64 j) { return y1 + 2 * j; };
        // Rows whose column to step up in lies at 4 or right, which goes left
        // row after row: fewer than the box's half height beyond y1.
        const qint64 most = m_b + 2;
        qint64 target =
            row(placesBefore(most, [&](qint64 j) { return leavingColumn(row(j)) < 4; }) + 1);
        if (rowsWantedAbove(y1))
            target = std::min(target, rowFrom(m_guide.firstRow));
        if (columnsWantedLeft(x1)) {
            // Up to the row that holds the first column wanted.
            const qint64 column = columnTo(m_guide.lastColumn, x1);
            if (leavingColumn(y1) <= column)
                return false;
            target = std::min(
                target,
                row(placesBefore(most, [&](qint64 j) { return leavingColumn(row(j)) <= column; }) +
                    1));
        }
        const auto start = [&](qint64 y) { return pixel(leavingColumn(y - 2) - 2, y); };
        const qint64 unmarked = (target - y1) / 2 - 1;
        const qint64 marked = placesBefore(unmarked, [&](qint64 j) {
            return m_guide.marked(m_last, pixel(leavingColumn(row(j)), row(j)));
        });
        if (marked < unmarked)
            target = row(marked + 1) - 2;
        if (target > y1 && m_guide.marked(m_last, start(target)))
            target -= 2;
        if (target <= y1)
            return false;
        const qint64 lastColumn = leavingColumn(target - 2);
        if (!m_skip(pixel(x1, y1), pixel(lastColumn, target - 2), (x1 + 2 - lastColumn) / 2))
            return stop();
        m_last = pixel(lastColumn, target - 2);
        m_x = lastColumn - 2;
        m_y = target;
        return true;
    }

    bool stop()
    {
        m_x = -1;
        return true;
    }

    Decisions m_decisions;
    qint64 m_a;
    qint64 m_b;
    const Guide& m_guide;
    Visit& m_visit;
    Skip& m_skip;
    qint64 m_x = 0;
    qint64 m_y = 0;
    TRasterPoint m_last{0, 0}; // the last pixel handed on
    bool m_started = false;
};

inline bool AlwaysMarked(TRasterPoint, TRasterPoint)
{
    return true;
}

} // namespace gdiellipse

template <typename Visit> void WalkEllipseQuarter(qint64 width, qint64 height, Visit visit)
{
    constexpr qint64 all = std::numeric_limits<qint64>::max();
    const auto never = [](TRasterPoint, TRasterPoint, qint64) { return false; };
    const TEllipseGuide<decltype(&gdiellipse::AlwaysMarked)> everyPixel{0, all, 0, all,
                                                                        gdiellipse::AlwaysMarked};
    WalkEllipseQuarter(width, height, everyPixel, visit, never);
}

template <typename Guide, typename Visit, typename Skip>
void WalkEllipseQuarter(qint64 width, qint64 height, const Guide& guide, Visit visit, Skip skip)
{
    if (width <= 0 || height <= 0 || width > largestWalkedSide || height > largestWalkedSide)
        return;
    gdiellipse::Walker<Guide, Visit, Skip>(width, height, guide, visit, skip).walk();
}
