/*
 * Turns a line's direction and pen width into two whole-pixel offsets, scaling the perpendicular
 * to half the width.
 */
#include "widepen.h"

#include <cmath>

namespace {

int awayFromZero(double value)
{
    return static_cast<int>(value < 0 ? -std::ceil(-value) : std::ceil(value));
}

int toNearest(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

QPoint sideOffset(double x, double y)
{
    if (x > 0)
        return {awayFromZero(x), awayFromZero(y)};
    // Halves round up: for a vertical line of width 3, -1.5 gives -1 here while 1.5 gives 2 above.
    return {toNearest(x), toNearest(y)};
}

} // namespace

TWidePenSides WidePenSides(qint64 dx, qint64 dy, int width)
{
    const double length = std::hypot(double(dx), double(dy));
    if (length == 0)
        return {};
    const double scale = width / 2.0 / length;
    const double acrossX = -double(dy) * scale;
    const double acrossY = double(dx) * scale;
    return {sideOffset(acrossX, acrossY), sideOffset(-acrossX, -acrossY)};
}
