#include "chartlayout.h"

#include <gtest/gtest.h>

namespace {

GraphData plot(int pointCount, int yLegendCount, int zeroOffset)
{
    GraphData data;
    data.PlotLeft = 45;
    data.PlotTop = 40;
    data.PlotWidth = 360;
    data.PlotHeight = 250;
    data.PointCount = pointCount;
    data.YLegendCount = yLegendCount;
    data.ZeroOffset = zeroOffset;
    return data;
}

TEST(ComputeLayout, PlacesPointsAndDivisions)
{
    const ChartLayout layout = ComputeLayout(plot(5, 20, 0));
    EXPECT_EQ(layout.slotWidth, 52);      // round(315 / 6 = 52.5)
    EXPECT_EQ(layout.divisionHeight, 12); // round(250 / 21 = 11.9)
    EXPECT_EQ(layout.zeroLineY, 40 + 20 * 12);
    EXPECT_EQ(layout.baseLineY, layout.zeroLineY);
    EXPECT_EQ(layout.labelLineY, layout.baseLineY + 2);
    EXPECT_EQ(layout.barGap, 3);
}

TEST(ComputeLayout, PutsTheXAxisAtTheZeroLineOrAtTheLowestDivision)
{
    const ChartLayout raised = ComputeLayout(plot(5, 20, 5));
    EXPECT_EQ(raised.zeroLineY, 40 + 15 * 12);
    EXPECT_EQ(raised.baseLineY, raised.zeroLineY);

    const ChartLayout lowered = ComputeLayout(plot(5, 20, -2));
    EXPECT_EQ(lowered.zeroLineY, 40 + 22 * 12);
    EXPECT_EQ(lowered.baseLineY, 40 + 20 * 12);
}

TEST(ComputeLayout, NarrowPlotsLeaveOnePixelBetweenStackedBars)
{
    GraphData data = plot(0, 5, 0);
    data.PlotWidth = 200;
    EXPECT_EQ(ComputeLayout(data).barGap, 1);
    EXPECT_EQ(ComputeLayout(data).slotWidth, 155); // no point: one slot of PlotWidth - PlotLeft
}

TEST(ApplyLayoutLimits, KeepsTheCountsInRange)
{
    GraphData data = plot(150, 45, 0);
    data.SeriesCount = 101;
    data.ScaleStep = 0;
    ApplyLayoutLimits(data);
    EXPECT_EQ(data.YLegendCount, 30);
    EXPECT_EQ(data.PointCount, 100);
    EXPECT_EQ(data.SeriesCount, 100);
    // Values are divided by the step to place them, so 0 cannot stay.
    EXPECT_EQ(data.ScaleStep, 1.0);

    data.YLegendCount = 0;
    ApplyLayoutLimits(data);
    EXPECT_EQ(data.YLegendCount, 1);
    data.YLegendCount = -3; // a negative count is left as it is
    ApplyLayoutLimits(data);
    EXPECT_EQ(data.YLegendCount, -3);
}

} // namespace
