#include "pieoutline.h"

#include "gdiellipse.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace {

__extension__ using Wide = __int128;

// Which pixel of the upper right quarter, counted from three o'clock, is
// the first one past a ray, for the ray's own quarter: one is past the ray
// when its direction from its quarter's centre lies counter-clockwise of the
// ray, or on it in the upper half. The ray (x, y) goes to the right and
// upwards.
class RayInQuarter
{
public:
    RayInQuarter(qint64 x, qint64 y) : m_x(x), m_y(y) {}

    // Whether the quarter's pixel p lies past the ray, its quarter mirrored
    // into the upper right one.
    bool past(TRasterPoint p) const
    {
        if (m_y >= 0 && m_x >= 0)
            return p.x * m_y <= p.y * m_x;
        if (m_y >= 0)
            return p.x * m_y < p.y * -m_x;
        if (m_x < 0)
            return p.x * -m_y < p.y * -m_x;
        return p.x * -m_y <= p.y * m_x;
    }
    // The walk's pixels from `index` on: n of them from `first`, a step
    // apart. Along the walk, once past the ray, a pixel stays past it.
    void see(qint64 index, TRasterPoint first, TRasterPoint step, qint64 n)
    {
        const auto pixel = [&](qint64 k) {
            return TRasterPoint{first.x + step.x * k, first.y + step.y * k};
        };
        if (m_before >= 0 || !past(pixel(n - 1)))
            return;
        qint64 low = -1; // not past, or before the first
        qint64 high = n - 1;
        while (high - low > 1) {
            const qint64 middle = low + (high - low) / 2;
            if (past(pixel(middle)))
                high = middle;
            else
                low = middle;
        }
        m_before = index + high;
    }
    // The position counter-clockwise from three o'clock of the first pixel
    // past the ray, each quarter counting `count` pixels; the upper left and
    // lower right quarters are walked backwards.
    qint64 position(qint64 count) const
    {
        const qint64 before = m_before < 0 ? count : m_before;
        if (m_y >= 0 && m_x >= 0)
            return before;
        if (m_y >= 0)
            return 2 * count - before;
        if (m_x < 0)
            return 2 * count + before;
        return 4 * count - before;
    }

private:
    // Products of pixels and rays of boxes of the int range need more than 64 bits.
    Wide m_x;
    Wide m_y;
    qint64 m_before = -1;
};

