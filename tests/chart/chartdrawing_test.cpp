#include "chartfont.h"
#include "chartlayout.h"
#include "chartmath.h"
#include "plotvixgraph.h"
#include "test_colours.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace PaletteRgb;

int textWidth(int points, const QString& text)
{
    return ChartFont(points).width(text);
}

int textHeight(int points)
{
    return ChartFont(points).height(QStringLiteral("Mg"));
}

class ChartDrawingTest : public ::testing::Test
{
protected:
    // A chart of the given size, emptied, ready to be fed.
    void place(int width, int height, bool legend = false)
    {
        graph.SetShowLegend(legend);
        graph.resize(width, height);
        graph.ResizeGraph();
        graph.ClearGraph();
    }
    const GraphData& data() const { return graph.data(); }
    ChartLayout layout() const { return ComputeLayout(graph.data()); }
    QRgb at(int x, int y) const { return graph.picture().pixel(x, y); }
    int pointX(int point) const { return data().PlotLeft + point * layout().slotWidth; }
    int valueY(double value) const
    {
        return layout().zeroLineY -
               RoundToInt(value / (long double)data().ScaleStep * layout().divisionHeight);
    }
    // The y halfway between the x axis and the division above it, away from the grid.
    int belowFirstDivision() const { return layout().baseLineY - layout().divisionHeight / 2; }
    int count(const QRect& area, QRgb color) const
    {
        return CountPixels(graph.picture(), color, area);
    }

    TPlotvixGraph graph;
};

TEST_F(ChartDrawingTest, ThreeBarsShareASlotOf45)
{
    place(202, 200);
    for (int s = 1; s <= 3; ++s)
        for (int p = 1; p <= 2; ++p)
            graph.SetValue(s, p, 10.0 * s);
    graph.UpdateGraph();
    ASSERT_EQ(data().PlotWidth, 180);
    ASSERT_EQ(layout().slotWidth, 45);

    // Half a slot is round(22.5) = 22; each bar round(45 / 3.5) = 13 wide.
    const int x = pointX(1);
    const int y = belowFirstDivision();
    const std::pair<int, QRgb> expected[] = {{-23, white}, {-22, black}, {-21, lime}, {-11, lime},
                                             {-10, black}, {-9, black},  {-8, blue},  {2, blue},
                                             {3, black},   {4, black},   {5, red},    {15, red},
                                             {16, black},  {17, white}};
    for (const auto& [dx, color] : expected)
        EXPECT_EQ(at(x + dx, y), color) << "x" << dx;
    // Each bar reaches its value: the red one stands three times as high as the lime one.
    EXPECT_EQ(at(x + 10, valueY(30)), black);
    EXPECT_EQ(at(x + 10, valueY(30) + 1), red);
    EXPECT_EQ(at(x + 10, valueY(30) - 1), white);
    EXPECT_EQ(at(x - 16, valueY(10)), black);
    EXPECT_EQ(at(x - 16, valueY(10) - 1), white);
}

TEST_F(ChartDrawingTest, OneBarTakesAboutTenEleventhsOfItsSlot)
{
    place(148, 160);
    graph.SetValue(1, 1, 5);
    graph.UpdateGraph();
    ASSERT_EQ(layout().slotWidth, 40);

    // round(40 / 1.1 = 36.36) = 36 pixels from x - 20.
    const int x = pointX(1);
    const int y = belowFirstDivision();
    EXPECT_EQ(at(x - 21, y), white);
    EXPECT_EQ(at(x - 20, y), black);
    EXPECT_EQ(at(x - 19, y), lime);
    EXPECT_EQ(at(x + 14, y), lime);
    EXPECT_EQ(at(x + 15, y), black);
    EXPECT_EQ(at(x + 16, y), white);
}

