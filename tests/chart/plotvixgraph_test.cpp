#include "plotvixgraph.h"

#include "chartmath.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(TPlotvixGraph, StartsWithItsDefaults)
{
    TPlotvixGraph graph;
    EXPECT_EQ(graph.ColorScheme(), 1);
    EXPECT_EQ(graph.DefaultGraphType(), 1);
    EXPECT_EQ(graph.DefaultYLegends(), 20);
    EXPECT_FALSE(graph.AutoUpdateGraph());
    EXPECT_TRUE(graph.MouseEdit());
    EXPECT_TRUE(graph.MouseInfo());
    EXPECT_TRUE(graph.ShowLegend());
    EXPECT_EQ(graph.LegendWidth(), 150);
    EXPECT_EQ(graph.ThickLineWidth(), 3);
    EXPECT_EQ(graph.AxisLineWidth(), 3);
    EXPECT_EQ(graph.HeaderFontSize(), 16);
    EXPECT_EQ(graph.LegendFontSize(), 7);
    EXPECT_EQ(graph.AxisFontSize(), 9);
    EXPECT_EQ(graph.HeaderFontColor(), clNavy);
    EXPECT_EQ(graph.LegendFontColor(), clNavy);
    EXPECT_EQ(graph.AxisFontColor(), clNavy);
    EXPECT_EQ(graph.IniFileName(), QStringLiteral("MERIDAN.INI"));
    EXPECT_EQ(graph.size(), QSize(25, 25));
    EXPECT_EQ(graph.picture().size(), QSize(25, 25));

    const GraphData& data = graph.data();
    // These are not fitted to the 25 pixel widget; that takes a call of ResizeGraph.
    EXPECT_EQ(data.PlotLeft, 45);
    EXPECT_EQ(data.PlotWidth, 360);
    EXPECT_EQ(data.MarkerSize, 3);
    // The first drawing moved the plot's top below the header and kept its bottom.
    EXPECT_EQ(data.PlotTop + data.PlotHeight, 40 + 250);
}

TEST(TPlotvixGraph, ShowsFourDemonstrationSeriesUntilFed)
{
    TPlotvixGraph graph;
    EXPECT_DOUBLE_EQ(graph.value(1, 25), 91.25);
    EXPECT_DOUBLE_EQ(graph.value(2, 25), 12.5);
    EXPECT_DOUBLE_EQ(graph.value(3, 25), 25);
    EXPECT_DOUBLE_EQ(graph.value(4, 25), 13.2);
    EXPECT_EQ(graph.value(1, 26), 0.0);
    EXPECT_EQ(graph.value(5, 1), 0.0);
    const GraphData& data = graph.data();
    EXPECT_EQ(data.Header, QStringLiteral("Header"));
    EXPECT_EQ(data.XAxisHeader, QStringLiteral("x-axis header"));
    EXPECT_EQ(data.SeriesLegends[1], QStringLiteral("Series Legend"));
    EXPECT_EQ(data.SeriesLegends[100], QStringLiteral("Series Legend"));
    EXPECT_EQ(data.PointCount, 25);
    EXPECT_EQ(data.SeriesCount, 4);
    EXPECT_EQ(data.ScaleStep, 5.0); // round(1.1 * 97 / 20)
    // Labels count from 1, so with 20 divisions the last is number 21: 20 * 5 = 100.
    EXPECT_EQ(data.YLegends[21], QStringLiteral("100"));
    // The mean runs over the four series at point 3; the last two together hold 91 there.
    EXPECT_DOUBLE_EQ(data.Averages[3], (3.65 * 3 + 1.5 + 91) / 4);
}

TEST(TPlotvixGraph, ComputesItsDemonstrationValuesInExtendedPrecision)
{
    // Where double and extended precision round 3.65 * j apart, the chart keeps
    // the extended result, as every other fractional value it computes.
    struct Case
    {
        int point;
        double expected;
    };
    const Case cases[] = {{13, 47.450000000000003}, {21, 76.650000000000006}};
    TPlotvixGraph graph;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        // EXPECT_DOUBLE_EQ would accept a neighbouring double and hide the very difference tested
        // here, so the comparison is exact.
        EXPECT_EQ(graph.value(1, c.point), c.expected);
    }
}

