/*
 * Works out a chart's distances as whole pixels. ApplyLayoutLimits corrects the record in place
 * and is meant to run before ComputeLayout, which only reads it; ComputePagePlot stands apart and
 * serves printing.
 */
#include "chartlayout.h"

#include "chartmath.h"

ChartLayout ComputeLayout(const GraphData& data)
{
    ChartLayout layout;
    layout.BarGap = data.PlotWidth > 200 ? 3 : 1;
    // One slot more than there are points: a plot width of 240, a left edge of 30 and six points
    // give 210 / 7 = 30 pixels.
    layout.SlotWidth =
        RoundToInt(Divide(data.PlotWidth - data.PlotLeft, (long double)data.PointCount + 1));
    layout.DivisionHeight = RoundToInt(Divide(data.PlotHeight, (long double)data.YLegendCount + 1));
    layout.ZeroLineY = data.PlotTop + (data.YLegendCount - data.ZeroOffset) * layout.DivisionHeight;
    // A negative offset puts the value 0 below the lowest grid line, so the axis stays on that
    // line.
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

PagePlot ComputePagePlot(int pageWidth, int pageHeight, int legendWidth, int plotWidth)
{
    PagePlot page;
    // A page of 2000 x 3000 with widths 100 and 300 gives a legend of 500, a plot width of 2000 -
    // 600 - 160 = 1240, and a height cut from 2250 to 1240.
    page.LegendWidth =
        RoundToInt(Divide((long double)pageWidth * legendWidth, legendWidth + plotWidth));
    page.PlotLeft = RoundToInt(0.08L * pageWidth);
    page.PlotTop = RoundToInt(0.1L * pageHeight);
    page.PlotWidth = RoundToInt(pageWidth - 1.2L * page.LegendWidth) - page.PlotLeft;
    page.PlotHeight = RoundToInt(0.75L * pageHeight);
    if (page.PlotWidth < page.PlotHeight)
        page.PlotHeight = page.PlotWidth;
    return page;
}
