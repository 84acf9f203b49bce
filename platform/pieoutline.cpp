#include "pieoutline.h"

#include "gdiellipse.h"

namespace {

// The position, counter-clockwise from three o'clock, of the first pixel of
// the ellipse past the ray to (x, y) (to the right and upwards), each quarter
// counting quarter.size() pixels. Only the pixels of the ray's own quarter are
// compared: one is past the ray when its direction from its quarter's centre
// lies counter-clockwise of the ray, or on it in the upper half. The products
// stay within 50 bits.
qint64 firstPastRay(const std::vector<TRasterPoint>& quarter, qint64 x, qint64 y)
{
    const qint64 count = qint64(quarter.size());
    // How many pixels of the upper right quarter, from three o'clock, come
    // before the first one that `past` takes.
    auto before = [&](auto past) {
        qint64 i = 0;
        while (i < count && !past(quarter[i]))
            ++i;
        return i;
    };
    if (y >= 0 && x >= 0)
        return before([&](TRasterPoint p) { return p.x * y <= p.y * x; });
    if (y >= 0)
        return 2 * count - before([&](TRasterPoint p) { return p.x * y < p.y * -x; });
    if (x < 0)
        return 2 * count + before([&](TRasterPoint p) { return p.x * -y < p.y * -x; });
    return 4 * count - before([&](TRasterPoint p) { return p.x * -y <= p.y * x; });
}

} // namespace

std::vector<TRasterPoint> PieOutline(qint64 left, qint64 top, qint64 right, qint64 bottom,
                                     TRasterPoint startToward, TRasterPoint endToward)
{
    const qint64 width = right - left;
    const qint64 height = bottom - top;
    const std::vector<TRasterPoint> quarter = EllipseQuarter(width, height);
    if (quarter.empty())
        return {};
    const qint64 count = qint64(quarter.size());
    const qint64 leftCentre = left + (width - 1) / 2;
    const qint64 rightCentre = left + width / 2;
    const qint64 topCentre = top + (height - 1) / 2;
    const qint64 bottomCentre = top + height / 2;
    const TRasterPoint centre{rightCentre, bottomCentre};
    const qint64 start = firstPastRay(quarter, startToward.x - centre.x, centre.y - startToward.y);
    qint64 end = firstPastRay(quarter, endToward.x - centre.x, centre.y - endToward.y);
    if (end <= start)
        end += 4 * count;
    // In a box a pixel or two wide, a start ray below the centre on the right
    // comes after all of the pixels and an end ray above it before all of
    // them: with no pixel between them, GDI draws nothing, not even the centre.
    if (end == start)
        return {};
    std::vector<TRasterPoint> outline;
    for (qint64 i = start; i < end; ++i) {
        // The upper left and lower right quarters are walked backwards.
        const qint64 along = i % count;
        const TRasterPoint forward = quarter[along];
        const TRasterPoint backward = quarter[count - 1 - along];
        switch (i / count % 4) {
        case 0:
            outline.push_back({rightCentre + forward.x, topCentre - forward.y});
            break;
        case 1:
            outline.push_back({leftCentre - backward.x, topCentre - backward.y});
            break;
        case 2:
            outline.push_back({leftCentre - forward.x, bottomCentre + forward.y});
            break;
        default:
            outline.push_back({rightCentre + backward.x, bottomCentre + backward.y});
            break;
        }
    }
    outline.push_back(centre);
    return outline;
}