TEST_F(ChartDrawingTest, LinesCarryWhiteDiamondsOutlinedInTheSeriesColour)
{
    place(300, 200);
    graph.SetValue(1, 1, 10.5); // values off the grid's rows
    graph.SetValue(1, 2, 10.5);
    graph.SetValue(2, 1, 4.5);
    graph.SetValue(2, 2, 4.5);
    // Type 7 joins the markers with lines; type 8, used in the next test, leaves the lines out.
    graph.SetDefaultGraphType(7);
    graph.UpdateGraph();

    const int x = pointX(1);
    const int y = valueY(10.5);
    EXPECT_EQ(at(x, y), white);
    EXPECT_EQ(at(x - 3, y), lime);
    EXPECT_EQ(at(x + 3, y), lime);
    EXPECT_EQ(at(x, y - 3), lime);
    EXPECT_EQ(at(x, y + 3), lime);
    EXPECT_EQ(at(x - 4, y), white); // 7 pixels across, and no line before point 1

    // Between the points, a line of ThickLineWidth (3) pixels.
    const int middle = (pointX(1) + pointX(2)) / 2;
    EXPECT_EQ(at(middle, y - 1), lime);
    EXPECT_EQ(at(middle, y), lime);
    EXPECT_EQ(at(middle, y + 1), lime);
    EXPECT_NE(at(middle, y - 2), lime);
    EXPECT_NE(at(middle, y + 2), lime);
    EXPECT_EQ(at(middle, valueY(4.5)), blue);
    // The line ends at this point, yet its centre is white: the marker's filling covers the line.
    EXPECT_EQ(at(pointX(2), valueY(4.5)), white);
    EXPECT_EQ(at(pointX(2) + 3, valueY(4.5)), blue);
}

TEST_F(ChartDrawingTest, MarkersAloneDrawNoLine)
{
    place(300, 200);
    graph.SetValue(1, 1, 10.5);
    graph.SetValue(1, 2, 10.5);
    graph.SetDefaultGraphType(8);
    graph.UpdateGraph();
    const int y = valueY(10.5);
    // The two tips that face each other are where a joining line would begin and end. As 10.5 is
    // off the grid's rows, the pixel midway between them has to be plain white.
    EXPECT_EQ(at(pointX(1) + 3, y), lime);
    EXPECT_EQ(at(pointX(2) - 3, y), lime);
    EXPECT_EQ(at((pointX(1) + pointX(2)) / 2, y), white);
}

TEST_F(ChartDrawingTest, AxisTextsStandLeftOfTheAxisAndTheGridStartsAtIt)
{
    place(300, 200);
    graph.SetValue(1, 1, 10.5);
    graph.SetValue(1, 2, 10.5);
    graph.SetDefaultGraphType(8); // markers only, off the row of division 6
    graph.UpdateGraph();

    const int left = data().PlotLeft;
    const int height = textHeight(9);
    const int y = layout().zeroLineY - 5 * layout().divisionHeight; // division 6
    const QString text = data().YLegends[6];
    const int width = textWidth(9, text);
    const QRect textBox(left - 3 - width, y - RoundToInt(height / 2.0L), width, height);
    EXPECT_GT(count(textBox, navy), 5);
    EXPECT_EQ(count(textBox.translated(width, 0), navy), 0);
    EXPECT_EQ(at(left - 3, y), white);

    // The axis line: AxisLineWidth (3) pixels centred on PlotLeft, between
    // the divisions, whose grid lines start on it with their gaps opaque.
    const int between = y + layout().divisionHeight / 2;
    EXPECT_EQ(at(left - 2, between), white);
    EXPECT_EQ(at(left - 1, between), black);
    EXPECT_EQ(at(left + 1, between), black);
    EXPECT_EQ(at(left + 2, between), white);
    // Three dots on, three off from the axis.
    EXPECT_EQ(at(left, y), black);
    EXPECT_EQ(at(left + 2, y), black);
    EXPECT_EQ(at(left + 3, y), white);
    EXPECT_EQ(at(left + 5, y), white);
    EXPECT_EQ(at(left + 6, y), black);
    // The dotted grid line of the division, from the axis to one slot past the last point.
    const int end = data().PlotLeft + 3 * layout().slotWidth;
    const int dots = count(QRect(left + 2, y, end - left - 2, 1), black);
    EXPECT_GT(dots, (end - left) / 4);
    EXPECT_LT(dots, (end - left) * 3 / 4);
    EXPECT_EQ(at(end + 1, y), white);
}

