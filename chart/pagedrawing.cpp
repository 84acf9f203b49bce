// Drawing on a surface that a page places, as the chart prints, and the
// picture on the clipboard.

#include "plotvixgraph.h"

#include "chartlayout.h"
#include "plotvixgraph_p.h"

#include <QClipboard>
#include <QGuiApplication>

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
