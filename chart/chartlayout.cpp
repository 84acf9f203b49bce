#include "chartlayout.h"

#include "chartmath.h"

ChartLayout ComputeLayout(const GraphData& data)
{
    ChartLayout layout;
    layout.barGap = data.PlotWidth > 200 ? 3 : 1;
    layout.slotWidth =
        RoundToInt(Divide(data.PlotWidth - data.PlotLeft, (long double)data.PointCount + 1));
    layout.divisionHeight = RoundToInt(Divide(data.PlotHeight, (long double)data.YLegendCount + 1));
    layout.zeroLineY = data.PlotTop + (data.YLegendCount - data.ZeroOffset) * layout.divisionHeight;
    layout.baseLineY = data.ZeroOffset >= 0
                           ? layout.zeroLineY
                           : data.PlotTop + data.YLegendCount * layout.divisionHeight;
    layout.labelLineY = layout.baseLineY + 2;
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

PagePlot ComputePagePlot(int pageWidth, int pageHeight, int legendWidth, int plotWidth)
{
    PagePlot page;
    page.legendWidth =
        RoundToInt(Divide((long double)pageWidth * legendWidth, legendWidth + plotWidth));
    page.plotLeft = RoundToInt(0.08L * pageWidth);
    page.plotTop = RoundToInt(0.1L * pageHeight);
    page.plotWidth = RoundToInt(pageWidth - 1.2L * page.legendWidth) - page.plotLeft;
    page.plotHeight = RoundToInt(0.75L * pageHeight);
    if (page.plotWidth < page.plotHeight)
        page.plotHeight = page.plotWidth;
    return page;
}
