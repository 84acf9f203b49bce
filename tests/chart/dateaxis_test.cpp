#include "chartfont.h"
#include "chartlayout.h"
#include "chartmath.h"
#include "dateaxis.h"
#include "mouse_presses.h"
#include "plotvixgraph.h"
#include "test_colours.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace PaletteRgb;

const QDate day0(2026, 3, 2);

TEST(DateAxis, GivesEachDateItsShareOfTheAxis)
{
    // A week, then 108 days: 115 days over the 360 pixels between the free
    // ends of 20 pixels (a twentieth of 400 each).
    const DateAxis axis({day0, day0.addDays(7), day0.addDays(115)}, 0, 400, 30);
    EXPECT_EQ(axis.x(day0), 20);
    EXPECT_EQ(axis.x(day0.addDays(7)), 20 + RoundToInt(7 * 360.0L / 115)); // 42
    EXPECT_EQ(axis.x(day0.addDays(115)), 380);
    EXPECT_EQ(axis.x(day0.addDays(115)) - axis.x(day0.addDays(7)), 338);
}

TEST(DateAxis, TakesTheDatesInAnyOrderAndLeavesOutInvalidOnes)
{
    const DateAxis axis({day0.addDays(10), QDate(), day0, day0.addDays(5)}, 100, 300, 10);
    EXPECT_EQ(axis.x(day0), 110);
    EXPECT_EQ(axis.x(day0.addDays(5)), 200);
    EXPECT_EQ(axis.x(day0.addDays(10)), 290);
}

TEST(DateAxis, PutsOneDayAloneInTheMiddle)
{
    const DateAxis axis({day0, day0}, 50, 251, 40);
    EXPECT_EQ(axis.x(day0), 50 + RoundToInt(201 / 2.0L)); // 150, ties to even
    EXPECT_EQ(axis.labelDates(6), QList<QDate>({day0}));
    EXPECT_TRUE(DateAxis({}, 0, 100, 40).labelDates(6).isEmpty());
    // An axis too short for the free ends of its dates.
    const DateAxis tooShort({day0, day0.addDays(30)}, 50, 90, 40);
    EXPECT_EQ(tooShort.x(day0), 70);
    EXPECT_EQ(tooShort.x(day0.addDays(30)), 70);
    EXPECT_EQ(tooShort.labelDates(6), QList<QDate>({day0.addDays(30)}));
}

struct LabelCase
{
    int days;  // from the first to the last date
    int right; // the axis runs from 0
    int textWidth;
};

class DateAxisLabels : public ::testing::TestWithParam<LabelCase>
{
};

