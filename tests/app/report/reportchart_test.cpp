#include "reportchart.h"

#include "colourschemes_fixture.h"
#include "historyreport.h"
#include "historywindow.h"
#include "plotvixgraph.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString target = QStringLiteral("INR entre 2 et 3");
const QString higherTarget = QStringLiteral("INR entre 2,5 et 3,5");
const QRgb inrBlue = qRgb(0, 0, 255);

InrResult result(const QString& date, const QString& inr, const QString& resultTarget = target)
{
    return {date, inr, QStringLiteral("Conseil"), QStringLiteral("idem"), resultTarget, QString()};
}

// The columns of the row in that colour.
QList<int> columnsIn(const QImage& picture, int y, QRgb colour)
{
    QList<int> columns;
    for (int x = 0; x < picture.width(); ++x)
        if ((picture.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
            columns << x;
    return columns;
}

// The topmost row holding the colour, -1 for none.
int topRowOf(const QImage& picture, QRgb colour)
{
    for (int y = 0; y < picture.height(); ++y)
        if (!columnsIn(picture, y, colour).isEmpty())
            return y;
    return -1;
}

TEST(ReportChart, KeepsEveryResultThatTheTableShows)
{
    const OwnColourSchemes colours;
    // Newest first, dates as a hand or a spreadsheet may write them.
    const QList<InrResult> results = {
        result(QStringLiteral("8/10/2026"), QStringLiteral("2,4")),
        result(QStringLiteral(" 01/10/2026 "), QStringLiteral("2,6")),
        result(QStringLiteral("24/9/2026"), QStringLiteral("2,8")),
        result(QStringLiteral("17/09/2026"), QStringLiteral("3,1")),
    };
    EXPECT_EQ(ReportChart(results, target, colours.file()).pointCount(), 4);
    // What the history itself leaves out, the chart leaves out too.
    const QList<InrResult> unreadable = {result(QStringLiteral("?"), QStringLiteral("0")),
                                         result(QStringLiteral("8/10/26"), QStringLiteral("2,4")),
                                         result(QStringLiteral("01/10/2026"), QStringLiteral("?"))};
    EXPECT_EQ(ReportChart(unreadable, target, colours.file()).pointCount(), 0);
}

TEST(ReportChart, ChartsADayOfSeveralResultsAtTheirMeanAsTheFiguresCountIt)
{
    const OwnColourSchemes colours;
    // Newest first; 1,0 and 3,0 on 01/10 make one point of 2,0.
    const QList<InrResult> results = {
        result(QStringLiteral("08/10/2026"), QStringLiteral("2,4")),
        result(QStringLiteral("01/10/2026"), QStringLiteral("1,0")),
        result(QStringLiteral("01/10/2026"), QStringLiteral("3,0")),
    };
    const ReportChart chart(results, target, colours.file());
    EXPECT_EQ(chart.pointCount(), 2);
    EXPECT_EQ(chart.resultCount(), 3);
}

TEST(ReportChart, TheReportSaysNothingIsLeftOut)
{
    const OwnColourSchemes colours;
    HistoryReportContent content;
    content.patientName = QStringLiteral("Jean Test");
    content.target = target;
    content.periodStart = QDate(2026, 6, 16);
    content.periodEnd = QDate(2026, 12, 16);
    content.madeOn = QDate(2026, 12, 16);
    content.results = {result(QStringLiteral("8/10/2026"), QStringLiteral("2,4")),
                       result(QStringLiteral(" 01/10/2026"), QStringLiteral("2,6")),
                       result(QStringLiteral("24/09/2026"), QStringLiteral("2,8")),
                       result(QStringLiteral("17/09/2026"), QStringLiteral("3,1"))};
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("rapport.pdf"));
    ASSERT_TRUE(HistoryReport(content, colours.file()).writePdf(pdf));
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished());
    ASSERT_EQ(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("24/09/2026"))) << "the table is there";
    EXPECT_FALSE(text.contains(QStringLiteral("Le graphique ne montre"))) << text.toStdString();
}