TEST(TPlotvixGraph, ClearGraphEmptiesTheDataButKeepsTheStyle)
{
    TPlotvixGraph graph;
    graph.SetDefaultYLegends(5);
    graph.ShowLines();
    graph.SetPointLabel(3, QStringLiteral("x"));
    // Of the four changes made here the style and the divisions survive ClearGraph, while the
    // label and the value with its negative mark go.
    graph.SetValue(1, 1, -7);
    const QImage before = graph.picture();
    graph.ClearGraph();

    const GraphData& data = graph.data();
    EXPECT_EQ(data.GraphType, 7);
    EXPECT_TRUE(data.Header.isEmpty());
    EXPECT_TRUE(data.XAxisHeader.isEmpty());
    EXPECT_EQ(data.SeriesCount, 1);
    EXPECT_EQ(data.PointCount, 0);
    EXPECT_EQ(data.YLegendCount, 5);
    EXPECT_EQ(data.ZeroOffset, 0);
    EXPECT_EQ(data.ScaleStep, 1.0);
    EXPECT_TRUE(data.SeriesLegends[1].isEmpty());
    EXPECT_EQ(data.PointLabels[3], QStringLiteral("3"));
    EXPECT_EQ(data.PointLabels[100], QStringLiteral("100"));
    EXPECT_EQ(data.Averages[1], 0.0);
    EXPECT_EQ(graph.value(1, 25), 0.0);
    EXPECT_FALSE(graph.HasNegatives());
    EXPECT_EQ(graph.picture(), before); // nothing is drawn
}

TEST(TPlotvixGraph, EveryClearGraphGivesTheLabelsGivenSinceTheLastOneTheirNumbers)
{
    TPlotvixGraph graph;
    const QString label = QStringLiteral("01/12");
    for (int feeding = 1; feeding <= 3; ++feeding) {
        graph.ClearGraph();
        for (int p = 1; p <= 100; ++p)
            ASSERT_EQ(graph.data().PointLabels[p], QString::number(p)) << "feeding " << feeding;
        // Each feeding labels other points: 1, then 1 and 2, then 1 to 3, and 100.
        for (int p = 1; p <= feeding; ++p)
            graph.SetPointLabel(p, label);
        graph.SetPointLabel(100, label);
        EXPECT_EQ(graph.data().PointLabels[feeding], label);
    }
    graph.ClearGraph();
    graph.ClearGraph();
    EXPECT_EQ(graph.data().PointLabels[3], QStringLiteral("3"));
    EXPECT_EQ(graph.data().PointLabels[100], QStringLiteral("100"));
}

TEST(TPlotvixGraph, SetValueIgnoresCellsOutsideTheTable)
{
    TPlotvixGraph graph;
    graph.SetAutoUpdateGraph(true);
    graph.ClearGraph();
    const QImage before = graph.picture();
    graph.SetValue(0, 1, 5);
    graph.SetValue(101, 1, 5);
    graph.SetValue(1, 0, 5);
    // A negative value, so that marking it before the range check would show in HasNegatives.
    graph.SetValue(1, 101, -5);
    EXPECT_FALSE(graph.HasNegatives());
    EXPECT_EQ(graph.picture(), before);
}

TEST(TPlotvixGraph, OnlyValuesOfMinusOneOrLessMarkNegativesWhenStored)
{
    TPlotvixGraph graph;
    graph.ClearGraph();
    graph.SetValue(1, 1, -0.5);
    EXPECT_EQ(graph.value(1, 1), -0.5);
    EXPECT_FALSE(graph.HasNegatives());
    graph.SetValue(1, 1, -1.0);
    EXPECT_TRUE(graph.HasNegatives());
    // This overwrites the only negative, yet the mark stays; ClearGraph is one way to reset it.
    graph.SetValue(1, 1, 4.0); // storing never clears the mark
    EXPECT_TRUE(graph.HasNegatives());
}

TEST(TPlotvixGraph, TextsKeepTheirFirst70Characters)
{
    TPlotvixGraph graph;
    const QString text = QString(80, QLatin1Char('h'));
    graph.SetHeader(text);
    graph.SetPointLabel(100, text);
    graph.SetPointLabel(0, text);   // no such point: ignored
    graph.SetPointLabel(101, text); // no such point: ignored
    EXPECT_EQ(graph.data().Header, QString(70, QLatin1Char('h')));
    EXPECT_EQ(graph.data().PointLabels[100], QString(70, QLatin1Char('h')));
    // An ignored index 0 must not land on label 1, which keeps its own number.
    EXPECT_EQ(graph.data().PointLabels[1], QStringLiteral("1"));
}

TEST(TPlotvixGraph, AutoUpdateRedrawsWithoutRescaling)
{
    TPlotvixGraph graph;
    graph.resize(300, 200);
    graph.ResizeGraph();
    graph.SetAutoUpdateGraph(true);
    const QImage before = graph.picture();
    graph.SetValue(1, 40, 500); // beyond PointCount: not shown until UpdateGraph
    EXPECT_EQ(graph.data().PointCount, 25);
    EXPECT_EQ(graph.data().ScaleStep, 5.0);
    EXPECT_EQ(graph.picture(), before);

    // Unlike the value beyond PointCount, the header is part of what is shown, so this setter's
    // redraw can be seen.
    graph.SetHeader(QStringLiteral("Autre"));
    EXPECT_NE(graph.picture(), before);
    graph.UpdateGraph();
    EXPECT_EQ(graph.data().PointCount, 40);
    EXPECT_EQ(graph.data().ScaleStep, 28.0); // round(1.1 * 500 / 20 = 27.5)
}