// Every date labelled is the newest or a calendar day of one spacing, the
// texts keep apart and stay on the axis.
TEST_P(DateAxisLabels, KeepApartOnTheAxisAndShowTheNewestDate)
{
    const LabelCase c = GetParam();
    const int gap = 6;
    const QDate last = day0.addDays(c.days);
    const DateAxis axis({day0, day0.addDays(c.days / 3), last}, 0, c.right, c.textWidth);
    const QList<QDate> days = axis.labelDates(gap);
    ASSERT_GE(days.size(), 2);
    EXPECT_EQ(days.last(), last);
    for (qsizetype i = 0; i < days.size(); ++i) {
        const int left = axis.x(days[i]) - RoundToInt(c.textWidth / 2.0L);
        EXPECT_GE(left, 0) << days[i].toString(Qt::ISODate).toStdString();
        EXPECT_LE(left + c.textWidth, c.right) << days[i].toString(Qt::ISODate).toStdString();
        if (i > 0) {
            EXPECT_GE(axis.x(days[i]) - axis.x(days[i - 1]), c.textWidth + gap)
                << days[i].toString(Qt::ISODate).toStdString();
        }
    }
    // The calendar days all fall on the same weekday, or on the first of a
    // month, and are evenly spaced in days or in months.
    const QList<QDate> calendar = days.mid(0, days.size() - 1);
    if (calendar.size() >= 2) {
        std::set<int> spacings;
        for (qsizetype i = 1; i < calendar.size(); ++i) {
            if (calendar[i].day() == 1 && calendar[i - 1].day() == 1)
                spacings.insert(1000 + (calendar[i].year() - calendar[i - 1].year()) * 12 +
                                calendar[i].month() - calendar[i - 1].month());
            else
                spacings.insert(int(calendar[i - 1].daysTo(calendar[i])));
        }
        EXPECT_EQ(spacings.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Spans, DateAxisLabels,
                         ::testing::Values(LabelCase{6, 600, 40}, LabelCase{40, 600, 40},
                                           LabelCase{115, 600, 40}, LabelCase{200, 300, 40},
                                           LabelCase{800, 600, 40}, LabelCase{3650, 600, 40},
                                           LabelCase{20000, 900, 40}, LabelCase{115, 2000, 120}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                             return std::to_string(info.param.days) + "DaysOn" +
                                    std::to_string(info.param.right);
                         });

TEST(DateAxis, PicksTheClosestSpacingThatKeepsTheTextsApart)
{
    // 70 days over 358 pixels, the ends 21 in for half a text of 40: about
    // 5.1 pixels a day; a text and a gap of 6 need 46 pixels, 9 days: two
    // weeks, on Mondays.
    const DateAxis axis({day0, day0.addDays(70)}, 0, 400, 40);
    EXPECT_EQ(axis.x(day0), 21);
    const QList<QDate> days = axis.labelDates(6);
    ASSERT_GE(days.size(), 4);
    EXPECT_EQ(days[0].dayOfWeek(), 1);
    EXPECT_EQ(days[0].daysTo(days[1]), 14);
}

// The chart's pixels.
class ChartOnDates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        graph.SetShowLegend(false);
        graph.SetMouseInfo(false);
        graph.resize(500, 240);
        graph.ResizeGraph();
        graph.ClearGraph();
    }
    ChartLayout layout() const { return ComputeLayout(graph.data()); }
    DateAxis axis() const
    {
        QList<QDate> dates;
        for (int p = 1; p <= graph.data().PointCount; ++p)
            dates << graph.pointDate(p);
        return DateAxis(dates, graph.data().PlotLeft,
                        graph.data().PlotLeft + (graph.data().PointCount + 1) * layout().slotWidth,
                        dateWidth());
    }
    // A date's width in the legend font on the 96 dpi picture.
    int dateWidth() const
    {
        return ChartFont(graph.LegendFontSize()).width(QStringLiteral("00/00/00"));
    }
    int valueY(double value) const
    {
        return layout().zeroLineY -
               RoundToInt(value / (long double)graph.data().ScaleStep * layout().divisionHeight);
    }
    QRgb at(int x, int y) const { return graph.picture().pixel(x, y); }
    // The columns of the row in that colour.
    QList<int> columnsIn(int y, QRgb colour) const
    {
        QList<int> columns;
        for (int x = 0; x < graph.picture().width(); ++x)
            if (at(x, y) == colour)
                columns << x;
        return columns;
    }

    TPlotvixGraph graph;
};

TEST_F(ChartOnDates, EachPointStandsAtItsDate)
{
    graph.SetDefaultGraphType(8); // markers only
    const QDate dates[] = {day0, day0.addDays(7), day0.addDays(115)};
    for (int p = 1; p <= 3; ++p) {
        graph.SetValue(1, p, 10);
        graph.setPointDate(p, dates[p - 1]);
    }
    graph.UpdateGraph();
    // The top corners of the diamonds, and nothing else of series 1, in
    // the row MarkerSize above the value.
    const QList<int> tips = columnsIn(valueY(10) - graph.data().MarkerSize, lime);
    ASSERT_EQ(tips.size(), 3);
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(tips[p - 1], axis().x(dates[p - 1])) << p;
    // The gap of 108 days drawn 108/7 times as wide as the week before it.
    EXPECT_NEAR(double(tips[2] - tips[1]) / (tips[1] - tips[0]), 108.0 / 7, 1.0);
}

TEST_F(ChartOnDates, APointWithoutADateLeavesThePointsInTheirSlots)
{
    graph.SetDefaultGraphType(8);
    for (int p = 1; p <= 3; ++p)
        graph.SetValue(1, p, 10);
    graph.setPointDate(1, day0);
    graph.setPointDate(3, day0.addDays(115));
    graph.UpdateGraph();
    const QList<int> tips = columnsIn(valueY(10) - graph.data().MarkerSize, lime);
    const int slot = layout().slotWidth;
    const int left = graph.data().PlotLeft;
    EXPECT_EQ(tips, QList<int>({left + slot, left + 2 * slot, left + 3 * slot}));
}

