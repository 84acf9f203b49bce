#include "window_fixture.h"

#include "chartlayout.h"
#include "errors.h"
#include "plotvixgraph.h"
#include "printer.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

class ChartFeeding : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writePatientFile(patientFileWith({"2,1", "2,6", "3,4", "1,8", "2,9"}));
        openWindow();
        window->reload();
    }
    TPlotvixGraph& chart() const { return *chartWidget(); }
};

TEST_F(ChartFeeding, TheFiveValuesStandBetweenTheTwoNormsWithTheirDatesAndTheName)
{
    const double values[] = {2.1, 2.6, 3.4, 1.8, 2.9};
    for (int p = 1; p <= 5; ++p) {
        EXPECT_EQ(chart().value(1, p), 2.0);
        EXPECT_EQ(chart().value(2, p), values[p - 1]);
        EXPECT_EQ(chart().value(3, p), 3.0);
        EXPECT_EQ(chart().data().PointLabels[p], QStringLiteral("0%1/12").arg(p));
    }
    EXPECT_EQ(chart().data().PointCount, 5);
    EXPECT_EQ(chart().data().SeriesCount, 3);
    EXPECT_EQ(chart().data().Header, QStringLiteral("Jean Test"));
    EXPECT_FALSE(chart().ShowLegend());
    EXPECT_EQ(chart().data().GraphType, 7) << "lines when no style is checked";
    EXPECT_EQ(chart().size(), QSize(281, 113));
}

TEST_F(ChartFeeding, TheHigherTargetMovesTheNormsAndEmptyRowsShowNoLabel)
{
    changeFollowUp([](FollowUp& followUp) {
        followUp.target = QStringLiteral("INR entre 2,5 et 3,5 voire 4");
        followUp.patientName = QString(80, QLatin1Char('n'));
    });
    window->clearRow(2);
    window->updateChart();
    EXPECT_EQ(chart().value(1, 4), 2.5);
    EXPECT_EQ(chart().value(3, 4), 3.5);
    EXPECT_EQ(chart().value(2, 2), 0.0);
    EXPECT_EQ(chart().data().PointLabels[2], QString());
    EXPECT_EQ(chart().data().Header, QString(70, QLatin1Char('n')));
}

TEST_F(ChartFeeding, TheCheckMarksChooseBarsOrLines)
{
    struct Case
    {
        bool bars, lines;
        int graphType;
    };
    for (const Case& c :
         {Case{true, false, 1}, Case{false, true, 7}, Case{true, true, 1}, Case{false, false, 7}}) {
        barChartAction()->setChecked(c.bars);
        lineChartAction()->setChecked(c.lines);
        window->updateChart();
        EXPECT_EQ(chart().data().GraphType, c.graphType) << c.bars << c.lines;
    }
    barChartAction()->trigger();
    EXPECT_EQ(chart().data().GraphType, 1);
    EXPECT_TRUE(barChartAction()->isChecked());
    EXPECT_FALSE(lineChartAction()->isChecked());
    lineChartAction()->trigger();
    EXPECT_EQ(chart().data().GraphType, 7);
    EXPECT_FALSE(barChartAction()->isChecked());
    EXPECT_TRUE(lineChartAction()->isChecked());
}

TEST_F(ChartFeeding, ACellThatIsNoNumberStopsTheFeedingAndLeavesThePictureAsItWas)
{
    const QImage before = chart().picture();
    setCell(3, 2, QStringLiteral("abc"));
    try {
        window->updateChart();
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("'abc' n'est pas une valeur en virgule flottante correcte"));
    }
    EXPECT_EQ(chart().picture(), before);
    EXPECT_EQ(chart().value(2, 2), 2.6) << "values given before the failure stay";
    EXPECT_EQ(chart().value(3, 1), 0.0) << "the upper norm was not reached";
}

TEST_F(ChartFeeding, TheChartIsCopiedFromTheToolbarAndTheMenu)
{
    QGuiApplication::clipboard()->clear();
    copyChartAction()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              chart().picture().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(editMenu()->actions().contains(copyChartAction()));
}

TEST_F(ChartFeeding, PrintingGoesThroughThePrintDialog)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graphique.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);

    whenModalOpens([](QWidget* dialog) { static_cast<QPrintDialog*>(dialog)->reject(); });
    printChartAction()->trigger();
    EXPECT_FALSE(QFile::exists(pdf)) << "a cancelled dialog prints nothing";

    whenModalOpens([](QWidget* dialog) { static_cast<QPrintDialog*>(dialog)->accept(); });
    printChartAction()->trigger();
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(5) == "%PDF-");
    EXPECT_EQ(printer.docName(), QStringLiteral("Tromblo - Jean Test")) << "the job's name";
    printer.setOutputFileName(QString());
}

TEST_F(ChartFeeding, ThePrinterIsAskedForOnlyWhenThePatientPrints)
{
    EXPECT_EQ(printerAsked, 0) << "making and showing the window make no printer";
    whenModalOpens([](QWidget* dialog) { static_cast<QPrintDialog*>(dialog)->reject(); });
    printChartAction()->trigger();
    EXPECT_EQ(printerAsked, 1);
}

// The rows of the chart's picture in the INR's colour, top first.
QList<int> rowsInBlue(const QImage& picture, int fromX, int toX)
{
    QList<int> rows;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = fromX; x <= toX; ++x)
            if (picture.pixel(x, y) == qRgb(0, 0, 255)) {
                rows << y;
                break;
            }
    return rows;
}

TEST_F(ChartFeeding, AnInrAboveTheAxisStandsMarkedOnItsEdge)
{
    setCell(4, 2, QStringLiteral("6"));
    window->resizeChart();
    for (const bool bars : {false, true}) {
        barChartAction()->setChecked(bars);
        window->updateChart();
        const GraphData& data = chart().data();
        ASSERT_EQ(data.YLegends[data.YLegendCount + 1], QStringLiteral("5")) << bars;
        const QList<int> rows = rowsInBlue(chart().picture(), 0, chart().width() - 1);
        ASSERT_FALSE(rows.isEmpty()) << bars;
        // A line two pixels wide on the edge reaches one pixel above it.
        EXPECT_GE(rows.first(), data.PlotTop - 1) << bars;
        EXPECT_LE(rows.first(), data.PlotTop + 1) << bars << " the INR of 6 shows";
    }
}

TEST_F(ChartFeeding, EmptyRowsAreNoInrOfZero)
{
    window->clearRow(1);
    window->clearRow(2);
    window->resizeChart();
    for (const bool bars : {false, true}) {
        barChartAction()->setChecked(bars);
        window->updateChart();
        EXPECT_EQ(chart().data().PointCount, 5) << "five slots all the same";
        const int slot = ComputeLayout(chart().data()).slotWidth;
        const int left = chart().data().PlotLeft;
        // Nothing of the INR about the two empty rows' points.
        EXPECT_TRUE(
            rowsInBlue(chart().picture(), left + slot / 2, left + 2 * slot + slot / 3).isEmpty())
            << bars;
        EXPECT_FALSE(
            rowsInBlue(chart().picture(), left + 3 * slot - 3, left + 3 * slot + 3).isEmpty())
            << bars;
    }
}

TEST_F(ChartFeeding, AResizeFitsTheChartToItsControl)
{
    window->resizeChart();
    EXPECT_EQ(chart().picture().size(), QSize(281, 113));
    EXPECT_EQ(chart().data().PlotWidth, 258);
}

} // namespace
