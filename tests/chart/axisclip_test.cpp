#include "axisclip.h"
#include "chartlayout.h"
#include "chartmath.h"
#include "plotvixgraph.h"
#include "test_colours.h"

#include <gtest/gtest.h>

namespace {

using namespace PaletteRgb;

struct ClipCase
{
    const char* name;
    ChartSegment segment;
    bool kept;
    QPoint from, to;
};

TEST(ClipToRows, KeepsThePartBetweenTheRows)
{
    const ClipCase cases[] = {
        {"inside", {10, 20, 30, 80}, true, {10, 20}, {30, 80}},
        {"on the edges", {10, 10, 30, 100}, true, {10, 10}, {30, 100}},
        // From y 40 up to y -60: it leaves at y 10, 70 % of the way.
        {"out at the top", {0, 40, 100, -60}, true, {0, 40}, {30, 10}},
        {"in from the top", {0, -60, 100, 40}, true, {70, 10}, {100, 40}},
        {"out at the bottom", {0, 40, 60, 160}, true, {0, 40}, {30, 100}},
        {"across both", {0, -20, 100, 120}, true, {21, 10}, {86, 100}},
        {"far beyond", {0, 50, 10, std::int64_t(1) << 50}, true, {0, 50}, {0, 100}},
        {"flat above", {0, 5, 50, 5}, false, {}, {}},
        {"wholly above", {0, 9, 50, -400}, false, {}, {}},
        {"wholly below", {0, 101, 50, 300}, false, {}, {}},
        {"upright", {40, -50, 40, 500}, true, {40, 10}, {40, 100}},
    };
    for (const ClipCase& c : cases) {
        const std::optional<ClippedSegment> clipped = ClipToRows(c.segment, 10, 100);
        ASSERT_EQ(clipped.has_value(), c.kept) << c.name;
        if (!clipped)
            continue;
        EXPECT_EQ(clipped->from, c.from) << c.name;
        EXPECT_EQ(clipped->to, c.to) << c.name;
    }
}

// The chart's pixels: one series of INR-like values on five divisions up to 5.
class ValuesBeyondTheAxis : public ::testing::Test
{
protected:
    void SetUp() override
    {
        graph.SetShowLegend(false);
        graph.SetMouseInfo(false);
        graph.SetDefaultYLegends(5);
        graph.resize(300, 160);
        graph.ResizeGraph();
        graph.ClearGraph();
    }
    ChartLayout layout() const { return ComputeLayout(graph.data()); }
    int pointX(int point) const { return graph.data().PlotLeft + point * layout().slotWidth; }
    int valueY(double value) const
    {
        return layout().zeroLineY -
               RoundToInt(value / (long double)graph.data().ScaleStep * layout().divisionHeight);
    }
    QRgb at(int x, int y) const { return graph.picture().pixel(x, y); }
    int count(const QRect& area, QRgb colour) const
    {
        return CountPixels(graph.picture(), colour, area);
    }
    // Everything above the plot, less the row of the thick line on its edge.
    QRect abovePlot() const
    {
        return QRect(0, 0, graph.picture().width(),
                     graph.data().PlotTop - graph.ThickLineWidth() + 1);
    }
    void feed(std::initializer_list<double> values)
    {
        int p = 0;
        for (const double value : values)
            graph.SetValue(1, ++p, value);
        graph.UpdateGraph();
    }

    TPlotvixGraph graph;
};

TEST_F(ValuesBeyondTheAxis, FallOutsideThePlotByDefault)
{
    graph.SetDefaultGraphType(7);
    feed({2, 6, 3});
    ASSERT_EQ(graph.data().YLegends[6], QStringLiteral("5"));
    EXPECT_FALSE(graph.clipToAxis());
    EXPECT_GT(count(abovePlot(), lime), 0);
}

TEST_F(ValuesBeyondTheAxis, StandOnTheEdgeWithAMarkWhenClipped)
{
    graph.setClipToAxis(true);
    graph.SetDefaultGraphType(7);
    feed({2, 6, 3});
    ASSERT_EQ(graph.data().YLegends[6], QStringLiteral("5"));
    EXPECT_EQ(count(abovePlot(), lime), 0);
    const int top = graph.data().PlotTop;
    // A triangle whose tip touches the edge, as wide as a marker at its base.
    const int x = pointX(2);
    const int size = graph.data().MarkerSize;
    EXPECT_EQ(at(x, top), lime);
    EXPECT_EQ(at(x - size, top + 2 * size), lime);
    EXPECT_EQ(at(x + size, top + 2 * size), lime);
    EXPECT_EQ(at(x, top + size + 1), lime) << "filled, unlike a marker";
    EXPECT_EQ(at(pointX(1), valueY(2)), qRgb(255, 255, 255)) << "the markers stay white";
    // The lines on either side reach the edge.
    EXPECT_GT(count(QRect(pointX(1), top, x - size - pointX(1) - 2, 2), lime), 0);
    EXPECT_GT(count(QRect(x + size + 2, top, pointX(3) - x - size - 2, 2), lime), 0);
    // The values within the axis keep their diamonds.
    EXPECT_EQ(at(pointX(1), valueY(2) - size), lime);
    EXPECT_EQ(at(pointX(3), valueY(3) - size), lime);
}

TEST_F(ValuesBeyondTheAxis, BarsStopAtTheEdgeWithAMark)
{
    graph.setClipToAxis(true);
    graph.SetDefaultGraphType(1);
    feed({2, 6, 3});
    EXPECT_EQ(count(QRect(0, 0, graph.picture().width(), graph.data().PlotTop), lime), 0);
    const int top = graph.data().PlotTop;
    const int barWidth = RoundToInt(layout().slotWidth / 1.1L);
    const int middle =
        pointX(2) - RoundToInt(layout().slotWidth / 2.0L) + RoundToInt(barWidth / 2.0L);
    EXPECT_EQ(at(middle, top + graph.data().MarkerSize + 1), qRgb(255, 255, 255))
        << "a white mark on the bar";
    EXPECT_EQ(at(middle, top + 3 * graph.data().MarkerSize), lime);
}

TEST_F(ValuesBeyondTheAxis, ZeroIsNoValueWhenAsked)
{
    graph.SetDefaultGraphType(7);
    const auto bottomRow = [&] {
        // Just above the x axis and its thick line, about points 1 and 2.
        return count(QRect(pointX(1) - 4, valueY(0) - 6, pointX(2) - pointX(1) + 8, 4), lime);
    };
    feed({0, 0, 3, 4});
    EXPECT_GT(bottomRow(), 0) << "0 drawn as 0";

    graph.setZeroIsNoValue(true);
    graph.DrawGraph();
    EXPECT_EQ(bottomRow(), 0);
    // The values there keep their line and markers.
    EXPECT_EQ(at(pointX(3), valueY(3) - graph.data().MarkerSize), lime);
    EXPECT_EQ(at(pointX(4), valueY(4) - graph.data().MarkerSize), lime);
    EXPECT_EQ(at((pointX(3) + pointX(4)) / 2, valueY(3.5)), lime);

    graph.ShowBars();
    EXPECT_EQ(bottomRow(), 0) << "no bar of height 0";
}

} // namespace