TEST_F(ChartDrawingTest, AtMost30DivisionsAreDrawn)
{
    graph.SetDefaultYLegends(45);
    place(300, 400);
    graph.SetValue(1, 1, 1000);
    graph.UpdateGraph();
    EXPECT_EQ(data().YLegendCount, 30);
    EXPECT_EQ(data().ScaleStep, 24.0); // round(1.1 * 1000 / 45 = 24.4)
    EXPECT_EQ(data().YLegends[31], QStringLiteral("720"));
    // Division 31 lies at PlotTop, where its text stands.
    EXPECT_EQ(layout().zeroLineY - 30 * layout().divisionHeight, data().PlotTop);
    const int width = textWidth(9, QStringLiteral("720"));
    const int height = textHeight(9);
    EXPECT_GT(
        count(QRect(data().PlotLeft - 3 - width, data().PlotTop - height / 2, width, height), navy),
        5);
}

TEST_F(ChartDrawingTest, LabelsOfTenCharactersMoveToThePointLegend)
{
    const struct
    {
        QString label;
        bool legendBox;
    } cases[] = {{QStringLiteral("ABCDEFGHI"), false}, {QStringLiteral("ABCDEFGHIJ"), true}};
    for (const auto& c : cases) {
        place(400, 200, true);
        graph.SetValue(1, 1, 5);
        graph.SetPointLabel(1, c.label);
        graph.UpdateGraph();
        const int right = data().PlotLeft + data().PlotWidth + graph.LegendWidth();
        // The shadow of the box shows as a black band along its right side.
        EXPECT_EQ(at(right + 4, data().PlotTop + 2) == black, c.legendBox) << c.label.size();
        // On the axis the label itself, or just the point's number "1".
        const int labelTop = layout().labelLineY + 1;
        const int farFromPoint = textWidth(7, QStringLiteral("1")) + 2;
        const QRect beside(pointX(1) + farFromPoint, labelTop, 10, textHeight(7));
        EXPECT_EQ(count(beside, navy) > 0, !c.legendBox) << c.label.size();
    }
}

TEST_F(ChartDrawingTest, LegendEntriesShowAsManyCharactersAsTheLegendWidthHolds)
{
    // Digits all have the width of "1", so the entry's length tells the count.
    const int one = textWidth(7, QStringLiteral("1"));
    const int dot = textWidth(7, QStringLiteral("1.")) - one;
    const struct
    {
        int legendWidth;
        // The legend width counted in digits, less 3: a width of 30 digits shows 27. A width of 0
        // would come to -3, and no character is shown.
        int characters;
    } cases[] = {
        {150, RoundToInt(150.0L / one) - 3},
        {30 * one, 27},
        {0, 0},
    };
    for (const auto& c : cases) {
        graph.SetLegendWidth(c.legendWidth);
        place(500, 200, true);
        graph.SetValue(1, 1, 5);
        // Forty digits are more than the 27 expected of the second case, so there the legend width
        // and not the label decides the length.
        graph.SetPointLabel(1, QString(40, QLatin1Char('1')));
        graph.UpdateGraph();
        const int start = data().PlotLeft + data().PlotWidth + 7;
        const int top = data().PlotTop - RoundToInt(textHeight(7) * 1.1L) + 8;
        // Ends up as the rightmost column with text in the first entry's row; if no text is found
        // it stays -1 and the lower bound below fails.
        int last = -1;
        for (int x = start; x < graph.width(); ++x)
            if (count(QRect(x, top, 1, textHeight(7)), navy) > 0)
                last = x;
        const int end = start + one + dot + c.characters * one; // "1." and the characters
        // The ink of a digit need not reach the edge of its cell, so the last column may lie
        // anywhere within the final digit's width. One character more or fewer would move it out
        // of that range.
        EXPECT_LE(last, end) << c.legendWidth;
        EXPECT_GT(last, end - one) << c.legendWidth;
    }
}

