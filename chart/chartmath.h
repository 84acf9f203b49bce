#pragma once

#include "errors.h"

#include <cstdint>

// The chart's arithmetic: fractions in extended precision, every fraction that
// becomes an integer rounded to the nearest one with ties to even, and the
// floating-point errors of the old platform where a fraction cannot be had.

// numerator / denominator; throws EZeroDivide for a zero denominator, or
// EInvalidOp when the numerator is zero too.
long double Divide(long double numerator, long double denominator);

// The nearest integer, ties to even (2.5 gives 2, 3.5 gives 4, -2.5 gives -2);
// throws EInvalidOp when there is none in 64 bits.
std::int64_t RoundEven(long double x);

// RoundEven for a coordinate or a count.
inline int RoundToInt(long double x)
{
    return static_cast<int>(RoundEven(x));
}
