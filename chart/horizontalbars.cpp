// Deviation bars: for every point, one horizontal bar per series showing how
// far its value lies from the average of all series at that point.

#include "chartdrawing.h"

#include "chartlayout.h"
#include "chartmath.h"
#include "chartscale.h"
#include "chartstate.h"

void ChartDrawing::drawHorizontalBars()
{
    GraphData& data = m_data;
    clearChart();
    ApplyLayoutLimits(data);
    // The rows divide the plot's height: there is always at least one.
    if (data.PointCount == 0)
        data.PointCount = 1;

    // Rows end near y = PlotHeight and the value axis near x = PlotWidth.
    const int rowHeight =
        RoundToInt(Divide(data.PlotHeight - data.PlotTop, (long double)data.PointCount));
    const int divisionWidth =
        RoundToInt(Divide(data.PlotWidth - data.PlotLeft, data.YLegendCount + 1.0L));
    const int savedZeroOffset = data.ZeroOffset;
    data.ZeroOffset = data.YLegendCount / 2;
    const int zeroLineX = data.PlotLeft + data.ZeroOffset * divisionWidth;
    FillYLegends(data);

    const int rowsBottom = data.PlotTop + data.PointCount * rowHeight;
    useAxisFont();
    for (int k = 1; k <= data.YLegendCount + 1; ++k) {
        const int x = zeroLineX + (k - 1 - data.ZeroOffset) * divisionWidth;
        drawText(x, rowsBottom + 2, data.YLegends[k]);
        drawDottedLine(x, data.PlotTop, x, rowsBottom);
    }
    movePen(data.PlotLeft, data.PlotTop);
    drawAxisLineTo(data.PlotWidth, data.PlotTop);
    movePen(data.PlotLeft, rowsBottom + 1);
    drawAxisLineTo(data.PlotWidth, rowsBottom + 1);
    movePen(zeroLineX, data.PlotTop);
    drawAxisLineTo(zeroLineX, rowsBottom + 1);

    drawXLabelsAndLegends(rowHeight);
    drawHeader(data.Header);
    drawXAxisHeader(data.XAxisHeader);

    const int barHeight = data.SeriesCount == 1 ? RoundToInt(rowHeight / 1.1L)
                                                : RoundToInt(rowHeight / (data.SeriesCount + 0.5L));
    for (int s = 1; s <= data.SeriesCount; ++s) {
        for (int p = 1; p <= data.PointCount; ++p) {
            const int top = data.PlotTop + (p - 1) * rowHeight + (s - 1) * barHeight;
            const long double deviation =
                Divide((long double)m_values.value(s, p) - data.Averages[p], data.ScaleStep);
            drawBox(s, zeroLineX, top, zeroLineX + RoundToInt(deviation * divisionWidth),
                    top + barHeight);
        }
    }
    data.ZeroOffset = savedZeroOffset;
}
