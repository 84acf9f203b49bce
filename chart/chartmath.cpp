#include "chartmath.h"

#include <cmath>

long double Divide(long double numerator, long double denominator)
{
    if (denominator == 0.0L) {
        if (numerator == 0.0L)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return numerator / denominator;
}

std::int64_t RoundEven(long double x)
{
    // rint rounds in the current mode, which is to nearest, ties to even; unlike
    // nearbyint it does not save and restore the floating-point environment
    // (whose inexact flag nothing reads), which cost more than the rest of a
    // line's drawing.
    const long double rounded = std::rint(x);
    constexpr long double limit = 9223372036854775808.0L; // 2^63
    if (!(rounded >= -limit && rounded < limit))
        throw EInvalidOp();
    return static_cast<std::int64_t>(rounded);
}
