// When the chart's pixels are painted: a drawing is worked out at once and
// painted when the picture is looked at. Whatever is looked at, and when, the
// chart must show and hold exactly what it would if every drawing were
// painted at once.

#include "errors.h"
#include "mouse_presses.h"
#include "plotvixgraph.h"
#include "printer.h"
#include "qt_printers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPalette>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtNumeric>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace {

using Step = std::function<void(TPlotvixGraph&)>;

// One scenario, run from start to end on two separate charts. A step must therefore give the same
// result each time it is called and keep nothing from the chart it ran on before.
struct Sequence
{
    const char* name;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the scenario's name in
// place of a dump of the object.
void PrintTo(const Sequence& sequence, std::ostream* out)
{
    *out << sequence.name;
}

// TROMBLO_FIXTURES has to be a string literal supplied by the build: it is joined to the rest of
// the path at compile time.
const QString fixtures = QStringLiteral(TROMBLO_FIXTURES "/chart/");

// Takes a TPlotvixGraph& and returns nothing, so it serves as a Step itself and is listed in the
// sequences without being called. ResizeGraph comes last, once the size and the fonts are set.
void placeAsTheWindow(TPlotvixGraph& graph)
{
    graph.resize(281, 113);
    graph.SetDefaultGraphType(7);
    graph.SetDefaultYLegends(5);
    graph.SetLegendWidth(0);
    graph.SetThickLineWidth(2);
    graph.SetAxisLineWidth(2);
    graph.SetHeaderFontSize(8);
    graph.SetLegendFontSize(8);
    graph.SetAxisFontSize(8);
    graph.SetHeaderFontColor(clBlack);
    graph.ResizeGraph();
}

// Resizing the widget does not resize the picture; ResizeGraph does that afterwards. Tests that
// want the two to differ call resize alone.
Step place(int width, int height)
{
    return [=](TPlotvixGraph& graph) {
        graph.resize(width, height);
        graph.ResizeGraph();
    };
}

// The window's feeding: the norms as series 1 and 3, the INR values as series 2.
Step feedAsTheWindow(std::vector<double> inr, bool bars)
{
    // Captures by copy, since the step runs long after the caller's vector is gone. The vector
    // needs at least five values: point p takes inr[p - 1], as points count from 1 and the vector
    // from 0.
    return [=](TPlotvixGraph& graph) {
        graph.ClearGraph();
        for (int p = 1; p <= 5; ++p) {
            graph.SetValue(1, p, 2.0);
            graph.SetValue(2, p, inr[std::size_t(p - 1)]);
            graph.SetValue(3, p, 3.0);
            graph.SetPointLabel(p, QStringLiteral("0%1/12").arg(p));
        }
        graph.SetHeader(QStringLiteral("DUPONT Jeanne"));
        graph.SetShowLegend(false);
        graph.UpdateGraph();
        if (bars)
            graph.ShowBars();
        else
            graph.ShowLines();
    };
}

// Fills the table without drawing; a later step has to draw. The value is offset + 3s + p % 4, so
// series 2 at point 3 gets 9. With an offset of -8.5 the same cell gets 0.5 and series 1 at point
// 1 gets -4.5, which puts both signs in one chart.
Step feed(int seriesCount, int pointCount, double offset = 0)
{
    return [=](TPlotvixGraph& graph) {
        graph.ClearGraph();
        for (int s = 1; s <= seriesCount; ++s)
            for (int p = 1; p <= pointCount; ++p)
                graph.SetValue(s, p, offset + s * 3 + p % 4);
    };
}

Step press(int x, int y)
{
    return [=](TPlotvixGraph& graph) { pressMouse(graph, x, y); };
}

Step release(int x, int y)
{
    return [=](TPlotvixGraph& graph) { releaseMouse(graph, x, y); };
}

// These constants are copied into the sequences below. Objects at namespace scope are initialised
// in the order they are written, so they must stay above that table; otherwise empty functions
// would be copied.
const Step update = [](TPlotvixGraph& graph) { graph.UpdateGraph(); };
const Step draw = [](TPlotvixGraph& graph) { graph.DrawGraph(); };
const Step showBars = [](TPlotvixGraph& graph) { graph.ShowBars(); };
const Step showLines = [](TPlotvixGraph& graph) { graph.ShowLines(); };
const Step print = [](TPlotvixGraph& graph) { graph.PrintGraph(); };

Step graphType(int type)
{
    return [=](TPlotvixGraph& graph) { graph.SetDefaultGraphType(type); };
}

// Most scenarios put several drawings in a row, so that on the chart looked at only at the end a
// drawing is overtaken by the next before its pixels were wanted. What differs is the thing that
// changes in between: the data, the graph type, the size, the legend, the scheme file, a click or
// a print.
const std::vector<Sequence> sequences = {
    {"TheWindowsFeedings",
     {placeAsTheWindow, feedAsTheWindow({2.1, 2.6, 3.4, 1.8, 2.9}, false),
      feedAsTheWindow({2.4, 3.1, 2.8, 1.9, 2.6}, true), feedAsTheWindow({0, 0, 0, 0, 2.2}, false)}},
    {"PercentagesDrawnTwiceRememberTheirOwnScale",
     {place(400, 300), graphType(5), feed(3, 6), update, draw, showBars}},
    {"StackedBarsThenLines", {place(400, 300), graphType(2), feed(4, 8), update, showLines, draw}},
    {"NegativeValuesThenBars",
     {place(400, 300), feed(2, 7, -8.5), update, showBars, feed(2, 7), update}},
    {"EveryChangeRedrawnAtOnce",
     {place(400, 300), feed(3, 5), update,
      [](TPlotvixGraph& graph) { graph.SetAutoUpdateGraph(true); },
      [](TPlotvixGraph& graph) { graph.SetValue(2, 3, 40); },
      [](TPlotvixGraph& graph) { graph.SetHeader(QStringLiteral("Autre titre")); },
      [](TPlotvixGraph& graph) { graph.SetPointLabel(2, QStringLiteral("Long label here")); }}},
    // A drawing clears only the area of its own plot and legend: after the
    // legend is taken away, the old legend box stays right of the cleared area.
    {"ALegendBeyondTheNextClearedArea",
     {place(800, 600), feed(3, 5), update, [](TPlotvixGraph& graph) { graph.SetLegendWidth(0); },
      draw, showBars}},
    // The same right of a plot narrowed by hand: the widget grew, the picture
    // did not, and the plot keeps its width.
    {"APictureWiderThanTheCleared",
     {place(700, 300), feed(3, 5), update,
      [](TPlotvixGraph& graph) {
          // Both settings change before the next update, so the new layout differs from the one
          // whose pixels are still in the picture.
          graph.SetLegendWidth(20);
          graph.SetHeaderFontSize(30);
      },
      update, showLines}},
    {"ClearGraphDrawsNothing",
     {place(400, 300), feed(3, 5), update, showBars, feed(2, 9),
      [](TPlotvixGraph& graph) { graph.SetHeader(QStringLiteral("Pas encore")); }}},
    {"AResizeBetweenTwoDrawings",
     {place(400, 300), feed(3, 5), update, place(300, 200), showLines}},
    {"TheInfoBoxOverTheLastDrawing",
     {place(382, 300), feed(3, 5), update, showLines, press(111, 150)}},
    {"TheInfoBoxRemovedAtTheRelease",
     {place(382, 300), feed(3, 5), update, press(111, 150), release(111, 150), showBars}},
    {"APrintBetweenTwoDrawings", {place(281, 113), feed(3, 5), update, print, showLines}},
    {"ABadColourStopsTheDrawingHalfWay",
     {place(400, 300), feed(3, 5), update,
      [](TPlotvixGraph& graph) { graph.SetIniFileName(fixtures + QStringLiteral("bad.ini")); },
      feed(3, 6), update, showLines}},
    {"TheNextDrawingAfterABadColour",
     {place(400, 300), feed(3, 5),
      [](TPlotvixGraph& graph) { graph.SetIniFileName(fixtures + QStringLiteral("bad.ini")); },
      update,
      [](TPlotvixGraph& graph) { graph.SetIniFileName(fixtures + QStringLiteral("names.ini")); },
      showLines}},
};

// Compares what the charts hold apart from pixels. The checks are EXPECTs, so one run reports each
// field that differs and not just the first.
void expectSameData(const TPlotvixGraph& lookedAtOnce, const TPlotvixGraph& lookedAtEachStep)
{
    const GraphData& a = lookedAtOnce.data();
    const GraphData& b = lookedAtEachStep.data();
    EXPECT_EQ(a.GraphType, b.GraphType);
    EXPECT_EQ(a.Header, b.Header);
    EXPECT_EQ(a.XAxisHeader, b.XAxisHeader);
    EXPECT_EQ(a.PointCount, b.PointCount);
    EXPECT_EQ(a.YLegendCount, b.YLegendCount);
    EXPECT_EQ(a.SeriesCount, b.SeriesCount);
    EXPECT_EQ(a.ScaleStep, b.ScaleStep);
    EXPECT_EQ(a.ZeroOffset, b.ZeroOffset);
    EXPECT_EQ(a.PlotLeft, b.PlotLeft);
    EXPECT_EQ(a.PlotTop, b.PlotTop);
    EXPECT_EQ(a.PlotWidth, b.PlotWidth);
    EXPECT_EQ(a.PlotHeight, b.PlotHeight);
    // Goes through the whole arrays, beyond the counts in use, so texts and averages left over
    // from an earlier, larger chart have to agree too. Index 0 is not compared, as entries count
    // from 1.
    for (int k = 1; k <= MaxYLegends; ++k)
        EXPECT_EQ(a.YLegends[k], b.YLegends[k]) << k;
    for (int p = 1; p <= MaxPoints; ++p) {
        EXPECT_EQ(a.Averages[p], b.Averages[p]) << p;
        EXPECT_EQ(a.PointLabels[p], b.PointLabels[p]) << p;
    }
    EXPECT_EQ(lookedAtOnce.HasNegatives(), lookedAtEachStep.HasNegatives());
    EXPECT_EQ(lookedAtOnce.LegendWidth(), lookedAtEachStep.LegendWidth());
}

// Runs a scenario in two ways and gives the print step a file to write to. The printer outlives
// the test, so what the constructor sets has to be undone.
class ChartPainting : public ::testing::TestWithParam<Sequence>
{
protected:
    ChartPainting()
    {
        Printer().setOutputFormat(QPrinter::PdfFormat);
        Printer().setOutputFileName(folder.filePath(QStringLiteral("chart.pdf")));
    }
    // The body runs before the members are destroyed, so the printer has dropped the path by the
    // time the temporary folder is removed.
    ~ChartPainting() override { Printer().setOutputFileName(QString()); }

