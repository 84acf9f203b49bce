/*
 * Checks how a chart is laid out on a page, printed to PDF, drawn on a given image and copied to
 * the clipboard. The fixture points the shared printer at a PDF in a temporary folder and fills a
 * small chart. A test then prints it, has pdftoppm turn the page back into an image, and counts or
 * bounds the pixels of pure colours. Around these calls, tests note the plot's measures and the
 * screen picture and compare them afterwards, because printing must leave the chart on the screen
 * as it was, even when it fails.
 */
#include "chartlayout.h"
#include "errors.h"
#include "plotvixgraph.h"
#include "printer.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString fixtures = QStringLiteral(TROMBLO_FIXTURES "/chart/");

PagePlot plotOf(const TPlotvixGraph& graph)
{
    const GraphData& data = graph.data();
    return {data.PlotLeft, data.PlotTop, data.PlotWidth, data.PlotHeight, graph.LegendWidth()};
}

// Non-fatal checks, so one run reports each measure that differs instead of stopping at the first.
void expectSamePlot(const PagePlot& a, const PagePlot& b)
{
    EXPECT_EQ(a.PlotLeft, b.PlotLeft);
    EXPECT_EQ(a.PlotTop, b.PlotTop);
    EXPECT_EQ(a.PlotWidth, b.PlotWidth);
    EXPECT_EQ(a.PlotHeight, b.PlotHeight);
    EXPECT_EQ(a.LegendWidth, b.LegendWidth);
}

TEST(ComputePagePlot, GivesTheLegendItsShareOfThePage)
{
    // The legend gets 150 parts of 150 + 360: 4800 × 150 / 510 = 1411.76. The left margin is 8 %
    // of 4800 and the top one 10 % of 6600. The 3105.6 equals 4800 - 1.2 × 1412.
    const PagePlot page = ComputePagePlot(4800, 6600, 150, 360);
    EXPECT_EQ(page.LegendWidth, 1412); // round(1411.76)
    EXPECT_EQ(page.PlotLeft, 384);
    EXPECT_EQ(page.PlotTop, 660);
    EXPECT_EQ(page.PlotWidth, 2722);  // round(3105.6) - 384
    EXPECT_EQ(page.PlotHeight, 2722); // 4950, capped: never taller than wide

    // With no legend the plot runs to the page's right edge, and the height is again capped by the
    // width: 4800 - 384 = 4416, below the 4950 that 75 % of the page would give.
    const PagePlot withoutLegend = ComputePagePlot(4800, 6600, 0, 258);
    EXPECT_EQ(withoutLegend.LegendWidth, 0);
    EXPECT_EQ(withoutLegend.PlotLeft + withoutLegend.PlotWidth, 4800);
    EXPECT_EQ(withoutLegend.PlotHeight, 4416);
}

// The follow-up window's chart, printed into a PDF file.
class PrintGraphTest : public ::testing::Test
{
protected:
    PrintGraphTest() : pdf(folder.filePath(QStringLiteral("chart.pdf")))
    {
        Printer().setOutputFormat(QPrinter::PdfFormat);
        Printer().setOutputFileName(pdf);
        graph.resize(281, 113);
        graph.SetDefaultYLegends(5);
        graph.SetLegendWidth(0);
        graph.ResizeGraph();
        graph.ClearGraph();
        // Series 1 and 3 hold one value throughout, so as lines they are flat, which the thickness
        // measure in a later test relies on. Points count from 1, hence the p - 1 into the array.
        const double inr[] = {2.4, 3.1, 2.8, 1.9, 2.6};
        for (int p = 1; p <= 5; ++p) {
            graph.SetValue(1, p, 2.0);
            graph.SetValue(2, p, inr[p - 1]);
            graph.SetValue(3, p, 3.0);
        }
        graph.SetShowLegend(false);
        graph.UpdateGraph();
        graph.ShowBars();
    }
    // The printer outlives the fixture, so its file name is cleared before the temporary folder
    // goes.
    ~PrintGraphTest() override { Printer().setOutputFileName(QString()); }

    // The printed page as an image, without smoothing so colours stay pure.
    QImage page(int dotsPerInch = 40) const
    {
        const QString base = folder.filePath(QStringLiteral("page"));
        // Blocks until the tool has ended, so the PNG is complete when read. With -singlefile the
        // output is exactly base plus ".png", without a page number.
        const int status = QProcess::execute(
            QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-aa"),
             QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
        // A failed run is noted but does not stop here; the image is then null, which callers test
        // before measuring it.
        EXPECT_EQ(status, 0);
        return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }
    static int count(const QImage& image, QRgb color)
    {
        int found = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                found += image.pixel(x, y) == color;
        return found;
    }

    // Declared before pdf, whose initialiser asks it for a path: members are built in this order.
    QTemporaryDir folder;
    const QString pdf;
    TPlotvixGraph graph;
};

TEST_F(PrintGraphTest, PrintsTheChartOnOnePageInItsColours)
{
    graph.PrintGraph();
    const QImage image = page();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.height(), image.width()); // the whole portrait page, once
    const int area = image.width() * image.height();
    // The limits are loose shares of the page, half a percent for a bar colour and a tenth of that
    // for black, so they hold whatever the exact paper size.
    EXPECT_GT(count(image, qRgb(0, 255, 0)), area / 200);
    EXPECT_GT(count(image, qRgb(0, 0, 255)), area / 200);
    EXPECT_GT(count(image, qRgb(255, 0, 0)), area / 200);
    EXPECT_GT(count(image, qRgb(0, 0, 0)), area / 1000);
    // No legend: the bars reach from 8 % of the page towards its right edge.
    int leftmost = image.width();
    int rightmost = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(0, 255, 0) || image.pixel(x, y) == qRgb(255, 0, 0)) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    EXPECT_GT(leftmost, image.width() / 10);
    EXPECT_GT(rightmost, image.width() * 3 / 4);
}

