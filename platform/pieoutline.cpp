#include "pieoutline.h"

#include "gdiellipse.h"
#include "screendirection.h"

namespace {

TScreenDirection rayFrom(TRasterPoint centre, TRasterPoint toward)
{
    if (toward == centre)
        return {1, 0}; // no direction: three o'clock
    return {toward.x - centre.x, toward.y - centre.y};
}

bool pastStart(const TEllipsePixel& pixel, const TScreenDirection& ray)
{
    const TScreenDirection direction = pixel.direction();
    if (direction.sameAs(ray))
        return direction.withinHalfTurn();
    return ray.comesBefore(direction);
}

// Whether `direction` lies counter-clockwise of `from` by at most as much as
// `to` does (by a whole turn when `to` is `from`).
bool withinTurn(const TScreenDirection& from, const TScreenDirection& to,
                const TScreenDirection& direction)
{
    if (to.sameAs(from))
        return true;
    // The directions counter-clockwise of `from` come first, in order, then
    // those up to `from`.
    auto laterTurn = [&](const TScreenDirection& d) {
        return TScreenDirection{d.dx, d.dy}.comesBefore(TScreenDirection{from.dx, from.dy});
    };
    const bool directionLater = laterTurn(direction);
    const bool toLater = laterTurn(to);
    if (directionLater != toLater)
        return toLater;
    return !TScreenDirection{to.dx, to.dy}.comesBefore(
        TScreenDirection{direction.dx, direction.dy});
}

bool inArc(const TEllipsePixel& pixel, const TScreenDirection& start, const TScreenDirection& end)
{
    const TScreenDirection direction = pixel.direction();
    const bool onStart = direction.sameAs(start);
    if (onStart && direction.withinHalfTurn())
        return true; // at the very start
    if (direction.sameAs(end))
        return !direction.withinHalfTurn() || pixel.atThreeOClockOfBothHalves;
    // The pixels on the start ray that it leaves out come last, a whole turn on.
    return !onStart && withinTurn(start, end, direction);
}

} // namespace

std::vector<TRasterPoint> PieOutline(qint64 left, qint64 top, qint64 right, qint64 bottom,
                                     TRasterPoint startToward, TRasterPoint endToward)
{
    const std::vector<TEllipsePixel> pixels = EllipsePixels(left, top, right, bottom);
    if (pixels.empty())
        return {};
    const TRasterPoint centre{left + (right - left) / 2, top + (bottom - top) / 2};
    const TScreenDirection start = rayFrom(centre, startToward);
    const TScreenDirection end = rayFrom(centre, endToward);
    const std::size_t count = pixels.size();
    std::size_t first = 0;
    while (first < count && !pastStart(pixels[first], start))
        ++first;
    std::vector<TRasterPoint> outline{centre};
    for (std::size_t i = 0; i < count; ++i) {
        const TEllipsePixel& pixel = pixels[(first + i) % count];
        if (!inArc(pixel, start, end))
            break;
        outline.push_back(pixel.position);
    }
    return outline;
}
