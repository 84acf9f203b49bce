#include "chartfont.h"
#include "chartmath.h"
#include "mouse_presses.h"
#include "plotvixgraph.h"
#include "test_colours.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace PaletteRgb;

// Widths and heights in the axis font, in which the box is written.
struct AxisFont
{
    int width(const QString& text) { return font.width(text); }
    int line() { return RoundToInt(1.07L * font.height(QString())); }
    ChartFont font{9};
};

// The plot of these tests: PlotLeft 45, PlotWidth 360, five points.
class MouseTest : public ::testing::Test
{
protected:
    MouseTest()
    {
        // Without the legend, 382 - 22.5 = 359.5 rounds to a PlotWidth of 360. The legend must be
        // off before ResizeGraph, which takes its width from the plot.
        graph.resize(382, 300);
        graph.SetShowLegend(false);
        graph.SetMouseEdit(false);
        graph.ResizeGraph();
        feed(3);
    }
    void feed(int seriesCount)
    {
        graph.ClearGraph();
        for (int s = 1; s <= seriesCount; ++s)
            for (int p = 1; p <= 5; ++p)
                graph.SetValue(s, p, s + p / 10.0);
        graph.SetPointLabel(2, QStringLiteral("Deuxième point"));
        graph.UpdateGraph();
    }
    int middleY() const { return graph.data().PlotTop + graph.data().PlotHeight / 2; }
    QRgb at(int x, int y) const { return graph.picture().pixel(x, y); }

    TPlotvixGraph graph;
};

TEST_F(MouseTest, FindsThePointAndTheSeriesUnderTheMouse)
{
    ASSERT_EQ(graph.data().PlotLeft, 45);
    ASSERT_EQ(graph.data().PlotWidth, 360);
    const struct
    {
        int seriesCount;
        int x;
        Qt::MouseButton button;
        int point;
        int series;
    } cases[] = {
        {3, 150, Qt::LeftButton, 2, 2},  // slot 52, offset 27, bar 15: round(2.3)
        {3, 150, Qt::RightButton, 2, 2}, // every button alike
        {3, 173, Qt::LeftButton, 2, 0},  // round(3.83) = 4 is beyond the series: all of them
        {1, 150, Qt::LeftButton, 2, 1},  // bar 47: round(0.67)
        {1, 133, Qt::LeftButton, 2, 0},  // offset 10: round(0.31), the summary
        {3, 60, Qt::LeftButton, 0, 3},   // before half a slot from point 1: no point
        {3, 390, Qt::LeftButton, 0, 1},  // point 7, beyond the five points: no point
    };
    for (const auto& c : cases) {
        feed(c.seriesCount);
        pressMouse(graph, c.x, middleY(), c.button);
        EXPECT_EQ(graph.HitPoint(), c.point) << c.x;
        EXPECT_EQ(graph.HitSeries(), c.series) << c.x;
        releaseMouse(graph, c.x, middleY());
    }
}

TEST_F(MouseTest, LinesAndMarkersKeepTheSeriesOfTheLastPress)
{
    pressMouse(graph, 150, middleY());
    releaseMouse(graph, 150, middleY());
    ASSERT_EQ(graph.HitSeries(), 2);
    graph.ShowLines();
    pressMouse(graph, 173, middleY());
    releaseMouse(graph, 173, middleY());
    EXPECT_EQ(graph.HitPoint(), 2);
    EXPECT_EQ(graph.HitSeries(), 2);
    graph.SetDefaultGraphType(3);
    graph.UpdateGraph();
    pressMouse(graph, 150, middleY());
    releaseMouse(graph, 150, middleY());
    EXPECT_EQ(graph.HitSeries(), 0);
}

