#include "chartmath.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(RoundEven, RoundsTiesToTheEvenNeighbour)
{
    const struct
    {
        long double x;
        std::int64_t rounded;
    } cases[] = {{2.5L, 2},     {3.5L, 4},    {-2.5L, -2}, {258.5L, 258},
                 {213.5L, 214}, {0.682L, 1},  {0.165L, 0}, {36.36L, 36},
                 {-0.5L, 0},    {21.43L, 21}, {22.5L, 22}, {1411.76L, 1412}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundEven(c.x), c.rounded) << double(c.x);
}

TEST(RoundEven, HasNoResultForWhatIsNotANumber)
{
    EXPECT_THROW(RoundEven(std::numeric_limits<long double>::infinity()), EInvalidOp);
    EXPECT_THROW(RoundEven(std::numeric_limits<long double>::quiet_NaN()), EInvalidOp);
    // Finite, but far beyond the largest 64-bit integer, about 9.2e18, so it fails as infinity
    // does.
    EXPECT_THROW(RoundEven(1e30L), EInvalidOp);
}

TEST(Divide, TellsANumberOverZeroFromZeroOverZeroInFrench)
{
    EXPECT_EQ(Divide(7, 2), 3.5L);
    try {
        Divide(1, 0);
        FAIL() << "no error";
    } catch (const EZeroDivide& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Division en virgule flottante par zéro"));
    }
    try {
        Divide(0, 0);
        FAIL() << "no error";
    } catch (const EInvalidOp& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Opération en virgule flottante incorrecte"));
    }
}

} // namespace
