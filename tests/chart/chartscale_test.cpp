#include "chartscale.h"

#include "chartmath.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

namespace {

// One value to set. Cells that a case does not list stay unset and count as 0.
struct Cell
{
    int series;
    int point;
    double value;
};

// The cells and the two defaults go in; the remaining fields are what must come out.
struct ScaleCase
{
    const char* name;
    std::vector<Cell> cells;
    int defaultGraphType;
    int defaultYLegends;
    double scaleStep;
    int zeroOffset;
    int yLegendCount;
    int graphType;
    bool hasNegatives;
    // Only the beginning of the texts; entry 0 here is compared with YLegends[1].
    QStringList firstTexts;
};

void PrintTo(const ScaleCase& c, std::ostream* out)
{
    *out << c.name;
}

class ComputeScaleTest : public ::testing::TestWithParam<ScaleCase>
{
};

TEST_P(ComputeScaleTest, GivesTheStepOffsetDivisionsTypeAndTextsOfTheValueAxis)
{
    const ScaleCase& c = GetParam();
    GraphData data;
    data.YLegendCount = c.defaultYLegends; // as ClearGraph leaves it
    ValueTable values;
    for (const Cell& cell : c.cells)
        values.setValue(cell.series, cell.point, cell.value);

    const bool hasNegatives = ComputeScale(data, values, c.defaultGraphType, c.defaultYLegends);

    EXPECT_EQ(data.ScaleStep, c.scaleStep);
    EXPECT_EQ(data.ZeroOffset, c.zeroOffset);
    EXPECT_EQ(data.YLegendCount, c.yLegendCount);
    EXPECT_EQ(data.GraphType, c.graphType);
    EXPECT_EQ(hasNegatives, c.hasNegatives);
    for (int k = 1; k <= c.firstTexts.size(); ++k)
        EXPECT_EQ(data.YLegends[k], c.firstTexts[k - 1]) << "text " << k;
}

// Two constant series, 2 and 3, around a varying one whose highest value is 3.1. With 5 divisions
// the step is 1.1 x 3.1 / 5 = 0.682, which rounds to 1.
std::vector<Cell> followUp()
{
    const double inr[] = {2.4, 3.1, 2.8, 1.9, 2.6};
    std::vector<Cell> cells;
    for (int p = 1; p <= 5; ++p) {
        cells.push_back({1, p, 2.0});
        cells.push_back({2, p, inr[p - 1]});
        cells.push_back({3, p, 3.0});
    }
    return cells;
}

INSTANTIATE_TEST_SUITE_P(
    ValueTables, ComputeScaleTest,
    ::testing::Values(
        ScaleCase{"AllZero", {}, 7, 5, 1, 0, 1, 7, false, {"0", "1"}},
        ScaleCase{"FollowUp", followUp(), 7, 5, 1, 0, 5, 7, false, {"0", "1", "2", "3", "4", "5"}},
        ScaleCase{"SmallMaximum", {{1, 1, 3.0}, {1, 2, 1.0}}, 1, 20, 1, 0, 3, 1, false, {"0", "1"}},
        ScaleCase{"Negatives",
                  {{1, 1, -5}, {1, 2, 10}},
                  1,
                  20,
                  1,
                  5,
                  20,
                  3,
                  true,
                  {"-5", "-4", "-3", "-2", "-1", "0", "1"}},
        ScaleCase{"NegativeOffsetTiesToEven",
                  {{1, 1, -2.5}, {1, 2, 10}},
                  7,
                  20,
                  1,
                  2,
                  20,
                  3,
                  true,
                  {"-2", "-1", "0"}},
        ScaleCase{"StackedSmall",
                  {{1, 1, 10}, {2, 1, 5}, {3, 1, 2}},
                  2,
                  20,
                  1,
                  0,
                  20,
                  2,
                  false,
                  {"0", "1"}},
        ScaleCase{"StackedScalesBySeries",
                  {{1, 1, 100}, {2, 1, 5}, {3, 1, 2}},
                  2,
                  20,
                  8,
                  0,
                  20,
                  2,
                  false,
                  {"0", "8", "16"}},
        ScaleCase{"StepTiesToEven", {{1, 1, 50}}, 1, 22, 2, 0, 22, 1, false, {"0", "2", "4"}},
        ScaleCase{"Demonstration",
                  {{1, 25, 91.25}, {3, 1, 97}},
                  1,
                  20,
                  5,
                  0,
                  20,
                  1,
                  false,
                  {"0", "5", "10"}}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

// The two counts come from different cells: the highest point from series 3, the highest series
// from point 2.
TEST(ComputeScale, CountsTheHighestPointAndSeriesInUse)
{
    GraphData data;
    data.YLegendCount = 20;
    ValueTable values;
    values.setValue(3, 7, 1.5);
    values.setValue(5, 2, 4.0);
    ComputeScale(data, values, 1, 20);
    EXPECT_EQ(data.PointCount, 7);
    EXPECT_EQ(data.SeriesCount, 5);
}

// Where the values lie in the table changes nothing: the cells never set
// count as 0, and a table with every cell set has no 0 in it.
struct WholeTableCase
{
    const char* name;
    int seriesSet; // series 1 to seriesSet hold the value at every point
    double value;
    int graphType;
    double scaleStep;
    int zeroOffset;
    int seriesCount;
    int pointCount;
};

void PrintTo(const WholeTableCase& c, std::ostream* out)
{
    *out << c.name;
}

class WholeTableTest : public ::testing::TestWithParam<WholeTableCase>
{
};

// Fills whole series, so that the smallest value is either the value itself or the 0 of a series
// left unset. With 10 everywhere the step is 20 / 1.9 / 20 x 100 = 52.6, so 53. One unset series
// lowers the minimum to 0, and 10 / 1.9 / 20 x 99 = 26.05 gives 26.
TEST_P(WholeTableTest, ScalesFromEveryCell)
{
    const WholeTableCase& c = GetParam();
    GraphData data;
    data.YLegendCount = 20;
    ValueTable values;
    for (int s = 1; s <= c.seriesSet; ++s)
        for (int p = 1; p <= MaxPoints; ++p)
            values.setValue(s, p, c.value);
    ComputeScale(data, values, c.graphType, 20);
    EXPECT_EQ(data.ScaleStep, c.scaleStep);
    EXPECT_EQ(data.ZeroOffset, c.zeroOffset);
    EXPECT_EQ(data.SeriesCount, c.seriesCount);
    EXPECT_EQ(data.PointCount, c.pointCount);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, WholeTableTest,
    ::testing::Values(
        // Stacked: round((max + min) / 1.9 / 20 x series), min 10 or 0.
        WholeTableCase{"EveryCellPositive", 100, 10, 2, 53, 0, 100, 100},
        WholeTableCase{"AllButOneSeriesPositive", 99, 10, 2, 26, 0, 99, 100},
        // Negative: round((max - min) x 1.1 / 20), at least 1; offset round(-min / step).
        WholeTableCase{"EveryCellNegative", 100, -30, 1, 1, 30, 100, 100},
        WholeTableCase{"AllButOneSeriesNegative", 99, -30, 1, 2, 15, 99, 100}),
    [](const ::testing::TestParamInfo<WholeTableCase>& info) { return info.param.name; });

// The last series and the last point are set in separate cells, so a search that stops one short
// in either direction shows up.
TEST(ComputeScale, FindsValuesInTheLastSeriesAndAtTheLastPoint)
{
    GraphData data;
    data.YLegendCount = 20;
    ValueTable values;
    values.setValue(100, 3, 50);
    values.setValue(2, 100, 80);
    values.setValue(60, 50, 0); // set to 0: no value
    ComputeScale(data, values, 1, 20);
    EXPECT_EQ(data.SeriesCount, 100);
    EXPECT_EQ(data.PointCount, 100);
    EXPECT_EQ(data.ScaleStep, 4.0); // round(1.1 x 80 / 20)

    values.clear();
    values.setValue(60, 50, 0);
    ComputeScale(data, values, 1, 20);
    EXPECT_EQ(data.SeriesCount, 0);
    EXPECT_EQ(data.PointCount, 0);
}

// ZeroOffset is input as well as output: without negative values it is left as it was, and the
// texts start from it. Here the step is 1, so the first text is (0 - 3) x 1 = -3. A caller reusing
// the object must reset the offset itself.
TEST(ComputeScale, KeepsTheZeroOffsetWithoutNegatives)
{
    GraphData data;
    data.YLegendCount = 20;
    data.ZeroOffset = 3;
    ValueTable values;
    values.setValue(1, 1, 10);
    ComputeScale(data, values, 1, 20);
    EXPECT_EQ(data.ZeroOffset, 3);
    EXPECT_EQ(data.YLegends[1], QStringLiteral("-3"));
}

// With 0 divisions a maximum of 10 divides a number by zero, while an empty table divides zero by
// zero, hence two different errors. The graph type is stored before the division, so it has
// changed even though the call failed.
TEST(ComputeScale, FailsOnZeroDivisionsAfterSettingTheGraphType)
{
    GraphData data;
    data.GraphType = 1;
    ValueTable values;
    values.setValue(1, 1, 10);
    EXPECT_THROW(ComputeScale(data, values, 7, 0), EZeroDivide);
    EXPECT_EQ(data.GraphType, 7);
    EXPECT_EQ(data.ScaleStep, 1.0);
    EXPECT_THROW(ComputeScale(data, ValueTable(), 8, 0), EInvalidOp);
    EXPECT_EQ(data.GraphType, 8);
}

TEST(FillYLegends, WritesAll31TextsFromOffsetAndStep)
{
    GraphData data;
    data.ZeroOffset = 2;
    data.ScaleStep = 2.5;
    // Text k is round((k - 1 - ZeroOffset) x ScaleStep), so text 31 is (30 - 2) x 2.5 = 70.
    // YLegendCount does not limit how many are written.
    FillYLegends(data);
    EXPECT_EQ(data.YLegends[1], QStringLiteral("-5"));
    EXPECT_EQ(data.YLegends[2], QStringLiteral("-2")); // round(-2.5), tie to even
    EXPECT_EQ(data.YLegends[3], QStringLiteral("0"));
    EXPECT_EQ(data.YLegends[4], QStringLiteral("2")); // round(2.5)
    EXPECT_EQ(data.YLegends[5], QStringLiteral("5"));
    EXPECT_EQ(data.YLegends[31], QStringLiteral("70"));
}

TEST(SetDecimalText, WritesTheIntegerOverWhateverTheTextHeld)
{
    struct Case
    {
        const char* before;
        std::int64_t value;
        const char* after;
    };
    // The old texts are shorter than, as long as, or longer than the new ones, so no old character
    // may remain. The smallest 64-bit integer has no positive counterpart, so a conversion that
    // negates first would overflow on it.
    const Case cases[] = {{"", 0, "0"},
                          {"01/12", 1, "1"},
                          {"7", 7, "7"},
                          {"-4", -45, "-45"},
                          {"12", std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
                          {"x", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        QString text = QString::fromLatin1(c.before);
        // Shares its buffer with text until one of them is written to. Writing in place has to
        // detach first, or this copy would change too.
        const QString copy = text;
        SetDecimalText(text, c.value);
        EXPECT_EQ(text, QString::fromLatin1(c.after));
        EXPECT_EQ(copy, QString::fromLatin1(c.before));
    }
}

TEST(ComputeAverages, AveragesOverTheSeriesInUse)
{
    GraphData data;
    data.SeriesCount = 3;
    ValueTable values;
    values.setValue(1, 1, 3);
    values.setValue(2, 1, 6);
    values.setValue(1, 2, -1.5);
    ComputeAverages(data, values);
    // (3 + 6 + 0) / 3: the series without a value at this point still counts in the divisor.
    EXPECT_DOUBLE_EQ(data.Averages[1], 3.0);
    EXPECT_DOUBLE_EQ(data.Averages[2], -0.5);
    EXPECT_DOUBLE_EQ(data.Averages[3], 0.0);

    // With no series the average is 0, not an error from dividing by zero.
    data.SeriesCount = 0;
    ComputeAverages(data, values);
    EXPECT_EQ(data.Averages[1], 0.0);
}

TEST(ComputeAverages, AddsTheSeriesOfEachPointInTheirOrder)
{
    GraphData data;
    data.SeriesCount = 100;
    ValueTable values;
    // In this order the sum keeps the 1; 1e16 + 1 alone would lose it.
    values.setValue(1, 7, 1e16);
    values.setValue(2, 7, -1e16);
    values.setValue(3, 7, 1);
    values.setValue(100, 100, 300);
    ComputeAverages(data, values);
    // 1e16 and -1e16 cancel before the 1 is added, and 1 / 100 series gives 0.01.
    EXPECT_DOUBLE_EQ(data.Averages[7], 0.01);
    EXPECT_EQ(data.Averages[100], 3.0);
    EXPECT_EQ(data.Averages[50], 0.0);
}

} // namespace
