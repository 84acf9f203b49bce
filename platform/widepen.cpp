#include "widepen.h"

namespace {

// Coordinate differences of the whole int range squared, times a pen's width
// squared, need more than 64 bits.
__extension__ using Wide = __int128;

// The offsets are h = k * width / (2 * length) for k = -dy or dx, which lie
// within [-width / 2, width / 2]; their rounding depends only on how 2 * |h|,
// that is |k| * width / length, compares with whole numbers t. Squared, both
// sides are whole: a square root in floating point would land a hair on
// either side of the half pixels of a line along an axis.
class HalfWidth
{
public:
    HalfWidth(qint64 k, qint64 dx, qint64 dy, int width)
        : m_negative(k < 0), m_scaled(Wide(k) * k * width * width),
          m_lengthSquared(Wide(dx) * dx + Wide(dy) * dy)
    {
    }

    // Rounded away from zero.
    int awayFromZero() const
    {
        int magnitude = 0;
        for (int t = 0; exceeds(t); t += 2)
            ++magnitude;
        return m_negative ? -magnitude : magnitude;
    }

    // Rounded to nearest, halves upwards.
    int toNearest() const
    {
        int magnitude = 0;
        for (int t = 1; m_negative ? exceeds(t) : reaches(t); t += 2)
            ++magnitude;
        return m_negative ? -magnitude : magnitude;
    }

    bool positive() const { return !m_negative && m_scaled > 0; }

private:
    // Whether 2 * |h| > t, or >= t.
    bool exceeds(int t) const { return m_scaled > Wide(t) * t * m_lengthSquared; }
    bool reaches(int t) const { return m_scaled >= Wide(t) * t * m_lengthSquared; }

    bool m_negative;
    Wide m_scaled;        // k^2 * width^2
    Wide m_lengthSquared; // dx^2 + dy^2
};

QPoint sideOffset(const HalfWidth& x, const HalfWidth& y)
{
    if (x.positive())
        return {x.awayFromZero(), y.awayFromZero()};
    return {x.toNearest(), y.toNearest()};
}

} // namespace

TWidePenSides WidePenSides(qint64 dx, qint64 dy, int width)
{
    if (dx == 0 && dy == 0)
        return {};
    const HalfWidth acrossX(-dy, dx, dy, width);
    const HalfWidth acrossY(dx, dx, dy, width);
    const HalfWidth backX(dy, dx, dy, width);
    const HalfWidth backY(-dx, dx, dy, width);
    return {sideOffset(acrossX, acrossY), sideOffset(backX, backY)};
}
