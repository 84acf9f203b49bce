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
    return {chart.Data.PlotLeft, chart.Data.PlotTop, chart.Data.PlotWidth, chart.Data.PlotHeight,
            chart.Properties.LegendWidth};
}

void usePlot(PlotvixGraphPrivate& chart, const PagePlot& plot)
{
    chart.Data.PlotLeft = plot.PlotLeft;
    chart.Data.PlotTop = plot.PlotTop;
    chart.Data.PlotWidth = plot.PlotWidth;
    chart.Data.PlotHeight = plot.PlotHeight;
    chart.Properties.LegendWidth = plot.LegendWidth;
}

EPrinterError cannotPrintOn(const QPrinter& printer)
{
    return EPrinterError(QStringLiteral("Impossible d'imprimer sur %1")
                             .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                                  : printer.printerName()));
}

} // namespace

void PlotvixGraphPrivate::DrawOnPage(const PagePlot& plot)
{
    // The screen's drawing is painted first, as it would have been before
    // anything else ran.
    FlushPainting();

    // The screen's plot rectangle comes back afterwards, also when the drawing
    // fails, and the screen picture is never touched.
    const PagePlot screen = plotOf(*this);
    usePlot(*this, plot);
    Printing = true;
    try {
        DrawGraph();
    } catch (...) {
        Printing = false;
        usePlot(*this, screen);
        throw;
    }
    Printing = false;
    usePlot(*this, screen);
}

void PlotvixGraphPrivate::PrintGraph(QPrinter& printer)
{
    if (!PrinterAvailable(printer))
        throw EPrinterError(QStringLiteral("Aucune imprimante par défaut sélectionnée"));
    if (!ReadyForJob(printer))
        throw cannotPrintOn(printer);

    const PagePlot page =
        ComputePagePlot(printer.width(), printer.height(), Properties.LegendWidth, Data.PlotWidth);
    if (!PageCanvas.Begin(&printer))
        throw cannotPrintOn(printer);
    try {
        DrawOnPage(page);
    } catch (...) {
        // A failed drawing leaves no half page behind.
        printer.abort();
        PageCanvas.End();
        throw;
    }
    PageCanvas.End(); // sends the page
}

void TPlotvixGraph::PrintGraph()
{
    d->PrintGraph(Printer());
}

void TPlotvixGraph::PrintGraph(QPrinter& printer)
{
    d->PrintGraph(printer);
}

bool TPlotvixGraph::DrawOnSurface(QPaintDevice* surface, const QRect& plot)
{
    const TCanvasSession session(d->PageCanvas, surface);
    if (!session.IsActive())
        return false;
    d->DrawOnPage({plot.left(), plot.top(), plot.width(), plot.height(), LegendWidth()});
    return true;
}

void TPlotvixGraph::CopyToClipboard()
{
    d->FlushPainting();
    QGuiApplication::clipboard()->setImage(d->Picture);
}
