#include "inrchartfeeding.h"

#include "errors.h"
#include "followupchart.h"
#include "graphtype.h"
#include "plotvixgraph.h"

#include <gtest/gtest.h>

namespace {

const TargetRange usual{2.0, 3.0};
const TargetRange higher{2.5, 3.5};

// A chart as the windows set theirs up, at the follow-up window's size.
class InrChartFeeding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chart.resize(281, 113);
        SetUpAsFollowUpChart(chart);
        chart.ResizeGraph();
    }

    TPlotvixGraph chart;
};

TEST_F(InrChartFeeding, LabelledPointsStandInTheirSlotsBetweenFlatBounds)
{
    const QList<InrChartPoint> points = {{usual, QDate(), QStringLiteral("01/12")},
                                         {usual, QDate(), QString()},
                                         {usual, QDate(), QStringLiteral("05/12")}};
    const double inrs[] = {2.4, 0, 3.1};
    EXPECT_EQ(FeedInrChart(
                  chart, points, [&inrs](qsizetype i) { return inrs[i]; }, QStringLiteral("Jean")),
              0);
    ASSERT_EQ(chart.data().PointCount, 3);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(chart.value(LowerBoundSeries, p), 2.0) << p;
        EXPECT_EQ(chart.value(InrSeries, p), inrs[p - 1]) << p;
        EXPECT_EQ(chart.value(UpperBoundSeries, p), 3.0) << p;
        EXPECT_EQ(chart.data().PointLabels[p], points[p - 1].label) << p;
        EXPECT_FALSE(chart.pointDate(p).isValid()) << p;
    }
    EXPECT_FALSE(chart.seriesSteps(LowerBoundSeries));
    EXPECT_FALSE(chart.seriesSteps(UpperBoundSeries));
    EXPECT_EQ(chart.data().Header, QStringLiteral("Jean"));
    EXPECT_FALSE(chart.ShowLegend());
    EXPECT_EQ(GraphTypeOf(chart.data()), GraphType::LinesWithMarkers);
}

TEST_F(InrChartFeeding, DatedPointsStandOnATimeAxisWhereTheBoundsStep)
{
    const QList<InrChartPoint> points = {{usual, QDate(2026, 9, 1), QString()},
                                         {higher, QDate(2026, 10, 1), QString()},
                                         {higher, QDate(2026, 11, 1), QString()}};
    FeedInrChart(
        chart, points, [](qsizetype) { return 2.5; }, QString());
    ASSERT_EQ(chart.data().PointCount, 3);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(chart.pointDate(p), points[p - 1].day) << p;
        EXPECT_EQ(chart.value(LowerBoundSeries, p), points[p - 1].target.lower) << p;
        EXPECT_EQ(chart.value(UpperBoundSeries, p), points[p - 1].target.upper) << p;
    }
    EXPECT_TRUE(chart.seriesSteps(LowerBoundSeries));
    EXPECT_FALSE(chart.seriesSteps(InrSeries));
    EXPECT_TRUE(chart.seriesSteps(UpperBoundSeries));
    EXPECT_TRUE(chart.data().Header.isEmpty());
}

TEST_F(InrChartFeeding, MorePointsThanTheChartHoldsShowTheLatest)
{
    for (const int count : {InrChartMostPoints - 1, InrChartMostPoints, InrChartMostPoints + 30}) {
        QList<InrChartPoint> points;
        for (int i = 0; i < count; ++i)
            points.append({usual, QDate(2026, 1, 1).addDays(i), QString()});
        QList<qsizetype> read;
        const qsizetype first = FeedInrChart(
            chart, points,
            [&read](qsizetype i) {
                read << i;
                return 2.0 + i / 100.0;
            },
            QString());
        const qsizetype shown = std::min(count, InrChartMostPoints);
        EXPECT_EQ(first, count - shown) << count;
        ASSERT_EQ(chart.data().PointCount, shown) << count;
        ASSERT_EQ(read.size(), shown) << count << " only the points shown are read";
        EXPECT_EQ(read.constFirst(), first) << count;
        EXPECT_EQ(chart.value(InrSeries, 1), 2.0 + first / 100.0) << count;
        EXPECT_EQ(chart.pointDate(1), points[first].day) << count;
        EXPECT_EQ(chart.pointDate(int(shown)), points.constLast().day) << count;
    }
}

TEST_F(InrChartFeeding, AnInrThatCannotBeReadStopsTheFeedingAndLeavesThePicture)
{
    const QList<InrChartPoint> points(3, {higher, QDate(), QStringLiteral("01/12")});
    FeedInrChart(
        chart, points, [](qsizetype) { return 3.0; }, QStringLiteral("Jean"));
    const QImage before = chart.picture();
    const auto readUpToTheSecond = [](qsizetype i) -> double {
        if (i == 1)
            throw EConvertError(QStringLiteral("'abc' n'est pas une valeur en virgule flottante "
                                               "correcte"));
        return 2.2;
    };
    EXPECT_THROW(FeedInrChart(chart, points, readUpToTheSecond, QStringLiteral("Jean")),
                 EConvertError);
    EXPECT_EQ(chart.picture(), before);
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(chart.value(LowerBoundSeries, p), 2.5) << p << " every lower bound is given";
    EXPECT_EQ(chart.value(InrSeries, 1), 2.2) << "the INR read before the failure stays";
    EXPECT_EQ(chart.value(InrSeries, 2), 0.0);
    EXPECT_EQ(chart.value(UpperBoundSeries, 1), 0.0) << "no upper bound is reached";
}

TEST_F(InrChartFeeding, TheSeriesDrawInTheColoursOfTheLegend)
{
    // The legend lists the lower bound, the upper bound, then the INR.
    const auto& legend = FollowUpLegend();
    EXPECT_EQ(chart.seriesColor(LowerBoundSeries), legend[0].color);
    EXPECT_EQ(chart.seriesColor(UpperBoundSeries), legend[1].color);
    EXPECT_EQ(chart.seriesColor(InrSeries), legend[2].color);
}

} // namespace