// The information box, in a scheme whose box colour (-2) is yellow.
class InfoBoxTest : public MouseTest
{
protected:
    InfoBoxTest()
    {
        QFile file(folder.filePath(QStringLiteral("MERIDAN.INI")));
        file.open(QIODevice::WriteOnly);
        file.write("[Scheme1]\r\n-2=clYellow\r\n");
        file.close();
        graph.SetIniFileName(file.fileName());
        graph.DrawGraph();
    }
    // Checks the outline, the fill, the shadow and some text of a box drawn
    // over the chart as it was.
    void expectBox(const QImage& chart, int x, int y, int width, int height, QRgb fill)
    {
        // The box covers x to x + width - 1 and y to y + height - 1; its shadow has the same size,
        // 3 pixels right and down. So the column right of the box is still chart near the top, and
        // the shadow ends at x + width + 2.
        EXPECT_EQ(at(x, y), black);
        EXPECT_EQ(at(x + width - 1, y + height - 1), black);
        EXPECT_EQ(at(x + width - 2, y + 1), fill);
        EXPECT_EQ(at(x + 1, y + height - 2), fill);
        EXPECT_EQ(at(x + width, y + 1), chart.pixel(x + width, y + 1)); // above the shadow
        EXPECT_EQ(at(x + width + 2, y + height + 2), black);            // the shadow's corner
        EXPECT_EQ(at(x + width + 3, y + height + 2), chart.pixel(x + width + 3, y + height + 2));
        int text = 0;
        for (int j = y + 1; j < y + height - 1; ++j)
            for (int i = x + 1; i < x + width - 1; ++i)
                text += at(i, j) == navy;
        EXPECT_GT(text, 10);
    }

    QTemporaryDir folder;
    AxisFont font;
};

TEST_F(InfoBoxTest, ShowsOneSeriesAtOnePoint)
{
    const QImage before = graph.picture();
    const int y = middleY();
    pressMouse(graph, 150, y);
    const int width =
        std::max({font.width(QStringLiteral("No values here!")),
                  font.width(QStringLiteral("Deuxième point")), font.width(QString())}) +
        25;
    expectBox(before, 150, y, width, 3 * font.line() + 4, yellow);
    releaseMouse(graph, 150, y);
    EXPECT_EQ(graph.picture(), before); // the release draws the chart again
}

TEST_F(InfoBoxTest, ShowsEverySeriesForTheSummary)
{
    const QImage before = graph.picture();
    const int y = middleY() - 60;
    pressMouse(graph, 173, y);
    ASSERT_EQ(graph.HitSeries(), 0);
    const int width = std::max(font.width(QStringLiteral("No values here!")),
                               font.width(QStringLiteral("Deuxième point"))) +
                      25;
    expectBox(before, 173, y, width, 5 * font.line() + 4, yellow);
}

TEST_F(InfoBoxTest, SaysWhenNoPointLiesThere)
{
    const QImage before = graph.picture();
    const int y = middleY();
    pressMouse(graph, 60, y);
    const int width = font.width(QStringLiteral("No values here!")) + 5;
    expectBox(before, 60, y, width, font.line(), qRgb(255, 255, 255));
}

TEST_F(MouseTest, ShowsNothingOnPiesHorizontalBarsOrOutsideThePlot)
{
    const int top = graph.data().PlotTop;
    const int bottom = top + graph.data().PlotHeight;
    const QImage before = graph.picture();
    for (const QPoint& at :
         {QPoint(150, top), QPoint(150, bottom), QPoint(45, middleY()), QPoint(30, middleY())}) {
        pressMouse(graph, at.x(), at.y());
        EXPECT_EQ(graph.picture(), before) << at.x() << "," << at.y();
        releaseMouse(graph, at.x(), at.y());
    }
    for (int type : {6, 9}) {
        graph.SetDefaultGraphType(type);
        graph.UpdateGraph();
        const QImage chart = graph.picture();
        pressMouse(graph, 150, middleY());
        EXPECT_EQ(graph.picture(), chart) << type;
        releaseMouse(graph, 150, middleY());
    }
}

TEST_F(MouseTest, IgnoresPressesWhereTheSlotOrTheBarHasNoWidth)
{
    // Six series in slots of 3 pixels: bars of round(3 / 6.5) = 0.
    graph.ClearGraph();
    for (int s = 1; s <= 6; ++s)
        graph.SetValue(s, 100, 1);
    graph.UpdateGraph();
    QImage before = graph.picture();
    pressMouse(graph, 200, middleY());
    EXPECT_EQ(graph.picture(), before);
    EXPECT_EQ(graph.HitPoint(), 0);
    releaseMouse(graph, 200, middleY());

    // A plot narrower than its left margin: the slot is negative.
    graph.resize(30, 300);
    graph.ResizeGraph();
    ASSERT_EQ(graph.data().PlotWidth, 10);
    before = graph.picture();
    pressMouse(graph, 48, middleY());
    EXPECT_EQ(graph.picture(), before);
    releaseMouse(graph, 48, middleY());
}

TEST_F(MouseTest, WithoutMouseInfoOrEditAPressChangesNothing)
{
    graph.SetMouseInfo(false);
    const QImage before = graph.picture();
    pressMouse(graph, 150, middleY());
    pressMouse(graph, 150, 2);
    EXPECT_EQ(graph.picture(), before);
    EXPECT_EQ(graph.HitPoint(), 0);
}

