#include "widepen.h"

#include <cstdlib>

namespace {

// Coordinate differences of the whole int range squared, times a pen's width
// squared, need more than 64 bits.
__extension__ using Wide = __int128;

// The offsets are h = k * width / (2 * length) for k = -dy or dx, which lie
// within [-width / 2, width / 2]; their rounding depends only on how 2 * |h|,
// that is |k| * width / length, compares with whole numbers t. Squared, both
// sides are whole: a square root in floating point would land a hair on
// either side of the half pixels of a line along an axis.
template <typename Number> class HalfWidth
{
public:
    HalfWidth(qint64 k, Number lengthSquared, int width)
        : m_negative(k < 0), m_scaled(Number(k) * k * width * width), m_lengthSquared(lengthSquared)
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
    bool exceeds(int t) const { return m_scaled > Number(t) * t * m_lengthSquared; }
    bool reaches(int t) const { return m_scaled >= Number(t) * t * m_lengthSquared; }

    bool m_negative;
    Number m_scaled;        // k^2 * width^2
    Number m_lengthSquared; // dx^2 + dy^2
};

template <typename Number> QPoint sideOffset(qint64 kx, qint64 ky, Number lengthSquared, int width)
{
    const HalfWidth<Number> x(kx, lengthSquared, width);
    const HalfWidth<Number> y(ky, lengthSquared, width);
    if (x.positive())
        return {x.awayFromZero(), y.awayFromZero()};
    return {x.toNearest(), y.toNearest()};
}

template <typename Number> TWidePenSides sides(qint64 dx, qint64 dy, int width)
{
    const Number lengthSquared = Number(dx) * dx + Number(dy) * dy;
    return {sideOffset<Number>(-dy, dx, lengthSquared, width),
            sideOffset<Number>(dy, -dx, lengthSquared, width)};
}

} // namespace

TWidePenSides WidePenSides(qint64 dx, qint64 dy, int width)
{
    if (dx == 0 && dy == 0)
        return {};
    // Within 2^28 and for pens up to 3 pixels, the squares stay within 62 bits.
    constexpr qint64 small = qint64(1) << 28;
    if (std::abs(dx) < small && std::abs(dy) < small && width <= 3)
        return sides<qint64>(dx, dy, width);
    return sides<Wide>(dx, dy, width);
}