TEST_F(PrintGraphTest, LengthsInPixelsArePixelsOfThePage)
{
    // A PDF page's own pixel is the point: seen at 72 dots to the inch, the
    // lines have the chart's width in pixels and the markers their size.
    graph.SetThickLineWidth(2);
    graph.ShowLines();
    graph.PrintGraph();
    const QImage image = page(72);
    ASSERT_FALSE(image.isNull());
    const QRgb lowerNorm = qRgb(0, 255, 0);
    // Starts null; uniting it with one-pixel rectangles grows it into the box around the green
    // pixels.
    QRect norm;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == lowerNorm)
                norm |= QRect(x, y, 1, 1);
    ASSERT_TRUE(norm.isValid());
    // Marker to marker the norm is a flat line; each of its five values a
    // diamond three pixels each side of its point, outlined.
    const int column = norm.left() + norm.width() / 8;
    // Five points make four equal gaps, so an eighth of the width lies midway between the first
    // two markers, where the line alone is crossed.
    int thickness = 0;
    for (int y = norm.top(); y <= norm.bottom(); ++y)
        thickness += image.pixel(column, y) == lowerNorm;
    EXPECT_EQ(thickness, 2);
    // A diamond reaching three pixels each side of its point is 3 + 1 + 3 = 7 rows high; the
    // outline may add one.
    EXPECT_GE(norm.height(), 7);
    EXPECT_LE(norm.height(), 8);
}

TEST_F(PrintGraphTest, LeavesThePlotAndThePictureAsTheyWere)
{
    const PagePlot before = plotOf(graph);
    // QImage shares its data until one side is written to, so this copy keeps the old pixels even
    // if the chart repaints its own.
    const QImage picture = graph.picture();
    graph.PrintGraph();
    expectSamePlot(plotOf(graph), before);
    EXPECT_EQ(graph.picture(), picture);
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(PrintGraphTest, WithoutAPrinterFailsBeforeChangingAnything)
{
    Printer().setOutputFileName(QString()); // a PDF writer without a file prints nowhere
    const PagePlot before = plotOf(graph);
    try {
        graph.PrintGraph();
        FAIL() << "no error";
    } catch (const EPrinterError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Aucune imprimante par défaut sélectionnée"));
    }
    expectSamePlot(plotOf(graph), before);
}

TEST_F(PrintGraphTest, AFailedDrawingGivesTheChartBackToTheScreen)
{
    const PagePlot before = plotOf(graph);
    // This settings file makes the drawing throw halfway through a print job, the case where the
    // plot could be left with the page's measures.
    graph.SetIniFileName(fixtures + "bad.ini");
    EXPECT_THROW(graph.PrintGraph(), EConvertError);
    expectSamePlot(plotOf(graph), before);

    // Drawing goes to the picture again, and the next print job runs.
    graph.SetIniFileName(fixtures + "missing.ini");
    const QImage picture = graph.picture();
    graph.SetHeader(QStringLiteral("DUPONT Jean"));
    graph.DrawGraph();
    EXPECT_NE(graph.picture(), picture);
    // Removes the earlier output, so the page read below can come only from the new job.
    QFile::remove(pdf);
    graph.PrintGraph();
    EXPECT_GT(count(page(), qRgb(0, 255, 0)), 0);
}

TEST_F(PrintGraphTest, DrawsOnASurfaceWithinTheGivenPlot)
{
    const PagePlot before = plotOf(graph);
    const QImage picture = graph.picture();
    QImage surface(600, 300, QImage::Format_RGB32);
    surface.fill(Qt::white);
    // The axis runs from PlotLeft to PlotWidth: here from 40 to 560.
    ASSERT_TRUE(graph.DrawOnSurface(&surface, QRect(40, 20, 560, 250)));
    expectSamePlot(plotOf(graph), before);
    EXPECT_EQ(graph.picture(), picture);

    for (const QRgb color : {qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 0)}) {
        QRect bars;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                if (surface.pixel(x, y) == color)
                    bars |= QRect(x, y, 1, 1);
        ASSERT_TRUE(bars.isValid()) << std::hex << color;
        // The box around a colour must lie strictly inside the plot, whose bottom is 20 + 250 =
        // 270. More than 300 of the axis's 520 pixels shows that the bars spread over it rather
        // than pile up.
        EXPECT_GT(bars.left(), 40);
        EXPECT_GT(bars.width(), 300);
        EXPECT_LT(bars.right(), 560);
        EXPECT_GT(bars.top(), 20);
        EXPECT_LT(bars.bottom(), 270);
    }
    // A null image offers nothing to paint on, and the call reports that by returning false.
    QImage none;
    EXPECT_FALSE(graph.DrawOnSurface(&none, QRect(40, 20, 560, 250)));
}

TEST(CopyToClipboard, CopiesThePictureAsLastDrawn)
{
    TPlotvixGraph graph;
    graph.resize(200, 150);
    graph.ResizeGraph();
    graph.CopyToClipboard();
    const QImage copied = QGuiApplication::clipboard()->image();
    // QImage's comparison also looks at the format, and the clipboard may hand back another one,
    // so both sides are brought to RGB32.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), graph.picture());

    // ClearGraph does not draw: the copy is still the previous chart.
    graph.ClearGraph();
    graph.CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              copied.convertToFormat(QImage::Format_RGB32));
}

} // namespace
