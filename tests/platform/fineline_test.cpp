#include "fineline.h"

#include <QPolygonF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb ink = 0xff0000ff;
constexpr QRgb paper = 0xffffffff;

// Whether the centre of the pixel lies within half the width of the segment
// (round ends) or of the band between its ends (square ends).
bool onLine(QPointF centre, QPointF from, QPointF to, double width, bool roundEnds)
{
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    const QPointF offset = centre - from;
    if (length == 0)
        return roundEnds && std::hypot(offset.x(), offset.y()) <= width / 2;
    const double t = (offset.x() * along.x() + offset.y() * along.y()) / length;
    const double across = std::abs(offset.x() * along.y() - offset.y() * along.x()) / length;
    if (t >= 0 && t <= length)
        return across <= width / 2;
    if (!roundEnds)
        return false;
    const QPointF end = t < 0 ? from : to;
    return std::hypot(centre.x() - end.x(), centre.y() - end.y()) <= width / 2;
}

struct LineCase
{
    const char* name;
    QPointF from;
    QPointF to;
    double width;
    bool roundEnds;
};

void PrintTo(const LineCase& lineCase, std::ostream* out)
{
    *out << lineCase.name;
}

class FineLine : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(FineLine, SetsThePixelsWhoseCentresLieOnTheLine)
{
    const LineCase& line = GetParam();
    QImage image(60, 50, QImage::Format_RGB32);
    image.fill(paper);
    FillFineLine(image, line.from, line.to, line.width, line.roundEnds, ink);
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool expected =
                onLine(QPointF(x + 0.5, y + 0.5), line.from, line.to, line.width, line.roundEnds);
            wrong += expected != (image.pixel(x, y) == ink);
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FineLine,
    ::testing::Values(LineCase{"SteepRound", {10.3, 3.1}, {17.7, 44.2}, 4, true},
                      LineCase{"SteepSquare", {30.2, 46.4}, {22.9, 2.3}, 4, false},
                      LineCase{"ShallowRound", {2.4, 10.2}, {55.1, 21.7}, 6, true},
                      LineCase{"DiagonalThin", {3.3, 3.1}, {45.2, 45.6}, 2, false},
                      LineCase{"AlongARow", {4.5, 20.5}, {40.5, 20.5}, 3, false},
                      LineCase{"AlongAColumn", {25.5, 4.5}, {25.5, 40.5}, 2, false},
                      LineCase{"AlongARowRound", {4.5, 20.5}, {40.5, 20.5}, 5, true},
                      LineCase{"ADot", {30.3, 30.4}, {30.3, 30.4}, 6, true},
                      LineCase{"OutOfThePicture", {-300.2, -40.1}, {500.7, 90.3}, 4, true},
                      LineCase{"FarBeyondThePicture", {-3e9, 10.2}, {3e9, 30.7}, 4, true},
                      LineCase{"FarAlongARow", {-3e9, 20.5}, {3e9, 20.5}, 3, false},
                      LineCase{"FarRightOfThePicture", {1e9, 10.3}, {1e9 + 5, 40.6}, 4, true},
                      LineCase{"FarLeftAlongAColumn", {-2e9, -5e8}, {-2e9, 5e8}, 4, false}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(FineConvexPolygon, FillsThePixelsWhoseCentresLieInside)
{
    // The chart's marker, a diamond, on a grid of ratio 2.
    const QPolygonF diamond({{20.5, 10.5}, {30.5, 20.5}, {20.5, 30.5}, {10.5, 20.5}});
    ASSERT_TRUE(IsConvex(diamond));
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(paper);
    FillFineConvexPolygon(image, diamond, ink);
    int wrong = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = std::abs(x + 0.5 - 20.5) + std::abs(y + 0.5 - 20.5) <= 10;
            wrong += inside != (image.pixel(x, y) == ink);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_FALSE(IsConvex(QPolygonF({{0, 0}, {10, 0}, {5, 2}, {10, 10}, {0, 10}})));
}

} // namespace