// The report's chart painted at 96 dpi, as on a screen.
QImage paintedChart(const ReportChart& chart)
{
    QImage image(700, 260, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart.paint(painter, QRectF(0, 0, image.width(), image.height()));
    return image;
}

TEST(ReportChart, DrawsALongGapAsLongAsItsDays)
{
    const OwnColourSchemes colours;
    // A week, then 108 days, at the same INR: the diamonds' top corners
    // are the INR's only pixels in the topmost row it reaches.
    const QList<InrResult> results = {result(QStringLiteral("22/10/2026"), QStringLiteral("2,5")),
                                      result(QStringLiteral("06/07/2026"), QStringLiteral("2,5")),
                                      result(QStringLiteral("29/06/2026"), QStringLiteral("2,5"))};
    const QImage image = paintedChart(ReportChart(results, target, colours.file()));
    const QList<int> tips = columnsIn(image, topRowOf(image, inrBlue), inrBlue);
    ASSERT_EQ(tips.size(), 3);
    EXPECT_NEAR(double(tips[2] - tips[1]) / (tips[1] - tips[0]), 108.0 / 7, 1.5);
}

// The history window's chart, fed from a history file.
class HistoryWindowChart : public ::testing::Test
{
protected:
    void writeHistory(const QList<InrResult>& results)
    {
        QFile file(history.fileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Date du pr\xc3\xa9l\xc3\xa8vement;INR;Conseil;Modification de la "
                   "posologie;Cible;Prochain contr\xc3\xb4le\n");
        for (const InrResult& r : results)
            file.write(InrHistory::line(
                {r.sampleDate, r.inr, r.advice, r.doseChange, r.target, r.nextTestDate}));
    }
    std::unique_ptr<HistoryWindow> open()
    {
        auto window =
            std::make_unique<HistoryWindow>(history, patient, QDate(2026, 12, 16), printer,
                                            folder.filePath(QStringLiteral("MERIDAN.INI")));
        window->show();
        // The history is read on a worker thread.
        EXPECT_TRUE(QTest::qWaitFor([&window] { return window->isRead(); }, 10000));
        window->showPeriod(HistoryWindow::WholeHistory);
        return window;
    }

    QTemporaryDir folder;
    QPrinter printer;
    const InrHistory history{folder.filePath(QStringLiteral("tromblo-historique.csv"))};
    const PatientTreatment patient{QStringLiteral("Jean Test"),
                                   QStringLiteral("Fibrillation auriculaire"), target};
};

TEST_F(HistoryWindowChart, EachResultStandsAtItsDate)
{
    writeHistory({result(QStringLiteral("29/06/2026"), QStringLiteral("2,5")),
                  result(QStringLiteral("06/07/2026"), QStringLiteral("2,5")),
                  result(QStringLiteral("22/10/2026"), QStringLiteral("2,5"))});
    const auto window = open();
    const TPlotvixGraph& chart = *window->chart;
    ASSERT_EQ(chart.data().PointCount, 3);
    EXPECT_EQ(chart.pointDate(1), QDate(2026, 6, 29));
    EXPECT_EQ(chart.pointDate(3), QDate(2026, 10, 22));
    const QImage picture = chart.picture();
    const QList<int> tips = columnsIn(picture, topRowOf(picture, inrBlue), inrBlue);
    ASSERT_EQ(tips.size(), 3);
    EXPECT_NEAR(double(tips[2] - tips[1]) / (tips[1] - tips[0]), 108.0 / 7, 1.0);
}

TEST_F(HistoryWindowChart, TheTargetStepsWhereItChanged)
{
    writeHistory({result(QStringLiteral("01/09/2026"), QStringLiteral("2,5")),
                  result(QStringLiteral("01/10/2026"), QStringLiteral("2,5"), higherTarget),
                  result(QStringLiteral("01/11/2026"), QStringLiteral("2,5"), higherTarget)});
    const auto window = open();
    const TPlotvixGraph& chart = *window->chart;
    EXPECT_TRUE(chart.seriesSteps(1));
    EXPECT_TRUE(chart.seriesSteps(3));
    EXPECT_FALSE(chart.seriesSteps(2));
    // The upper bound, red, at 3 up to the second result, then at 3,5: two
    // flat runs, no slope between them.
    const QImage picture = chart.picture();
    const QRgb red = qRgb(255, 0, 0);
    QList<int> redRows;
    for (int y = 0; y < picture.height(); ++y)
        if (columnsIn(picture, y, red).size() > 40)
            redRows << y;
    ASSERT_GE(redRows.size(), 2);
    EXPECT_GT(redRows.last() - redRows.first(), 5) << "the two levels of the bound";
    const int lower = redRows.last();
    const int upper = redRows.first();
    const QList<int> atThree = columnsIn(picture, lower, red);
    const QList<int> atThreeAndAHalf = columnsIn(picture, upper, red);
    // The first level ends where the second begins, at the second result.
    EXPECT_LE(std::abs(atThree.last() - atThreeAndAHalf.first()), 3);
}

TEST_F(HistoryWindowChart, AnInrAboveTheAxisStaysOnTheChart)
{
    writeHistory({result(QStringLiteral("01/09/2026"), QStringLiteral("2,5")),
                  result(QStringLiteral("01/10/2026"), QStringLiteral("6")),
                  result(QStringLiteral("01/11/2026"), QStringLiteral("2,5"))});
    const auto window = open();
    const TPlotvixGraph& chart = *window->chart;
    ASSERT_EQ(chart.data().YLegends[chart.data().YLegendCount + 1], QStringLiteral("5"));
    const QImage picture = chart.picture();
    EXPECT_GE(topRowOf(picture, inrBlue), chart.data().PlotTop - chart.ThickLineWidth() / 2);
    EXPECT_EQ(columnsIn(picture, chart.data().PlotTop, inrBlue).size() > 0, true)
        << "the INR of 6 on the edge";
}

} // namespace
