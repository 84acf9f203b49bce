#include "gdiellipse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

// The walk that finds each row and column of the ellipse by searching gives
// the pixels, in order, of GDI's own walk, stepped a pixel at a time.

namespace {

__extension__ using Wide = __int128;

// GDI's walk of the upper right quarter as it goes: from three o'clock, in
// half pixels from the box's centre, a pixel to the left, up, or both at each
// step, until it steps past the middle column.
std::vector<TRasterPoint> SteppedQuarter(qint64 width, qint64 height)
{
    std::vector<TRasterPoint> pixels;
    const Wide a = width - 1;
    const Wide b = height - 1;
    Wide leftStep = 4 * b * b * (1 - a);
    Wide upStep = 4 * a * a * (1 + b % 2);
    Wide error = leftStep + upStep + a * a * (b % 2);
    for (qint64 x = width - 1, y = (height - 1) % 2; x >= 0;) {
        pixels.push_back({x / 2, y / 2});
        const Wide doubledError = 2 * error;
        if (doubledError >= leftStep) {
            x -= 2;
            leftStep += 8 * b * b;
            error += leftStep;
        }
        if (doubledError <= upStep) {
            y += 2;
            upStep += 8 * a * a;
            error += upStep;
        }
    }
    return pixels;
}

std::vector<TRasterPoint> SearchedQuarter(qint64 width, qint64 height)
{
    std::vector<TRasterPoint> pixels;
    WalkEllipseQuarter(width, height, [&](TRasterPoint first, TRasterPoint step, qint64 count) {
        EXPECT_GT(count, 0);
        for (qint64 k = 0; k < count; ++k)
            pixels.push_back({first.x + step.x * k, first.y + step.y * k});
        return true;
    });
    return pixels;
}

void ExpectSameWalk(qint64 width, qint64 height)
{
    const std::vector<TRasterPoint> stepped = SteppedQuarter(width, height);
    const std::vector<TRasterPoint> searched = SearchedQuarter(width, height);
    ASSERT_EQ(searched.size(), stepped.size()) << width << " x " << height;
    for (std::size_t i = 0; i < stepped.size(); ++i)
        ASSERT_TRUE(searched[i] == stepped[i])
            << width << " x " << height << ", pixel " << i << " of " << stepped.size() << ": ("
            << searched[i].x << ", " << searched[i].y << ") instead of (" << stepped[i].x << ", "
            << stepped[i].y << ")";
}

TEST(GdiEllipseTest, EveryBoxUpToSixtyFourPixelsIsWalkedAsGdiSteps)
{
    for (qint64 width = 1; width <= 64; ++width)
        for (qint64 height = 1; height <= 64; ++height)
            ExpectSameWalk(width, height);
}

// Random boxes of every size from a few pixels to millions, round and
// narrow, and of both parities, just above 65,536 and 2^22 pixels among them.
TEST(GdiEllipseTest, RandomBoxesAreWalkedAsGdiSteps)
{
    std::mt19937_64 random(20270102);
    const auto side = [&](int bits) { return qint64(1 + random() % (qint64(1) << bits)); };
    for (int i = 0; i < 600; ++i) {
        const int bits = 1 + int(random() % 18);
        ExpectSameWalk(side(bits), side(1 + int(random() % 18)));
        const qint64 round = side(bits);
        ExpectSameWalk(round, std::max<qint64>(1, round + qint64(random() % 5) - 2));
    }
    for (const qint64 above : {(qint64(1) << 16) + 1, (qint64(1) << 22) + 1}) {
        for (qint64 other : {qint64(1), qint64(2), qint64(7), qint64(1000), qint64(65535)}) {
            ExpectSameWalk(above + other % 2, other);
            ExpectSameWalk(other, above + other % 2);
        }
        ExpectSameWalk(above, above);
        ExpectSameWalk(above + 1, above);
    }
    ExpectSameWalk(qint64(1) << 23, 13);
    ExpectSameWalk(9, qint64(1) << 23);
}

TEST(GdiEllipseTest, AVisitThatAnswersFalseStopsTheWalk)
{
    int visits = 0;
    WalkEllipseQuarter(40, 40, [&](TRasterPoint, TRasterPoint, qint64) {
        ++visits;
        return visits < 3;
    });
    EXPECT_EQ(visits, 3);
}

TEST(GdiEllipseTest, BoxesBeyondGdisCoordinatesGiveNoPixel)
{
    int visits = 0;
    const auto count = [&](TRasterPoint, TRasterPoint, qint64) {
        ++visits;
        return true;
    };
    WalkEllipseQuarter(largestWalkedSide + 1, 10, count);
    WalkEllipseQuarter(10, largestWalkedSide + 1, count);
    WalkEllipseQuarter(0, 10, count);
    EXPECT_EQ(visits, 0);
    WalkEllipseQuarter(largestWalkedSide, 10, count);
    EXPECT_GT(visits, 0);
}

} // namespace
