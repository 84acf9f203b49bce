#include "chartlayout.h"
#include "errors.h"
#include "plotvixgraph.h"
#include "printer.h"
#include "test_colours.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QString fixtures = QStringLiteral(TROMBLO_FIXTURES "/chart/");

PagePlot plotOf(const TPlotvixGraph& graph)
{
    const GraphData& data = graph.data();
    return {data.PlotLeft, data.PlotTop, data.PlotWidth, data.PlotHeight, graph.LegendWidth()};
}

void expectSamePlot(const PagePlot& a, const PagePlot& b)
{
    EXPECT_EQ(a.plotLeft, b.plotLeft);
    EXPECT_EQ(a.plotTop, b.plotTop);
    EXPECT_EQ(a.plotWidth, b.plotWidth);
    EXPECT_EQ(a.plotHeight, b.plotHeight);
    EXPECT_EQ(a.legendWidth, b.legendWidth);
}

TEST(ComputePagePlot, GivesTheLegendItsShareOfThePage)
{
    const PagePlot page = ComputePagePlot(4800, 6600, 150, 360);
    EXPECT_EQ(page.legendWidth, 1412); // round(1411.76)
    EXPECT_EQ(page.plotLeft, 384);
    EXPECT_EQ(page.plotTop, 660);
    EXPECT_EQ(page.plotWidth, 2722);  // round(3105.6) - 384
    EXPECT_EQ(page.plotHeight, 2722); // 4950, capped: never taller than wide

    const PagePlot withoutLegend = ComputePagePlot(4800, 6600, 0, 258);
    EXPECT_EQ(withoutLegend.legendWidth, 0);
    EXPECT_EQ(withoutLegend.plotLeft + withoutLegend.plotWidth, 4800);
    EXPECT_EQ(withoutLegend.plotHeight, 4416);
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
        const int status = QProcess::execute(
            QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-aa"),
             QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
        EXPECT_EQ(status, 0);
        return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }
    static int count(const QImage& image, QRgb color) { return CountPixels(image, color); }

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

// Where the bars of the page's plot stand, in printer pixels from the page's
// printable area: each of the three series' bars of the first point, from
// round(SlotWidth / 2) left of the point on, BarWidth = round(SlotWidth / 3.5)
// pixels wide.
struct FirstBars
{
    double left;
    double barWidth;
};

FirstBars firstBarsOf(const PagePlot& page, int pointCount, int seriesCount)
{
    // Rounded to nearest, ties to even, as the chart rounds.
    const double slot = std::nearbyint(double(page.plotWidth - page.plotLeft) / (pointCount + 1));
    return {page.plotLeft + slot - std::nearbyint(slot / 2),
            std::nearbyint(slot / (seriesCount + 0.5))};
}

TEST_F(PrintGraphTest, PlacesTheBarsOnThePageWhereItsPlotPutsThem)
{
    // Seen at 16 times the page's resolution, the bars' edges are known to a
    // sixteenth of a printer pixel.
    constexpr int zoom = 16;
    for (const QPageLayout::Orientation orientation :
         {QPageLayout::Portrait, QPageLayout::Landscape}) {
        SCOPED_TRACE(orientation == QPageLayout::Portrait ? "portrait" : "landscape");
        Printer().setPageOrientation(orientation);
        graph.PrintGraph();
        const QPrinter& printer = Printer();
        const PagePlot plot = ComputePagePlot(printer.width(), printer.height(),
                                              graph.LegendWidth(), graph.data().PlotWidth);
        const FirstBars bars = firstBarsOf(plot, 5, 3);
        // The printable area's corner on the paper, in printer pixels.
        const QPointF corner = printer.pageRect(QPrinter::DevicePixel).topLeft() -
                               printer.paperRect(QPrinter::DevicePixel).topLeft();

        // A band of the page across the bars, just above the x axis.
        const double baseLine = plot.plotTop + plot.plotHeight * 5.0 / 6 + corner.y();
        const QString base = folder.filePath(QStringLiteral("band"));
        const int dotsPerInch = printer.resolution() * zoom;
        ASSERT_EQ(
            QProcess::execute(
                QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-aa"),
                 QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                 QStringLiteral("-x"), QStringLiteral("0"), QStringLiteral("-y"),
                 QString::number(int((baseLine - 10) * zoom)), QStringLiteral("-W"),
                 QString::number(int(printer.paperRect(QPrinter::DevicePixel).width() * zoom)),
                 QStringLiteral("-H"), QString::number(4 * zoom), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), pdf, base}),
            0);
        const QImage band =
            QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(band.isNull());
        // The first run of each series' colour along the band's middle row:
        // the inside of its bar, a printer pixel of outline on either side.
        const QRgb colours[] = {qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 0)};
        for (int series = 0; series < 3; ++series) {
            SCOPED_TRACE(series + 1);
            const int y = band.height() / 2;
            int first = -1;
            int end = -1;
            for (int x = 0; x < band.width() && end < 0; ++x) {
                const bool inside = band.pixel(x, y) == colours[series];
                if (inside && first < 0)
                    first = x;
                if (!inside && first >= 0)
                    end = x;
            }
            ASSERT_GE(end, 0);
            const double left = double(first) / zoom - corner.x() - 1;
            const double right = double(end) / zoom - corner.x() + 1;
            const double expectedLeft = bars.left + series * bars.barWidth;
            EXPECT_NEAR(left, expectedLeft, 1.0 / zoom);
            EXPECT_NEAR(right, expectedLeft + bars.barWidth, 1.0 / zoom);
        }
    }
    Printer().setPageOrientation(QPageLayout::Portrait);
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
    ASSERT_TRUE(graph.drawOnSurface(&surface, QRect(40, 20, 560, 250)));
    expectSamePlot(plotOf(graph), before);
    EXPECT_EQ(graph.picture(), picture);

    for (const QRgb color : {qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 0)}) {
        QRect bars;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                if (surface.pixel(x, y) == color)
                    bars |= QRect(x, y, 1, 1);
        ASSERT_TRUE(bars.isValid()) << std::hex << color;
        EXPECT_GT(bars.left(), 40);
        EXPECT_GT(bars.width(), 300);
        EXPECT_LT(bars.right(), 560);
        EXPECT_GT(bars.top(), 20);
        EXPECT_LT(bars.bottom(), 270);
    }
    QImage none;
    EXPECT_FALSE(graph.drawOnSurface(&none, QRect(40, 20, 560, 250)));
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
