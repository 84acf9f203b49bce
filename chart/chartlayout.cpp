#include "chartlayout.h"

#include "chartmath.h"

ChartLayout ComputeLayout(const GraphData& data)
{
    ChartLayout layout;
    layout.BarGap = data.PlotWidth > 200 ? 3 : 1;
    layout.SlotWidth =
        RoundToInt(Divide(data.PlotWidth - data.PlotLeft, (long double)data.PointCount + 1));
    layout.DivisionHeight = RoundToInt(Divide(data.PlotHeight, (long double)data.YLegendCount + 1));
    layout.ZeroLineY = data.PlotTop + (data.YLegendCount - data.ZeroOffset) * layout.DivisionHeight;
    layout.BaseLineY = data.ZeroOffset >= 0
                           ? layout.ZeroLineY
                           : data.PlotTop + data.YLegendCount * layout.DivisionHeight;
    layout.LabelLineY = layout.BaseLineY + 2;
    return layout;
}

void ApplyLayoutLimits(GraphData& data)
{
    if (data.YLegendCount > 30)
        data.YLegendCount = 30;
    if (data.YLegendCount == 0)
        data.YLegendCount = 1;
    if (data.PointCount > MaxPoints)
        data.PointCount = MaxPoints;
    if (data.SeriesCount > MaxSeries)
        data.SeriesCount = MaxSeries;
    if (data.ScaleStep == 0)
        data.ScaleStep = 1;
}