TEST_F(ChartOnDates, TheAxisWritesItsDatesApartInsteadOfThePointLabels)
{
    graph.SetDefaultGraphType(8);
    const int points = 40;
    for (int p = 1; p <= points; ++p) {
        graph.SetValue(1, p, 10);
        graph.setPointDate(p, day0.addDays(3 * p));
        graph.SetPointLabel(p, QStringLiteral("WWWWWWW"));
    }
    graph.UpdateGraph();
    // The texts of the x axis, in the legend's colour: runs of columns.
    const int top = layout().labelLineY + 1;
    QList<std::pair<int, int>> runs;
    for (int x = 0; x < graph.picture().width(); ++x) {
        bool ink = false;
        for (int y = top; y < top + 10 && y < graph.picture().height(); ++y)
            ink = ink || at(x, y) == qRgb(0, 0, 128);
        if (!ink)
            continue;
        if (!runs.isEmpty() && x - runs.last().second <= 4)
            runs.last().second = x;
        else
            runs.append({x, x});
    }
    ASSERT_GE(runs.size(), 3);
    for (qsizetype i = 1; i < runs.size(); ++i)
        EXPECT_GT(runs[i].first, runs[i - 1].second + 4) << i;
    // The newest date stands centred under its point.
    const int newest = axis().x(day0.addDays(3 * points));
    EXPECT_LE(std::abs((runs.last().first + runs.last().second) / 2 - newest), 1);
    EXPECT_LT(runs.size(), points / 2) << "far fewer dates than points";
}

TEST_F(ChartOnDates, AStepSeriesHoldsItsValueUpToTheNextPoint)
{
    graph.SetDefaultGraphType(3);
    const QDate dates[] = {day0, day0.addDays(30), day0.addDays(60)};
    const double values[] = {10, 15, 15};
    for (int p = 1; p <= 3; ++p) {
        graph.SetValue(1, p, values[p - 1]);
        graph.setPointDate(p, dates[p - 1]);
    }
    graph.setSeriesSteps(1, true);
    graph.UpdateGraph();
    const int x1 = axis().x(dates[0]);
    const int x2 = axis().x(dates[1]);
    const int middle = (x1 + x2) / 2;
    EXPECT_EQ(at(middle, valueY(10)), lime) << "flat at the first value";
    EXPECT_NE(at(middle, valueY(12.5)), lime) << "no slope";
    EXPECT_EQ(at(x2, valueY(12.5)), lime) << "the step at the second point";

    graph.setSeriesSteps(1, false);
    graph.DrawGraph();
    EXPECT_NE(at(middle, valueY(10)), lime);
}

TEST_F(ChartOnDates, TheMouseFindsThePointNearestItsDate)
{
    graph.SetMouseInfo(true);
    graph.SetMouseEdit(false);
    graph.SetDefaultGraphType(8);
    const QDate dates[] = {day0, day0.addDays(7), day0.addDays(115)};
    for (int p = 1; p <= 3; ++p) {
        graph.SetValue(1, p, 10);
        graph.setPointDate(p, dates[p - 1]);
    }
    graph.UpdateGraph();
    const int y = graph.data().PlotTop + graph.data().PlotHeight / 2;
    const struct
    {
        int x;
        int point;
    } cases[] = {{axis().x(dates[1]) + 20, 2},
                 {axis().x(dates[2]) - 60, 3},
                 {(axis().x(dates[0]) + axis().x(dates[1])) / 2 - 2, 1}};
    for (const auto& c : cases) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            sendMouse(graph, type, QPointF(c.x, y));
            if (type == QEvent::MouseButtonPress) {
                EXPECT_EQ(graph.HitPoint(), c.point) << c.x;
            }
        }
    }
}

TEST_F(ChartOnDates, ClearingTheGraphRemovesDatesAndSteps)
{
    graph.setPointDate(4, day0);
    graph.setSeriesSteps(2, true);
    EXPECT_EQ(graph.pointDate(4), day0);
    EXPECT_TRUE(graph.seriesSteps(2));
    graph.ClearGraph();
    EXPECT_FALSE(graph.pointDate(4).isValid());
    EXPECT_FALSE(graph.seriesSteps(2));
    // Out of range, nothing is kept and nothing breaks.
    graph.setPointDate(0, day0);
    graph.setPointDate(101, day0);
    graph.setSeriesSteps(101, true);
    EXPECT_FALSE(graph.pointDate(101).isValid());
    EXPECT_FALSE(graph.seriesSteps(101));
}

} // namespace