    // Runs the steps and returns the errors they raised, one entry per step.
    static QStringList run(TPlotvixGraph& graph, const std::vector<Step>& steps,
                           bool lookAfterEachStep)
    {
        QStringList errors;
        for (const Step& step : steps) {
            // The error is caught step by step, so the steps after a failed drawing still run.
            // That is how the scenarios with a bad colour go on to their next drawing.
            try {
                step(graph);
                // An empty entry marks a step that succeeded. Position n in the list is then
                // always step n, and comparing two lists also compares which step failed.
                errors << QString();
            } catch (const Exception& e) {
                errors << e.message();
            }
            // Also reached after an error, so the part of a drawing done before the failure gets
            // painted at that moment.
            if (lookAfterEachStep)
                graph.picture();
        }
        return errors;
    }

    QTemporaryDir folder;
};

// The chart looked at after each step is the reference, as no drawing of its own waits behind
// another. The other chart must end up the same although its pixels are first asked for at the
// end.
TEST_P(ChartPainting, ShowsAndHoldsWhatEachDrawingPaintedAtOnceWould)
{
    TPlotvixGraph lookedAtOnce;
    TPlotvixGraph lookedAtEachStep;
    const QStringList errors = run(lookedAtOnce, GetParam().steps, false);
    // Equal lists mean that an error comes out of the same call on both charts. One raised only
    // when the picture is looked at would escape from run, since picture() is called outside the
    // try block.
    EXPECT_EQ(errors, run(lookedAtEachStep, GetParam().steps, true));
    // Compared before the first look at lookedAtOnce, so the data must already be right while the
    // drawing is still unpainted.
    expectSameData(lookedAtOnce, lookedAtEachStep);
    EXPECT_EQ(lookedAtOnce.picture(), lookedAtEachStep.picture());

    // The scale each chart remembered for ShowBars and ShowLines.
    run(lookedAtOnce, {showBars}, false);
    run(lookedAtEachStep, {showBars}, true);
    expectSameData(lookedAtOnce, lookedAtEachStep);
    EXPECT_EQ(lookedAtOnce.picture(), lookedAtEachStep.picture());
}

INSTANTIATE_TEST_SUITE_P(Sequences, ChartPainting, ::testing::ValuesIn(sequences),
                         [](const ::testing::TestParamInfo<Sequence>& info) {
                             // GoogleTest builds the test's name from this and accepts only
                             // letters, digits and underscores, each name used once.
                             return std::string(info.param.name);
                         });

// Drawing the data fails on a value without a y or a colour that does not
// read: the call that draws raises the error, and the picture shows what was
// painted up to there.
struct DataFailure
{
    const char* name;
    int graphType;
    // Null leaves the chart without a scheme file of its own.
    const char* schemeFile;
    double value;         // at series 2, point 3
    bool drawnAfterwards; // the value comes after UpdateGraph, drawn at once
};

void PrintTo(const DataFailure& failure, std::ostream* out)
{
    *out << failure.name;
}

class DataFailureTest : public ::testing::TestWithParam<DataFailure>
{
};

// Both charts go through the same failing call, but one is looked at right after it and the other
// only in the final comparison.
TEST_P(DataFailureTest, IsRaisedByTheCallThatDraws)
{
    const DataFailure& c = GetParam();
    TPlotvixGraph lookedAtOnce;
    TPlotvixGraph lookedAtEachStep;
    for (TPlotvixGraph* graph : {&lookedAtOnce, &lookedAtEachStep}) {
        place(400, 300)(*graph);
        graph->SetShowLegend(false);
        graph->SetDefaultGraphType(c.graphType);
        feed(3, 5)(*graph);
        if (c.schemeFile)
            graph->SetIniFileName(fixtures + QString::fromLatin1(c.schemeFile));
        // The value reaches the drawing in two ways. Normally it is set first and UpdateGraph
        // fails on it. With drawnAfterwards the chart is first scaled for the ordinary values, at
        // most 12, and SetValue then redraws by itself, so 1e300 meets a scale that was not
        // computed for it.
        const auto failingCall = [&] {
            if (c.drawnAfterwards) {
                graph->UpdateGraph();
                graph->SetAutoUpdateGraph(true);
            }
            graph->SetValue(2, 3, c.value);
            if (!c.drawnAfterwards)
                graph->UpdateGraph();
        };
        EXPECT_THROW(failingCall(), Exception);
        if (graph == &lookedAtEachStep)
            graph->picture();
    }
    EXPECT_EQ(lookedAtOnce.picture(), lookedAtEachStep.picture());
}

// The two cases with a scheme file use a harmless value, 4, so that the colour text alone makes
// the drawing fail.
INSTANTIATE_TEST_SUITE_P(
    Failures, DataFailureTest,
    ::testing::Values(DataFailure{"NotANumberInLines", 7, nullptr, qQNaN(), false},
                      DataFailure{"NotANumberInBars", 1, nullptr, qQNaN(), false},
                      DataFailure{"BeyondTheScaleInMarkers", 8, nullptr, -1e300, true},
                      DataFailure{"BeyondTheScaleInLines", 3, nullptr, 1e300, true},
                      DataFailure{"BadSeriesColourInLines", 7, "bad.ini", 4, false},
                      DataFailure{"BadSeriesColourInBars", 1, "bad.ini", 4, false}),
    [](const ::testing::TestParamInfo<DataFailure>& info) { return info.param.name; });

// A fed chart whose last drawing is not painted yet, and the picture it shows
// when painted: that of a twin fed alike whose picture is looked at.
class APendingDrawing : public ::testing::Test
{
protected:
    APendingDrawing()
    {
        for (TPlotvixGraph* graph : {&pending, &painted}) {
            placeAsTheWindow(*graph);
            // With editing off and information on, a press on the plot brings up the info box that
            // one of the tests needs.
            graph->SetMouseEdit(false);
            graph->SetMouseInfo(true);
        }
        // Has to be taken before the feeding. QImage shares its pixels until one side writes, so
        // this copy keeps the old picture when the chart paints again.
        shown = painted.picture();
        // From here on pending must not be looked at in the fixture, or there would be no
        // unpainted drawing left to test.
        feedAsTheWindow({2.1, 2.6, 3.4, 1.8, 2.9}, true)(pending);
        feedAsTheWindow({2.1, 2.6, 3.4, 1.8, 2.9}, true)(painted);
        expected = painted.picture();
    }