TEST(TPlotvixGraph, ShowBarsAndShowLinesSwitchTheStyleUntilTheNextUpdate)
{
    TPlotvixGraph graph;
    graph.SetDefaultGraphType(8);
    // A new default type takes hold here. ShowLines and ShowBars change only the current type, so
    // the next UpdateGraph returns to 8.
    graph.UpdateGraph();
    EXPECT_EQ(graph.data().GraphType, 8);
    graph.ShowLines();
    EXPECT_EQ(graph.data().GraphType, 7);
    graph.ShowBars();
    EXPECT_EQ(graph.data().GraphType, 1);
    graph.ClearGraph();
    graph.SetValue(1, 1, 3);
    graph.UpdateGraph();
    EXPECT_EQ(graph.data().GraphType, 8);
}

TEST(TPlotvixGraph, ShowBarsRestoresTheScaleThatPercentagesReplaced)
{
    TPlotvixGraph graph;
    const GraphData& data = graph.data();
    graph.ClearGraph();
    graph.SetValue(1, 1, -5);
    graph.SetValue(1, 2, 10);
    graph.SetDefaultGraphType(5);
    graph.UpdateGraph(); // negatives: drawn as lines, zero five divisions up
    // The step is round(1.1 * 10 / 20) = 1, so the lowest value of -5 needs five divisions below
    // zero.
    ASSERT_EQ(data.GraphType, 3);
    ASSERT_EQ(data.ZeroOffset, 5);

    // Without negatives the offset stays, and percentages put their own axis in place.
    graph.SetValue(1, 1, 30);
    graph.UpdateGraph();
    ASSERT_EQ(data.GraphType, 5);
    EXPECT_EQ(data.ZeroOffset, 0);
    EXPECT_EQ(data.ScaleStep, 10.0);
    EXPECT_EQ(data.YLegendCount, 10);
    EXPECT_EQ(data.YLegends[1], QStringLiteral("0"));
    EXPECT_EQ(data.YLegends[11], QStringLiteral("100"));

    // Brings back the scale that belongs to the values: with step 2 and zero five divisions up,
    // the labels run from -5 * 2 = -10 to 15 * 2 = 30.
    graph.ShowBars();
    EXPECT_EQ(data.GraphType, 1);
    EXPECT_EQ(data.ZeroOffset, 5);
    EXPECT_EQ(data.ScaleStep, 2.0); // round(1.1 * 30 / 20 = 1.65)
    EXPECT_EQ(data.YLegendCount, 20);
    EXPECT_EQ(data.YLegends[1], QStringLiteral("-10"));
    EXPECT_EQ(data.YLegends[21], QStringLiteral("30"));
}

TEST(TPlotvixGraph, ResizeGraphFitsThePlotToTheWidget)
{
    // The widths ending in .5 tell rounding to even from rounding up, which would turn 258.5 into
    // 259. At 20 pixels the sums are negative with and without the legend, so the least width of
    // 10 applies.
    const struct
    {
        QSize size;
        bool showLegend;
        int plotWidth;
    } cases[] = {
        {{281, 113}, false, 258}, // round(281 - 22.5 = 258.5) ties to even
        {{281, 113}, true, 64},   // round(281 - 67.5 - 150 = 63.5)
        {{20, 20}, false, 10},    // never below 10
        {{20, 20}, true, 10},
    };
    for (const auto& c : cases) {
        // A new graph for each case, so no earlier size carries over.
        TPlotvixGraph graph;
        graph.SetShowLegend(c.showLegend);
        graph.resize(c.size);
        // Read first, since ResizeGraph takes the plot's height from the PlotTop that the first
        // drawing left.
        const int top = graph.data().PlotTop;
        graph.ResizeGraph();
        const GraphData& data = graph.data();
        EXPECT_EQ(graph.picture().size(), c.size);
        EXPECT_EQ(data.PlotWidth, c.plotWidth) << c.size.width();
        // PlotHeight is the height less twice PlotTop, at least 10; the
        // drawing that follows keeps the plot's bottom edge where it is.
        const int plotHeight = std::max(c.size.height() - 2 * top, 10);
        EXPECT_EQ(data.PlotTop, top);
        EXPECT_EQ(data.PlotHeight, plotHeight) << c.size.width();
    }
}

TEST(TPlotvixGraph, UpdateGraphFailsWithoutDivisions)
{
    TPlotvixGraph graph;
    graph.SetDefaultYLegends(0);
    graph.SetDefaultGraphType(7);
    EXPECT_THROW(graph.UpdateGraph(), EZeroDivide);
    // The type is taken over before the division fails, while the step keeps its old value. After
    // an EZeroDivide the graph therefore holds the new type beside the previous scale.
    EXPECT_EQ(graph.data().GraphType, 7);
    EXPECT_EQ(graph.data().ScaleStep, 5.0);
}

} // namespace
