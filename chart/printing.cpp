// Printing on one page of the current printer or on a surface that a page
// places, and the picture on the clipboard.

#include "plotvixgraph.h"

#include "chartlayout.h"
#include "errors.h"
#include "plotvixgraph_p.h"
#include "printer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>

namespace {

PagePlot plotOf(const PlotvixGraphPrivate& chart)
{
    return {chart.data.PlotLeft, chart.data.PlotTop, chart.data.PlotWidth, chart.data.PlotHeight,
            chart.properties.legendWidth};
}

void usePlot(PlotvixGraphPrivate& chart, const PagePlot& plot)
{
    chart.data.PlotLeft = plot.plotLeft;
    chart.data.PlotTop = plot.plotTop;
    chart.data.PlotWidth = plot.plotWidth;
    chart.data.PlotHeight = plot.plotHeight;
    chart.properties.legendWidth = plot.legendWidth;
}

EPrinterError cannotPrintOn(const QPrinter& printer)
{
    return EPrinterError(QStringLiteral("Impossible d'imprimer sur %1")
                             .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                                  : printer.printerName()));
}

} // namespace

void PlotvixGraphPrivate::drawOnPage(const PagePlot& plot)
{
    // The screen's drawing is painted first, as it would have been before
    // anything else ran.
    flushPainting();

    // The screen's plot rectangle comes back afterwards, also when the drawing
    // fails, and the screen picture is never touched.
    const PagePlot screen = plotOf(*this);
    usePlot(*this, plot);
    printing = true;
    try {
        drawGraph();
    } catch (...) {
        printing = false;
        usePlot(*this, screen);
        throw;
    }
    printing = false;
    usePlot(*this, screen);
}

void PlotvixGraphPrivate::printGraph(QPrinter& printer)
{
    if (!PrinterAvailable(printer))
        throw EPrinterError(QStringLiteral("Aucune imprimante par défaut sélectionnée"));
    if (!ReadyForJob(printer))
        throw cannotPrintOn(printer);

    const PagePlot page =
        ComputePagePlot(printer.width(), printer.height(), properties.legendWidth, data.PlotWidth);
    if (!pageCanvas.Begin(&printer))
        throw cannotPrintOn(printer);
    try {
        drawOnPage(page);
    } catch (...) {
        // A failed drawing leaves no half page behind.
        printer.abort();
        pageCanvas.End();
        throw;
    }
    pageCanvas.End(); // sends the page
}

void TPlotvixGraph::PrintGraph()
{
    d->printGraph(Printer());
}

void TPlotvixGraph::PrintGraph(QPrinter& printer)
{
    d->printGraph(printer);
}

bool TPlotvixGraph::drawOnSurface(QPaintDevice* surface, const QRect& plot)
{
    const TCanvasSession session(d->pageCanvas, surface);
    if (!session.isActive())
        return false;
    d->drawOnPage({plot.left(), plot.top(), plot.width(), plot.height(), LegendWidth()});
    return true;
}

void TPlotvixGraph::CopyToClipboard()
{
    d->flushPainting();
    QGuiApplication::clipboard()->setImage(d->picture);
}