qint64 distance(TRasterPoint a, TRasterPoint b)
{
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// A stretch of the outline as drawn: pixels beyond `near` moved onto its
// edge, the runs that land on one point made one corner.
struct Corner
{
    TRasterPoint drawn;
    TRasterPoint first; // the first and last pixels of the outline it stands for
    TRasterPoint last;
    qint64 length = 0; // from first to last along the outline
};

class Stretch
{
public:
    explicit Stretch(const TRasterRect& near) : m_near(near) {}

    // The next pixel of the outline; an exact one is drawn where it is.
    void add(TRasterPoint pixel, bool exact)
    {
        const TRasterPoint drawn =
            exact ? pixel
                  : TRasterPoint{std::clamp(pixel.x, m_near.left, m_near.right),
                                 std::clamp(pixel.y, m_near.top, m_near.bottom)};
        const bool moved = drawn != pixel;
        if (moved && !corners.empty() && m_lastMoved && corners.back().drawn == drawn) {
            Corner& corner = corners.back();
            corner.length += distance(corner.last, pixel);
            corner.last = pixel;
            return;
        }
        corners.push_back({drawn, pixel, pixel, 0});
        m_lastMoved = moved;
    }

    // The n pixels from `first`, a step along one axis apart, none of them
    // an end of the arc: those that land on one point are taken at once.
    void add(TRasterPoint first, TRasterPoint step, qint64 n)
    {
        for (qint64 k = 0; k < n;) {
            const TRasterPoint pixel{first.x + step.x * k, first.y + step.y * k};
            const qint64 same = step.x != 0
                                    ? landingTogether(pixel.x, step.x, m_near.left, m_near.right)
                                    : landingTogether(pixel.y, step.y, m_near.top, m_near.bottom);
            const qint64 taken = std::min(same, n - k);
            addLanding(pixel, {pixel.x + step.x * (taken - 1), pixel.y + step.y * (taken - 1)},
                       taken);
            k += taken;
        }
    }

    // The n pixels of the outline from `first` to `last`, none of them an end
    // of the arc, all moved onto one point: taken at once.
    void addLanding(TRasterPoint first, TRasterPoint last, qint64 n)
    {
        add(first, false);
        if (n > 1) {
            Corner& corner = corners.back();
            corner.last = last;
            corner.length += n - 1;
        }
    }

    // The same stretch gone through the other way.
    void reverse()
    {
        std::reverse(corners.begin(), corners.end());
        for (Corner& corner : corners)
            std::swap(corner.first, corner.last);
    }

    std::vector<Corner> corners;

private:
    // How many pixels from `at` on, going by `step` along the axis, are moved
    // onto the same point as the one at `at`: none but it where it lies
    // between the edges.
    static qint64 landingTogether(qint64 at, qint64 step, qint64 low, qint64 high)
    {
        constexpr qint64 all = std::numeric_limits<qint64>::max();
        if (at < low)
            return step > 0 ? low - at : all;
        if (at > high)
            return step < 0 ? at - high : all;
        return 1;
    }

    TRasterRect m_near;
    bool m_lastMoved = false;
};

// The offsets p from a quarter's centre for which centre + p or
// mirroredCentre - p lies from `low` to `high`: those of either side (none
// below 0) and any between, few where the two sides meet.
struct Offsets
{
    qint64 first;
    qint64 last;
};
Offsets landingBetween(qint64 low, qint64 high, qint64 centre, qint64 mirroredCentre)
{
    const Offsets sides[] = {{low - centre, high - centre},
                             {mirroredCentre - high, mirroredCentre - low}};
    Offsets offsets{1, 0};
    for (const Offsets& side : sides) {
        if (side.last < 0)
            continue;
        const qint64 first = std::max<qint64>(side.first, 0);
        offsets = offsets.first > offsets.last
                      ? Offsets{first, side.last}
                      : Offsets{std::min(offsets.first, first), std::max(offsets.last, side.last)};
    }
    return offsets;
}

} // namespace