    TPlotvixGraph pending;
    TPlotvixGraph painted;
    QImage shown; // before the feeding
    QImage expected;
};

// Guards the other tests: were the two pictures equal, a chart that never painted its last drawing
// would pass them as well.
TEST_F(APendingDrawing, DiffersFromThePictureBeforeIt)
{
    EXPECT_NE(expected, shown);
}

TEST_F(APendingDrawing, IsPaintedBeforeTheCopy)
{
    pending.CopyToClipboard();
    // Images of different formats compare as unequal, so the copy is brought to the picture's
    // format first.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              expected);
}

TEST_F(APendingDrawing, IsPaintedBeforeTheWidgetShowsIt)
{
    // grab() renders the widget through its paint event, without calling picture() from the test.
    EXPECT_EQ(pending.grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
}

TEST_F(APendingDrawing, IsPaintedBeforeTheInfoBoxGoesOverIt)
{
    // Reading data() asks for no pixels, so the drawing is still pending when the press arrives.
    const int x = pending.data().PlotLeft + 45;
    press(x, 60)(pending);
    press(x, 60)(painted);
    EXPECT_NE(painted.picture(), expected); // the box is there
    EXPECT_EQ(pending.picture(), painted.picture());
}

TEST_F(APendingDrawing, IsPaintedBeforeThePrintedPage)
{
    QTemporaryDir folder;
    Printer().setOutputFormat(QPrinter::PdfFormat);
    Printer().setOutputFileName(folder.filePath(QStringLiteral("chart.pdf")));
    pending.PrintGraph();
    // Reset before the folder goes out of scope and is deleted, as the printer is shared with
    // other tests.
    Printer().setOutputFileName(QString());
    EXPECT_EQ(pending.picture(), expected);
}

// The widget paints the picture; it hides what lies beneath only where the
// picture covers it.
class ChartWidget : public ::testing::TestWithParam<QSize>
{
};

// The parent gets a colour that shows wherever the chart leaves a pixel unpainted. The widget is
// then resized without ResizeGraph, so it can be smaller or larger than its picture.
TEST_P(ChartWidget, ShowsThePictureOverItsParent)
{
    const QColor parentColor(12, 34, 56);
    QWidget parent;
    parent.resize(500, 300);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, parentColor);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    TPlotvixGraph graph(&parent);
    graph.move(10, 20);
    graph.resize(281, 113);
    graph.ResizeGraph();
    feedAsTheWindow({2.1, 2.6, 3.4, 1.8, 2.9}, false)(graph);
    graph.resize(GetParam());
    const QImage picture = graph.picture();

    const QImage shown = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const bool covered = graph.width() <= picture.width() && graph.height() <= picture.height();
    // The attribute promises Qt that the widget paints all of its area, so Qt leaves out what lies
    // beneath. Over a picture of 281 by 113, a widget of 200 by 80 may promise that; one of 400 by
    // 113 may not, or the strip on the right would not show the parent.
    EXPECT_EQ(graph.testAttribute(Qt::WA_OpaquePaintEvent), covered);
    for (int y = 0; y < graph.height(); ++y) {
        for (int x = 0; x < graph.width(); ++x) {
            const QRgb expected = x < picture.width() && y < picture.height() ? picture.pixel(x, y)
                                                                              : parentColor.rgb();
            // The offset is the chart's position in the parent. The largest size, 450 by 250, ends
            // at 460 by 270 and stays inside the parent's 500 by 300. ASSERT stops at the first
            // wrong pixel instead of reporting thousands.
            ASSERT_EQ(shown.pixel(10 + x, 20 + y), expected) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChartWidget,
                         ::testing::Values(QSize(281, 113), QSize(200, 80), QSize(400, 113),
                                           QSize(281, 200), QSize(450, 250)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return ::testing::PrintToString(info.param);
                         });

} // namespace
