// Printing on one page of the current printer, and the picture on the clipboard.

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

void PlotvixGraphPrivate::PrintGraph()
{
    QPrinter& printer = Printer();
    if (!PrinterAvailable(printer))
        throw EPrinterError(QStringLiteral("Aucune imprimante par défaut sélectionnée"));
    if (!ReadyForJob(printer))
        throw cannotPrintOn(printer);

    // The screen's drawing is painted first, as it would have been before
    // anything else ran.
    FlushPainting();

    // The page has its own plot rectangle; the screen's comes back afterwards,
    // also when the drawing fails, and the screen picture is never touched.
    const PagePlot screen = plotOf(*this);
    try {
        usePlot(*this, ComputePagePlot(printer.width(), printer.height(), Properties.LegendWidth,
                                       Data.PlotWidth));
        Printing = true;
        if (!PageCanvas.Begin(&printer))
            throw cannotPrintOn(printer);
        DrawGraph();
        PageCanvas.End(); // sends the page
    } catch (...) {
        // A failed drawing leaves no half page behind.
        if (PageCanvas.IsActive()) {
            printer.abort();
            PageCanvas.End();
        }
        Printing = false;
        usePlot(*this, screen);
        throw;
    }
    Printing = false;
    usePlot(*this, screen);
}

void TPlotvixGraph::CopyToClipboard()
{
    d->FlushPainting();
    QGuiApplication::clipboard()->setImage(d->Picture);
}
