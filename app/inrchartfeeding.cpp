#include "inrchartfeeding.h"

#include "followupchart.h"
#include "plotvixgraph.h"

#include <algorithm>

qsizetype FeedInrChart(TPlotvixGraph& chart, const QList<InrChartPoint>& points,
                       const InrOfChartPoint& inrOf, const QString& header)
{
    const qsizetype first = std::max<qsizetype>(0, points.size() - InrChartMostPoints);
    const int count = int(points.size() - first);
    const auto pointAt = [&points, first](int point) -> const InrChartPoint& {
        return points[first + point - 1];
    };
    chart.ClearGraph();
    for (int point = 1; point <= count; ++point)
        chart.SetValue(LowerBoundSeries, point, pointAt(point).target.lower);
    for (int point = 1; point <= count; ++point)
        chart.SetValue(InrSeries, point, inrOf(first + point - 1));
    for (int point = 1; point <= count; ++point)
        chart.SetValue(UpperBoundSeries, point, pointAt(point).target.upper);
    bool onTimeAxis = count > 0;
    for (int point = 1; point <= count; ++point) {
        const InrChartPoint& shown = pointAt(point);
        if (shown.day.isValid())
            chart.setPointDate(point, shown.day);
        else
            chart.SetPointLabel(point, shown.label);
        onTimeAxis = onTimeAxis && shown.day.isValid();
    }
    chart.setSeriesSteps(LowerBoundSeries, onTimeAxis);
    chart.setSeriesSteps(UpperBoundSeries, onTimeAxis);
    chart.SetHeader(header);
    chart.SetShowLegend(false);
    chart.UpdateGraph();
    return first;
}
