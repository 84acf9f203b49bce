#include "gdiellipse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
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
    for (int i = 0; i < 300; ++i) {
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

// A ray from the quarter's centre toward the right and upwards: a pixel lies
// past it when its direction does, or on it.
struct Ray
{
    qint64 x;
    qint64 y;
    bool past(TRasterPoint p) const { return Wide(p.x) * y <= Wide(p.y) * x; }
};

struct Guided
{
    qint64 width;
    qint64 height;
    qint64 firstColumn, lastColumn, firstRow, lastRow;
    Ray rays[2];
};

// The walk guided to hand on some columns and rows and the pixels beside two
// rays: every pixel it hands on is GDI's next one, and each stretch it leaps
// over has GDI's first and last pixels and their number, none of them wanted
// nor beside a ray.
void ExpectSameGuidedWalk(const Guided& guided)
{
    const std::vector<TRasterPoint> stepped = SteppedQuarter(guided.width, guided.height);
    const auto crossed = [&](TRasterPoint from, TRasterPoint to) {
        for (const Ray& ray : guided.rays)
            if (ray.past(from) != ray.past(to))
                return true;
        return false;
    };
    const auto wanted = [&](TRasterPoint p) {
        return (p.x >= guided.firstColumn && p.x <= guided.lastColumn) ||
               (p.y >= guided.firstRow && p.y <= guided.lastRow);
    };
    const TEllipseGuide<decltype(crossed)> guide{guided.firstColumn, guided.lastColumn,
                                                 guided.firstRow, guided.lastRow, crossed};
    std::size_t i = 0;
    std::string fault;
    WalkEllipseQuarter(
        guided.width, guided.height, guide,
        [&](TRasterPoint first, TRasterPoint step, qint64 count) {
            for (qint64 k = 0; k < count && fault.empty(); ++k, ++i)
                if (i >= stepped.size() ||
                    !(stepped[i] == TRasterPoint{first.x + step.x * k, first.y + step.y * k}))
                    fault = "pixel " + std::to_string(i) + " handed on";
            return fault.empty();
        },
        [&](TRasterPoint first, TRasterPoint last, qint64 count) {
            const std::size_t end = i + std::size_t(count);
            if (i == 0 || count < 1 || end >= stepped.size() || !(stepped[i] == first) ||
                !(stepped[end - 1] == last))
                fault = "the stretch leapt from pixel " + std::to_string(i);
            for (std::size_t k = i; k < end && fault.empty(); ++k)
                if (wanted(stepped[k]) || crossed(stepped[k - 1], stepped[k]) ||
                    crossed(stepped[k], stepped[k + 1]))
                    fault = "pixel " + std::to_string(k) + " leapt over";
            i = end;
            return fault.empty();
        });
    if (fault.empty() && i != stepped.size())
        fault = std::to_string(i) + " pixels of " + std::to_string(stepped.size());
    EXPECT_EQ(fault, "") << guided.width << " x " << guided.height << ", columns "
                         << guided.firstColumn << " to " << guided.lastColumn << ", rows "
                         << guided.firstRow << " to " << guided.lastRow << ", rays ("
                         << guided.rays[0].x << ", " << guided.rays[0].y << ") and ("
                         << guided.rays[1].x << ", " << guided.rays[1].y << ")";
}

// Boxes round and narrow, of a few pixels to millions; columns and rows
// wanted anywhere or none; rays anywhere, and near or on 45 degrees.
TEST(GdiEllipseTest, AGuidedWalkLeapsOnlyOverWhatGdiWalksWithNothingWanted)
{
    std::mt19937_64 random(20270103);
    const auto below = [&](qint64 end) { return qint64(random() % std::uint64_t(end)); };
    const auto guidedFor = [&](qint64 width, qint64 height) {
        Guided guided{width, height, 0, 0, 0, 0, {}};
        guided.firstColumn = below(width / 2 + 1);
        guided.lastColumn = guided.firstColumn + below(40);
        guided.firstRow = below(height / 2 + 1);
        guided.lastRow = guided.firstRow + below(40);
        if (below(4) == 0)
            guided.lastColumn = guided.firstColumn - 1; // none
        if (below(4) == 0)
            guided.lastRow = guided.firstRow - 1;
        guided.rays[0] = {below(width + 1), below(height + 1)};
        const qint64 far = qint64(1) << 30;
        guided.rays[1] =
            below(2) == 0 ? Ray{far, far + below(5) - 2} : Ray{1 + below(1000), 1 + below(1000)};
        return guided;
    };
    for (qint64 width = 1; width <= 48; ++width)
        for (qint64 height = 1; height <= 48; ++height)
            ExpectSameGuidedWalk(guidedFor(width, height));
    for (int i = 0; i < 1000; ++i) {
        const qint64 width = 1 + below(qint64(1) << (1 + below(20)));
        const qint64 height = below(2) == 0 ? std::max<qint64>(1, width + below(7) - 3)
                                            : 1 + below(qint64(1) << (1 + below(20)));
        ExpectSameGuidedWalk(guidedFor(width, height));
    }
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