TEST_F(ChartDrawingTest, FiftyFivePointsAreLabelledAtEveryTenth)
{
    place(600, 200);
    for (int p = 1; p <= 55; ++p)
        graph.SetValue(1, p, 5);
    graph.UpdateGraph();
    const int top = layout().labelLineY + 1;
    const int height = textHeight(7);
    for (int p : {10, 20, 30, 40, 50})
        EXPECT_GT(count(QRect(pointX(p) - 3, top, 7, height), navy), 0) << p;
    for (int p : {5, 15, 55})
        EXPECT_EQ(count(QRect(pointX(p) - 2, top, 5, height), navy), 0) << p;
}

TEST_F(ChartDrawingTest, WithoutPointsTheAxesSpanOneSlot)
{
    place(300, 200);
    graph.SetDefaultGraphType(7);
    graph.UpdateGraph();
    ASSERT_EQ(data().PointCount, 0);
    const int end = data().PlotLeft + layout().slotWidth;
    EXPECT_EQ(end, data().PlotWidth);
    EXPECT_EQ(at(end - 2, layout().baseLineY), black);
    EXPECT_EQ(at(end + 3, layout().baseLineY), white);
    EXPECT_EQ(count(graph.picture().rect(), lime), 0);
}

TEST_F(ChartDrawingTest, OnePointWithLinesShowsItsMarkerOnly)
{
    place(300, 200);
    graph.SetValue(1, 1, 5);
    graph.SetDefaultGraphType(7);
    graph.UpdateGraph();
    const int y = valueY(5);
    EXPECT_EQ(at(pointX(1) - 3, y), lime);
    EXPECT_EQ(at(pointX(1) + 3, y), lime);
    // The area starts in the first column after the marker's right tip and is as high as the
    // marker, so any line leaving the point would be caught.
    EXPECT_EQ(count(QRect(pointX(1) + 4, y - 3, 30, 7), lime), 0);
}

TEST_F(ChartDrawingTest, ANegativeBarHangsFromTheXAxis)
{
    place(300, 200);
    graph.SetValue(1, 1, -5);
    graph.SetValue(1, 2, 10);
    graph.UpdateGraph();
    EXPECT_EQ(data().GraphType, 3); // negatives are drawn as lines
    graph.ShowBars();
    const int axis = layout().baseLineY;
    EXPECT_EQ(at(pointX(1), axis + 3), lime);
    EXPECT_EQ(at(pointX(1), valueY(-5) - 2), lime);
    EXPECT_EQ(at(pointX(1), valueY(-5) + 1), white);
    EXPECT_NE(at(pointX(1), axis - 3), lime);
    EXPECT_EQ(at(pointX(2), axis - 3), lime);
}

TEST_F(ChartDrawingTest, WithNegativesTheLabelsStandBelowThePlotHeight)
{
    place(300, 400);
    graph.SetValue(1, 1, -5);
    graph.SetValue(1, 2, 10);
    graph.UpdateGraph();
    // PlotHeight + 3 taken as a coordinate, not labelLineY.
    const int height = textHeight(7);
    EXPECT_GT(count(QRect(pointX(1) - 3, data().PlotHeight + 4, 7, height), navy), 0);
    EXPECT_EQ(count(QRect(pointX(1) - 3, layout().labelLineY + 1, 7, height), navy), 0);
}

TEST_F(ChartDrawingTest, PercentagesFillTheColumnWithTheLastSeriesAtAZeroSum)
{
    place(300, 200);
    graph.SetValue(1, 2, 3);
    graph.SetValue(2, 2, 1);
    graph.SetDefaultGraphType(5);
    graph.UpdateGraph();
    ASSERT_EQ(data().PointCount, 2);
    const int top = data().PlotTop;
    const int zero = layout().zeroLineY;
    // Point 1 adds up to 0: the last series from the zero line to PlotTop.
    EXPECT_EQ(at(pointX(1), top + 2), blue);
    EXPECT_EQ(at(pointX(1), zero - 3), blue);
    EXPECT_EQ(at(pointX(1), top - 1), white);
    // Point 2: 75 % lime below, the rest blue up to PlotTop.
    const int share = RoundToInt(75 / 10.0L * layout().divisionHeight);
    EXPECT_EQ(at(pointX(2), zero - share + 2), lime);
    EXPECT_EQ(at(pointX(2), zero - share - 2), blue);
    EXPECT_EQ(at(pointX(2), top + 2), blue);
}

