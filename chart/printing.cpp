// Printing on one page of a printer. Apart from the rest of the chart, in a
// library of its own: it alone needs Qt's print support.

#include "plotvixgraph.h"

#include "chartlayout.h"
#include "errors.h"
#include "plotvixgraph_p.h"
#include "printer.h"

#include <QPrinter>

namespace {

EPrinterError cannotPrintOn(const QPrinter& printer)
{
    return EPrinterError(QStringLiteral("Impossible d'imprimer sur %1")
                             .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                                  : printer.printerName()));
}

} // namespace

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
