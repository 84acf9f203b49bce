#include "finepicture.h"

#include "plotvixgraph.h"

#include <QString>

void PlaceAndFeedAsTheWindow(TPlotvixGraph& chart, double zoom)
{
    chart.setZoom(zoom);
    chart.resize(QSize(281, 113) * zoom);
    chart.SetDefaultGraphType(7);
    chart.SetDefaultYLegends(5);
    chart.SetLegendWidth(0);
    chart.SetThickLineWidth(2);
    chart.SetAxisLineWidth(2);
    chart.SetHeaderFontSize(8);
    chart.SetLegendFontSize(8);
    chart.SetAxisFontSize(8);
    chart.SetHeaderFontColor(clBlack);
    chart.ResizeGraph();
    const double inr[] = {2.0, 3.6, 2.4, 3.1, 2.7};
    chart.ClearGraph();
    for (int p = 1; p <= 5; ++p) {
        chart.SetValue(1, p, 2.0);
        chart.SetValue(2, p, inr[p - 1]);
        chart.SetValue(3, p, 3.0);
        chart.SetPointLabel(p, QStringLiteral("0%1/12").arg(p));
    }
    chart.SetHeader(QStringLiteral("DUPONT Jeanne"));
    chart.SetShowLegend(false);
    chart.UpdateGraph();
    chart.ShowLines();
}

FineAreas FineAreasOf(TPlotvixGraph& chart)
{
    const QRect inr = AreaOf(chart.picture(), ToQColor(chart.seriesColor(2)));
    // The markers reach 3 pixels beyond the first and the last point.
    return {QRect(inr.left() + 8, inr.top(), 10, inr.height()),
            QRect(inr.right() - 1, inr.top(), 2, inr.height()),
            QRect(0, 0, chart.width(), chart.data().PlotTop)};
}
