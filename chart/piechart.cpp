// The pie: the values of one series, with a legend of its points.

#include "chartdrawing.h"

#include "chartmath.h"
#include "chartstate.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr long double pi = 3.141592653589793238462643383279502884L;
}

void ChartDrawing::drawPieSlice(int x, int y, double percentage, int diameter)
{
    // From twelve o'clock, counter-clockwise over the percentage of the circle.
    const int centre = RoundToInt((diameter - 1.01L) / 2);
    const double angle = double(percentage / 100.0L * 2 * pi);
    const int radius = RoundToInt((diameter - 1) / 2.0L);
    const double endX = double(radius * std::cos(pi / 2 + angle));
    const double endY = double(radius * std::sin(pi / 2 + angle));
    drawPieShape(x, y, x + diameter, y + diameter, x + centre, y, x + centre + RoundToInt(endX),
                 y + centre - RoundToInt(endY));
}

void ChartDrawing::drawPieLegend()
{
    const GraphData& data = m_data;
    int characters =
        RoundToInt(Divide(m_properties.legendWidth, measureTextWidth(QStringLiteral("1"))));
    if (characters > 4)
        characters -= 4;
    useLegendFont();
    const int line = RoundToInt(measureTextHeight(QStringLiteral("Mg")) * 1.2L);
    if (!m_properties.showLegend)
        return;

    const int right = data.PlotLeft + data.PlotWidth;
    const int width = m_properties.legendWidth;
    drawBox(0, right + 6, data.PlotTop + line + 10, right + width + 6,
            data.PlotTop + (data.PointCount + 1) * line + 10);
    drawBox(-1, right + 3, data.PlotTop + line + 7, right + width + 3,
            data.PlotTop + (data.PointCount + 1) * line + 7);
    const int swatchWidth = measureTextWidth(QStringLiteral("12"));
    for (int p = 1; p <= data.PointCount; ++p) {
        drawLegendSwatch(p, right + 7, data.PlotTop + p * line + 9, swatchWidth - 2, line - 4);
        setFontColor(0);
        drawText(right + 7 + swatchWidth, data.PlotTop + p * line + 7,
                 FirstCharacters(data.PointLabels[p], characters));
    }
}

void ChartDrawing::drawPieChart(int series)
{
    const GraphData& data = m_data;
    clearChart();
    drawHeader(data.Header);
    drawPieLegend();

    // The largest circle of the plot, centred across a plot wider than high.
    int diameter = data.PlotWidth;
    int offset = 0;
    if (data.PlotHeight <= data.PlotWidth) {
        diameter = data.PlotHeight;
        offset = RoundToInt((data.PlotWidth - data.PlotHeight) / 2.0L);
    }
    double total = 0;
    for (int p = 1; p <= MaxPoints; ++p)
        total += m_values.value(series, p);

    setBrushColor(0);
    drawPieSlice(data.PlotLeft + offset + 2, data.PlotTop + 2, 100, diameter); // the shadow
    if (total == 0)
        return;

    // From the largest wedge down: the wedge of points 1 to i - 1 in the colour
    // of point i - 1, so that each point keeps its own share in view.
    double rest = total;
    for (int i = std::min(data.PointCount + 1, MaxPoints); i >= 2; --i) {
        rest -= m_values.value(series, i);
        const double percentage = double(rest / (long double)total * 100);
        setBrushColor(i - 1);
        drawPieSlice(data.PlotLeft + offset, data.PlotTop, percentage, diameter);
    }
}
