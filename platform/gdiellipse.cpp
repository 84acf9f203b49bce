#include "gdiellipse.h"

#include <algorithm>
#include <cmath>

namespace {

__extension__ using Wide = __int128;

// The offset from the centre, in half pixels, of the ellipse's outline on a
// column (or row) whose own offset from the centre is `across` half pixels:
// `along` x sqrt(span^2 - across^2) / span, to the nearest value of the
// parity of `along`, the smaller one when two are as near.
qint64 halfPixelOffset(qint64 along, qint64 span, qint64 across)
{
    const Wide target = Wide(along) * along * (Wide(span) * span - Wide(across) * across);
    const Wide scale = Wide(span) * span;
    auto below = [&](qint64 offset) { return Wide(offset) * offset * scale <= target; };
    qint64 offset = static_cast<qint64>(std::sqrt(double(target) / double(scale)));
    while (offset > 0 && !below(offset))
        --offset;
    while (below(offset + 1))
        ++offset;
    if ((offset - along) % 2 != 0)
        --offset;
    if (offset < 0)
        return 1; // an odd offset below one half pixel: the first odd one
    // Between offset and offset + 2: the nearer, offset when as near.
    const qint64 middle = offset + 1;
    return Wide(middle) * middle * scale < target ? offset + 2 : offset;
}

} // namespace

std::vector<TEllipsePixel> EllipsePixels(qint64 left, qint64 top, qint64 right, qint64 bottom)
{
    std::vector<TEllipsePixel> pixels;
    const qint64 width = right - left;
    const qint64 height = bottom - top;
    if (width <= 0 || height <= 0)
        return pixels;
    // Twice the half axes, through the centres of the edge pixels.
    const qint64 spanX = width - 1;
    const qint64 spanY = height - 1;
    std::vector<TRasterPoint> outline;
    if (spanX == 0 && spanY == 0)
        outline.push_back({left, top});
    if (spanX > 0) {
        for (qint64 x = left; x < right; ++x) {
            const qint64 offset = halfPixelOffset(spanY, spanX, 2 * (x - left) - spanX);
            outline.push_back({x, (2 * top + spanY - offset) / 2});
            outline.push_back({x, (2 * top + spanY + offset) / 2});
        }
    }
    if (spanY > 0) {
        for (qint64 y = top; y < bottom; ++y) {
            const qint64 offset = halfPixelOffset(spanX, spanY, 2 * (y - top) - spanY);
            outline.push_back({(2 * left + spanX - offset) / 2, y});
            outline.push_back({(2 * left + spanX + offset) / 2, y});
        }
    }
    const qint64 leftCentre = left + (width - 1) / 2;
    const qint64 rightCentre = left + width / 2;
    const qint64 topCentre = top + (height - 1) / 2;
    const qint64 bottomCentre = top + height / 2;
    pixels.reserve(outline.size());
    for (const TRasterPoint& point : outline) {
        const bool onRight =
            rightCentre != leftCentre ? point.x >= rightCentre : point.x > leftCentre;
        const bool onBottom =
            bottomCentre != topCentre ? point.y >= bottomCentre : point.y > topCentre;
        const qint64 dx = point.x - (onRight ? rightCentre : leftCentre);
        const qint64 dy = point.y - (onBottom ? bottomCentre : topCentre);
        const int quarter = onBottom ? (onRight ? 3 : 2) : (onRight ? 0 : 1);
        const bool sharedRightEnd = bottomCentre == topCentre && dy == 0 && dx > 0;
        pixels.push_back({point, dx, dy, quarter, sharedRightEnd});
    }
    std::sort(pixels.begin(), pixels.end(), [&](const TEllipsePixel& a, const TEllipsePixel& b) {
        const TScreenDirection da = a.direction();
        const TScreenDirection db = b.direction();
        if (da.comesBefore(db))
            return true;
        if (db.comesBefore(da))
            return false;
        if (a.quarter != b.quarter)
            return a.quarter < b.quarter;
        if (a.position.x != b.position.x)
            return a.position.x < b.position.x;
        return a.position.y < b.position.y;
    });
    pixels.erase(std::unique(pixels.begin(), pixels.end(),
                             [](const TEllipsePixel& a, const TEllipsePixel& b) {
                                 return a.position == b.position;
                             }),
                 pixels.end());
    return pixels;
}
