#include "chartmath.h"
#include "plotvixgraph.h"
#include "test_colours.h"

#include <gtest/gtest.h>

namespace {

using namespace PaletteRgb;

class HorizontalBarsTest : public ::testing::Test
{
protected:
    HorizontalBarsTest()
    {
        graph.resize(500, 400);
        graph.ResizeGraph();
        graph.ClearGraph();
        graph.SetDefaultGraphType(9);
    }
    const GraphData& data() const { return graph.data(); }
    int rowHeight() const
    {
        return RoundToInt((data().PlotHeight - data().PlotTop) / (long double)data().PointCount);
    }
    int divisionWidth() const
    {
        return RoundToInt((data().PlotWidth - data().PlotLeft) / (data().YLegendCount + 1.0L));
    }
    int count(QRgb color) const { return CountPixels(graph.picture(), color); }

    TPlotvixGraph graph;
};

TEST_F(HorizontalBarsTest, CentresTheValueAxisOnZero)
{
    graph.SetValue(1, 1, 4);
    graph.SetValue(2, 1, 10);
    graph.UpdateGraph();
    ASSERT_EQ(data().YLegendCount, 20);
    ASSERT_EQ(data().ScaleStep, 1.0);
    EXPECT_EQ(data().YLegends[1], QStringLiteral("-10"));
    EXPECT_EQ(data().YLegends[11], QStringLiteral("0"));
    EXPECT_EQ(data().YLegends[21], QStringLiteral("10"));
    EXPECT_EQ(data().ZeroOffset, 0); // back after the drawing

    // The zero line, 10 divisions right of PlotLeft, down the rows.
    const int zeroLineX = data().PlotLeft + 10 * divisionWidth();
    const int y = data().PlotTop + rowHeight() / 2;
    EXPECT_EQ(graph.picture().pixel(zeroLineX, data().PlotTop + rowHeight() - 2), black);
    // Series 1 lies 3 below the average of 7, series 2 3 above it.
    const int barHeight = RoundToInt(rowHeight() / 2.5L);
    // At a step of 1, 3 units are 3 divisions. Pixels 2 inside and 2 beyond the end pin the length
    // without relying on the end pixel itself.
    const int length = 3 * divisionWidth();
    EXPECT_EQ(graph.picture().pixel(zeroLineX - length + 2, y - barHeight / 2), lime);
    EXPECT_EQ(graph.picture().pixel(zeroLineX - length - 2, y - barHeight / 2),
              qRgb(255, 255, 255));
    EXPECT_EQ(graph.picture().pixel(zeroLineX + length - 2, data().PlotTop + barHeight + 2), blue);
}

TEST_F(HorizontalBarsTest, FiveDivisionsReadFromMinusTwo)
{
    graph.SetDefaultYLegends(5);
    graph.ClearGraph();
    graph.SetValue(1, 1, 2);
    graph.SetValue(2, 1, 4);
    graph.UpdateGraph();
    ASSERT_EQ(data().YLegendCount, 5);
    const char* const texts[] = {"-2", "-1", "0", "1", "2", "3"};
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(data().YLegends[k], QLatin1String(texts[k - 1])) << k;
    // A dotted line at each division, from PlotLeft on.
    const QImage& picture = graph.picture();
    const int y = data().PlotTop + rowHeight() - 3;
    for (int k = 0; k <= 5; ++k) {
        int dots = 0;
        // The line is dotted, so a single pixel may fall in a gap; seven in a column must hold a
        // dot.
        for (int j = y - 6; j <= y; ++j)
            dots += picture.pixel(data().PlotLeft + k * divisionWidth(), j) == black;
        EXPECT_GT(dots, 0) << k;
    }
}

TEST_F(HorizontalBarsTest, OneSeriesHasNoBars)
{
    graph.SetValue(1, 1, 4);
    graph.SetValue(1, 2, 8);
    graph.UpdateGraph();
    // A lone series is its own average, so its bar has no length. The whole picture is counted, so
    // the legend may show no lime either.
    EXPECT_EQ(count(lime), 0);
    EXPECT_GT(count(black), 100); // the frame, the rows' numbers, the legend box
}

TEST_F(HorizontalBarsTest, WithoutPointsOneRowIsDrawn)
{
    graph.UpdateGraph();
    EXPECT_EQ(data().PointCount, 1);
    const int y = data().PlotTop + rowHeight() + 1;
    EXPECT_EQ(graph.picture().pixel(data().PlotLeft + 20, y), black); // the bottom frame line
}

} // namespace