TEST_F(ChartDrawingTest, StackedBarsSitOnEachOther)
{
    place(300, 200);
    graph.SetValue(1, 1, 4);
    graph.SetValue(2, 1, 4);
    graph.SetDefaultGraphType(2);
    graph.UpdateGraph();
    const int height = RoundToInt(4 / (long double)data().ScaleStep * layout().divisionHeight);
    const int zero = layout().zeroLineY;
    EXPECT_EQ(at(pointX(1), zero - height / 2), lime);
    EXPECT_EQ(at(pointX(1), zero - height - height / 2), blue);
    EXPECT_EQ(at(pointX(1), zero - 2 * height - 2), white);
    // A stack fills its slot but for barGap pixels at its right.
    ASSERT_EQ(layout().barGap, 3);
    const int right = pointX(2) - RoundToInt(layout().slotWidth / 2.0L) - layout().barGap;
    const int y = zero - layout().divisionHeight / 2;
    EXPECT_EQ(at(right - 2, y), lime);
    EXPECT_EQ(at(right - 1, y), black);
    EXPECT_EQ(at(right, y), white);
}

TEST_F(ChartDrawingTest, TheAverageLineRunsThroughTheBars)
{
    place(300, 200);
    for (int p = 1; p <= 2; ++p) {
        graph.SetValue(1, p, 10);
        graph.SetValue(2, p, 30);
    }
    graph.SetDefaultGraphType(4);
    graph.UpdateGraph();
    const int x = pointX(1) + layout().slotWidth * 2 / 5; // right of point 1's bars
    const int y = valueY(20);
    EXPECT_EQ(at(x, y - 1), black);
    EXPECT_EQ(at(x, y), black);
    EXPECT_EQ(at(x, y + 1), black);
    EXPECT_EQ(at(x, y + 2), white);
}

TEST_F(ChartDrawingTest, ThePlotStartsBelowTheHeader)
{
    place(300, 200);
    graph.SetHeader(QStringLiteral("Header"));
    graph.UpdateGraph();
    EXPECT_EQ(data().PlotTop, textHeight(16) + 8);
    // The header's text box ends a pixel above the plot's top.
    const int headerTop = data().PlotTop - textHeight(16) - 1;
    EXPECT_GT(count(QRect(0, headerTop, 300, textHeight(16)), navy), 20);
    EXPECT_EQ(count(QRect(0, 0, 300, headerTop), navy), 0);
}

TEST(ChartDrawing, UnknownGraphTypesShowAMessageOverTheFrameAtEveryDrawing)
{
    for (int type : {0, 10, -1}) {
        TPlotvixGraph graph;
        graph.resize(300, 200);
        graph.ResizeGraph();
        graph.ClearGraph();
        graph.SetValue(1, 1, 5);
        graph.SetDefaultGraphType(type);
        CapturedBox box;
        acceptNextMessageBox(box);
        graph.UpdateGraph();
        EXPECT_TRUE(box.seen) << type;
        EXPECT_EQ(box.text, QStringLiteral("DefaultGraphType not supported"));
        const ChartLayout layout = ComputeLayout(graph.data());
        const QImage& picture = graph.picture();
        EXPECT_EQ(picture.pixel(graph.data().PlotLeft, layout.baseLineY - 5), black); // y axis
        for (int x = 0; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y)
                ASSERT_NE(picture.pixel(x, y), lime);

        CapturedBox again;
        acceptNextMessageBox(again);
        graph.ResizeGraph();
        EXPECT_TRUE(again.seen) << type;
    }
}

} // namespace