TPieOutline PieOutline(qint64 left, qint64 top, qint64 right, qint64 bottom,
                       TRasterPoint startToward, TRasterPoint endToward, const TRasterRect& near)
{
    const qint64 width = right - left;
    const qint64 height = bottom - top;
    const qint64 leftCentre = left + (width - 1) / 2;
    const qint64 rightCentre = left + width / 2;
    const qint64 topCentre = top + (height - 1) / 2;
    const qint64 bottomCentre = top + height / 2;
    const TRasterPoint centre{rightCentre, bottomCentre};
    RayInQuarter startRay(startToward.x - centre.x, centre.y - startToward.y);
    RayInQuarter endRay(endToward.x - centre.x, centre.y - endToward.y);
    // The walk hands on the pixels on either side of where it crosses a
    // ray, and may leap over the rest.
    const auto crossed = [&](TRasterPoint from, TRasterPoint to) {
        return startRay.past(from) != startRay.past(to) || endRay.past(from) != endRay.past(to);
    };
    qint64 count = 0;
    WalkEllipseQuarter(
        width, height, TEllipseGuide<decltype(crossed)>{1, 0, 1, 0, crossed},
        [&](TRasterPoint first, TRasterPoint step, qint64 n) {
            startRay.see(count, first, step, n);
            endRay.see(count, first, step, n);
            count += n;
            return true;
        },
        [&](TRasterPoint, TRasterPoint, qint64 n) {
            count += n;
            return true;
        });
    if (count == 0)
        return {};
    const qint64 start = startRay.position(count);
    qint64 end = endRay.position(count);
    if (end <= start)
        end += 4 * count;
    // In a box a pixel or two wide, a start ray below the centre on the right
    // comes after all of the pixels and an end ray above it before all of
    // them: with no pixel between them, GDI draws nothing, not even the centre.
    if (end == start)
        return {};

    // The arc quarter by quarter, each part of a quarter taken from one walk
    // and placed, those of the upper left and lower right quarters then turned
    // round.
    struct Part
    {
        qint64 quarter;
        qint64 first; // the part's pixels in the walk
        qint64 last;
        Stretch stretch;
    };
    std::vector<Part> parts;
    for (qint64 from = start; from < end;) {
        const qint64 quarter = from / count;
        const qint64 to = std::min(end, (quarter + 1) * count);
        const qint64 offset = quarter * count;
        if (quarter % 2 == 1)
            parts.push_back(
                {quarter, count - (to - offset), count - 1 - (from - offset), Stretch(near)});
        else
            parts.push_back({quarter, from - offset, to - 1 - offset, Stretch(near)});
        from = to;
    }
    // Mirrored into a part's quarter.
    const auto mirrorX = [](const Part& part) {
        return part.quarter % 4 == 1 || part.quarter % 4 == 2 ? -1 : 1;
    };
    const auto mirrorY = [](const Part& part) { return part.quarter % 4 < 2 ? -1 : 1; };
    const auto centreOf = [&](const Part& part) {
        return TRasterPoint{mirrorX(part) > 0 ? rightCentre : leftCentre,
                            mirrorY(part) > 0 ? bottomCentre : topCentre};
    };
    const auto place = [&](const Part& part, TRasterPoint p) {
        const TRasterPoint from = centreOf(part);
        return TRasterPoint{from.x + mirrorX(part) * p.x, from.y + mirrorY(part) * p.y};
    };
    // Each pixel in a column or row of `near` is handed on, and those on
    // either side of the rays; the walk leaps over the others, which land on
    // a corner of `near`.
    const Offsets columns = landingBetween(near.left, near.right, rightCentre, leftCentre);
    const Offsets rows = landingBetween(near.top, near.bottom, bottomCentre, topCentre);
    qint64 i = 0;
    WalkEllipseQuarter(
        width, height,
        TEllipseGuide<decltype(crossed)>{columns.first, columns.last, rows.first, rows.last,
                                         crossed},
        [&](TRasterPoint first, TRasterPoint step, qint64 n) {
            for (Part& part : parts) {
                const qint64 from = std::max(i, part.first);
                const qint64 to = std::min(i + n - 1, part.last);
                if (from > to)
                    continue;
                const auto placed = [&](qint64 index) {
                    const qint64 k = index - i;
                    return place(part, {first.x + step.x * k, first.y + step.y * k});
                };
                const TRasterPoint placedStep{mirrorX(part) * step.x, mirrorY(part) * step.y};
                // The rays meet the arc at its two ends, which stay where they are.
                const auto walked = [&](qint64 along) {
                    const qint64 inQuarter = along - part.quarter * count;
                    return part.quarter % 2 == 1 ? count - 1 - inQuarter : inQuarter;
                };
                qint64 ends[] = {walked(start), walked(end - 1)};
                std::sort(std::begin(ends), std::end(ends));
                qint64 next = from;
                for (const qint64 exact : ends) {
                    if (exact < next || exact > to)
                        continue;
                    part.stretch.add(placed(next), placedStep, exact - next);
                    part.stretch.add(placed(exact), true);
                    next = exact + 1;
                }
                part.stretch.add(placed(next), placedStep, to + 1 - next);
            }
            i += n;
            return true;
        },
        [&](TRasterPoint first, TRasterPoint last, qint64 n) {
            // A part holds a leapt stretch whole: it ends next to a ray.
            for (Part& part : parts)
                if (i >= part.first && i <= part.last)
                    part.stretch.addLanding(place(part, first), place(part, last), n);
            i += n;
            return true;
        });
    std::vector<Corner> arc;
    for (Part& part : parts) {
        if (part.quarter % 2 == 1)
            part.stretch.reverse();
        arc.insert(arc.end(), part.stretch.corners.begin(), part.stretch.corners.end());
    }

    TPieOutline outline;
    for (std::size_t k = 0; k < arc.size(); ++k) {
        outline.corners.push_back(arc[k].drawn);
        const TRasterPoint next = k + 1 < arc.size() ? arc[k + 1].first : centre;
        outline.lengths.push_back(arc[k].length + distance(arc[k].last, next));
    }
    outline.corners.push_back(centre);
    outline.lengths.push_back(distance(centre, arc.front().first));
    return outline;
}
