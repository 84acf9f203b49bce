#include "chartfont.h"
#include "chartmath.h"
#include "plotvixgraph.h"
#include "test_colours.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace PaletteRgb;

class PieChartTest : public ::testing::Test
{
protected:
    PieChartTest()
    {
        graph.resize(500, 400);
        graph.ResizeGraph();
        graph.ClearGraph();
        graph.SetDefaultGraphType(6);
    }
    // The pie's square: the plot's height, centred across the plot's width.
    int diameter() const { return std::min(data().PlotHeight, data().PlotWidth); }
    int left() const
    {
        const int offset = data().PlotHeight > data().PlotWidth
                               ? 0
                               : RoundToInt((data().PlotWidth - data().PlotHeight) / 2.0L);
        return data().PlotLeft + offset;
    }
    // The colour at an angle (degrees counter-clockwise from three o'clock),
    // half way out from the centre.
    QRgb atAngle(double degrees) const
    {
        const int centre = RoundToInt((diameter() - 1.01L) / 2);
        const double radians = degrees * M_PI / 180;
        const int x = left() + centre + int(std::lround(centre / 2.0 * std::cos(radians)));
        const int y = data().PlotTop + centre - int(std::lround(centre / 2.0 * std::sin(radians)));
        return graph.picture().pixel(x, y);
    }
    const GraphData& data() const { return graph.data(); }

    TPlotvixGraph graph;
};

TEST_F(PieChartTest, EachPointHasItsShareCounterClockwiseFromTwelve)
{
    graph.SetValue(1, 1, 1);
    graph.SetValue(1, 2, 1);
    graph.SetValue(1, 3, 2);
    graph.UpdateGraph();
    // Point 1 from twelve to nine o'clock, point 2 from nine to six, point 3 the right half.
    EXPECT_EQ(atAngle(135), lime);
    EXPECT_EQ(atAngle(100), lime);
    EXPECT_EQ(atAngle(170), lime);
    EXPECT_EQ(atAngle(225), blue);
    EXPECT_EQ(atAngle(190), blue);
    EXPECT_EQ(atAngle(260), blue);
    EXPECT_EQ(atAngle(45), red);
    EXPECT_EQ(atAngle(-45), red);
    EXPECT_EQ(atAngle(-80), red);
    EXPECT_EQ(atAngle(80), red);
}

TEST_F(PieChartTest, TheShadowLiesTwoPixelsRightAndBelow)
{
    graph.SetValue(1, 1, 1);
    graph.UpdateGraph();
    const int centre = RoundToInt((diameter() - 1.01L) / 2);
    const QImage& picture = graph.picture();
    const int right = left() + diameter(); // just beyond the pie's square
    EXPECT_EQ(picture.pixel(right, data().PlotTop + 2 + centre), black);
    EXPECT_NE(picture.pixel(right + 2, data().PlotTop + 2 + centre), black);
    EXPECT_EQ(atAngle(200), lime); // one point: the whole disc
}

TEST_F(PieChartTest, ThePieCoversEveryPixelOfItsSquare)
{
    graph.SetValue(1, 1, 1);
    graph.UpdateGraph();
    const QImage& picture = graph.picture();
    const int top = data().PlotTop;
    const int middle = top + RoundToInt((diameter() - 1.01L) / 2);
    // The outline on the square's first and last columns and its first row,
    // the disc's colour just inside; the shadow lies right of and below it.
    EXPECT_EQ(picture.pixel(left() - 1, middle), white);
    EXPECT_EQ(picture.pixel(left(), middle), black);
    EXPECT_EQ(picture.pixel(left() + 1, middle), lime);
    EXPECT_EQ(picture.pixel(left() + diameter() - 2, middle), lime);
    EXPECT_EQ(picture.pixel(left() + diameter() - 1, middle), black);
    EXPECT_EQ(picture.pixel(left() + diameter() / 2 - 5, top - 1), white);
    EXPECT_EQ(picture.pixel(left() + diameter() / 2 - 5, top), black);
    EXPECT_EQ(picture.pixel(left() + diameter() / 2 - 5, top + 1), lime);
}

TEST_F(PieChartTest, AtAZeroSumOnlyTheShadowIsDrawn)
{
    graph.SetValue(2, 1, 5); // a value, but none in series 1
    graph.UpdateGraph();
    EXPECT_EQ(atAngle(45), black);
    EXPECT_EQ(atAngle(200), black);
}

TEST_F(PieChartTest, TheLegendListsThePointLabelsInTheirColours)
{
    ChartFont axis(9);
    ChartFont legend(7);
    const int characters = RoundToInt(150.0L / axis.width(QStringLiteral("1"))) - 4;
    graph.SetValue(1, 1, 1);
    graph.SetValue(1, 2, 3);
    graph.SetPointLabel(1, QString(40, QLatin1Char('1')));
    graph.UpdateGraph();

    const QImage& picture = graph.picture();
    const int right = data().PlotLeft + data().PlotWidth;
    const int line = RoundToInt(legend.height(QString()) * 1.2L);
    EXPECT_EQ(picture.pixel(right + 9, data().PlotTop + line + 11), lime);
    EXPECT_EQ(picture.pixel(right + 9, data().PlotTop + 2 * line + 11), blue);

    // The label alone, cut to round(LegendWidth / w("1")) - 4 characters.
    const int start = right + 7 + legend.width(QStringLiteral("12"));
    const int top = data().PlotTop + line + 8;
    int last = -1;
    const int outline = right + 3 + graph.LegendWidth() - 1; // the box's right side
    for (int x = start; x < outline; ++x)
        for (int y = top; y < top + legend.height(QString()); ++y)
            if (picture.pixel(x, y) == black)
                last = std::max(last, x);
    const int one = legend.width(QStringLiteral("1"));
    EXPECT_LE(last, start + characters * one);
    EXPECT_GT(last, start + (characters - 1) * one);
}

} // namespace
