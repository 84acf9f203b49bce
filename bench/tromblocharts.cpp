#include "tromblocharts.h"

#include "followupchart.h"
#include "plotvixgraph.h"

namespace {
// Clears first, so that values from an earlier feeding do not mix with the new ones. The chart
// counts points from 1 and the label list from 0, hence p - 1.
void Feed(TPlotvixGraph& chart, const ChartData& data)
{
    chart.ClearGraph();
    for (int s = 1; s <= data.seriesCount; ++s)
        for (int p = 1; p <= data.pointCount; ++p)
            chart.SetValue(s, p, data.value(s, p));
    for (int p = 1; p <= data.pointLabels.size(); ++p)
        chart.SetPointLabel(p, data.pointLabels[p - 1]);
    chart.SetHeader(data.header);
}
} // namespace

void UpdateAsTheWindow(TPlotvixGraph& chart, const ChartData& data, WindowStyle style)
{
    Feed(chart, data);
    // Set before UpdateGraph, so that the first of the two drawings already goes without the
    // legend.
    chart.SetShowLegend(false);
    chart.UpdateGraph();
    if (style == WindowStyle::Bars)
        chart.ShowBars();
    else
        chart.ShowLines();
}

void FeedAndUpdate(TPlotvixGraph& chart, const ChartData& data)
{
    Feed(chart, data);
    chart.UpdateGraph();
}

std::unique_ptr<TPlotvixGraph> MakeWindowChart(const ChartData& data, WindowStyle style,
                                               const QString& schemeFilePath)
{
    auto chart = std::make_unique<TPlotvixGraph>();
    chart->SetIniFileName(schemeFilePath);
    chart->resize(281, 113);
    SetUpAsFollowUpChart(*chart);
    chart->ResizeGraph();
    UpdateAsTheWindow(*chart, data, style);
    return chart;
}

std::unique_ptr<TPlotvixGraph> MakeDefaultChart(const ChartData& data, int graphType, QSize size,
                                                const QString& schemeFilePath)
{
    auto chart = std::make_unique<TPlotvixGraph>();
    chart->SetIniFileName(schemeFilePath);
    chart->resize(size);
    chart->SetDefaultGraphType(graphType);
    Feed(*chart, data);
    chart->ResizeGraph();
    return chart;
}