TEST_F(MouseTest, DraggingThePlotsRightEdgeMovesTheLegendBoundary)
{
    const int edge = graph.data().PlotLeft + graph.data().PlotWidth;
    pressMouse(graph, edge - 2, middleY());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
    releaseMouse(graph, edge + 28, middleY());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(graph.data().PlotWidth, 390);
    EXPECT_EQ(graph.LegendWidth(), 120);

    // Neither a plot below 10 pixels nor a negative legend.
    pressMouse(graph, 45 + 390 - 2, middleY());
    releaseMouse(graph, 45 + 390 + 498, middleY());
    EXPECT_EQ(graph.data().PlotWidth, 510);
    EXPECT_EQ(graph.LegendWidth(), 0);
    pressMouse(graph, 45 + 510 - 1, middleY());
    releaseMouse(graph, 0, middleY());
    EXPECT_EQ(graph.data().PlotWidth, 10);
    EXPECT_EQ(graph.LegendWidth(), 500);
}

TEST_F(MouseTest, EveryReleaseRestoresTheDefaultCursor)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    releaseMouse(graph, 10, 10);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The answer typed into the next input box, and what the box showed.
struct InputBoxAnswer
{
    QString caption;
    QString prompt;
    QString shown;
    bool seen = false;
    std::unique_ptr<ModalAnswer> watch;
};

void answerNextInputBox(InputBoxAnswer& box, const QString& answer, bool accept = true)
{
    box.watch = std::make_unique<ModalAnswer>([&box, answer, accept](QWidget* widget) {
        auto* dialog = qobject_cast<QInputDialog*>(widget);
        box.seen = true;
        box.caption = widget->windowTitle();
        if (!dialog) {
            widget->close();
            return;
        }
        box.prompt = dialog->labelText();
        box.shown = dialog->textValue();
        dialog->setTextValue(answer);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}

TEST_F(MouseTest, APressAboveThePlotEditsTheHeader)
{
    graph.SetMouseEdit(true);
    graph.SetMouseInfo(false);
    graph.SetHeader(QStringLiteral("DUPONT Jean"));
    InputBoxAnswer box;
    answerNextInputBox(box, QString(80, QLatin1Char('x')));
    const QImage before = graph.picture();
    pressMouse(graph, 150, 2, Qt::RightButton);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.caption, QStringLiteral("PlotvixGraph"));
    EXPECT_EQ(box.prompt, QStringLiteral("DUPONT Jean->"));
    EXPECT_EQ(box.shown, QStringLiteral("DUPONT Jean"));
    EXPECT_EQ(graph.data().Header, QString(70, QLatin1Char('x')));
    EXPECT_NE(graph.picture(), before);
}

TEST_F(MouseTest, CancelKeepsTheCaptionButDrawsAgain)
{
    graph.SetMouseEdit(true);
    graph.SetMouseInfo(false);
    const int below = graph.data().PlotTop + graph.data().PlotHeight + 1;
    InputBoxAnswer box;
    answerNextInputBox(box, QStringLiteral("Dates"));
    pressMouse(graph, 150, below);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.prompt, QStringLiteral("->"));
    EXPECT_EQ(graph.data().XAxisHeader, QStringLiteral("Dates"));

    InputBoxAnswer cancelled;
    answerNextInputBox(cancelled, QStringLiteral("Autre"), false);
    pressMouse(graph, 150, below);
    ASSERT_TRUE(cancelled.seen);
    EXPECT_EQ(cancelled.prompt, QStringLiteral("Dates->"));
    EXPECT_EQ(graph.data().XAxisHeader, QStringLiteral("Dates"));
}

TEST_F(MouseTest, APressOnThePlotsEdgesEditsNothing)
{
    graph.SetMouseEdit(true);
    InputBoxAnswer box;
    const ModalAnswer watch([&box](QWidget* widget) {
        box.seen = true;
        widget->close();
    });
    const QImage before = graph.picture();
    pressMouse(graph, 150, graph.data().PlotTop);
    releaseMouse(graph, 150, graph.data().PlotTop);
    pressMouse(graph, 150, graph.data().PlotTop + graph.data().PlotHeight);
    releaseMouse(graph, 150, graph.data().PlotTop + graph.data().PlotHeight);
    EXPECT_FALSE(box.seen);
    EXPECT_EQ(graph.picture(), before);
}

} // namespace
