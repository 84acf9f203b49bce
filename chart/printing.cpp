// Printing on one page of the current printer, and the picture on the clipboard.

#include "plotvixgraph.h"

#include "chartmath.h"
#include "errors.h"
#include "plotvixgraph_p.h"
#include "printer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>

namespace {

// The plot rectangle and legend width, kept while the page uses its own.
struct SavedPlot
{
    explicit SavedPlot(const PlotvixGraphPrivate& chart)
        : left(chart.Data.PlotLeft), top(chart.Data.PlotTop), width(chart.Data.PlotWidth),
          height(chart.Data.PlotHeight), legendWidth(chart.Properties.LegendWidth)
    {
    }
    void restore(PlotvixGraphPrivate& chart) const
    {
        chart.Data.PlotLeft = left;
        chart.Data.PlotTop = top;
        chart.Data.PlotWidth = width;
        chart.Data.PlotHeight = height;
        chart.Properties.LegendWidth = legendWidth;
    }
    int left, top, width, height, legendWidth;
};

} // namespace

void PlotvixGraphPrivate::PrintGraph()
{
    QPrinter& printer = Printer();
    if (!PrinterAvailable(printer))
        throw EPrinterError(QStringLiteral("Aucune imprimante par défaut sélectionnée"));

    const SavedPlot saved(*this);
    try {
        const long double pageWidth = printer.width();
        const long double pageHeight = printer.height();
        // On paper the legend keeps its share of the width it has on screen.
        Properties.LegendWidth = RoundToInt(
            Divide(pageWidth * Properties.LegendWidth, Properties.LegendWidth + Data.PlotWidth));
        Data.PlotLeft = RoundToInt(0.08L * pageWidth);
        Data.PlotTop = RoundToInt(0.1L * pageHeight);
        Data.PlotWidth = RoundToInt(pageWidth - 1.2L * Properties.LegendWidth) - Data.PlotLeft;
        Data.PlotHeight = RoundToInt(0.75L * pageHeight);
        if (Data.PlotWidth < Data.PlotHeight)
            Data.PlotHeight = Data.PlotWidth; // never taller than wide

        Printing = true;
        if (!PageCanvas.Begin(&printer))
            throw EPrinterError(QStringLiteral("Impossible d'imprimer sur %1")
                                    .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                                         : printer.printerName()));
        DrawGraph();
        PageCanvas.End(); // sends the page
    } catch (...) {
        // A drawing that fails leaves no half page behind and the chart as it was.
        if (PageCanvas.IsActive()) {
            printer.abort();
            PageCanvas.End();
        }
        Printing = false;
        saved.restore(*this);
        throw;
    }
    Printing = false;
    saved.restore(*this);
}

void TPlotvixGraph::CopyToClipboard()
{
    QGuiApplication::clipboard()->setImage(d->Picture);
}
