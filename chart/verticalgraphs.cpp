// The graph types drawn over the vertical frame: bars, stacked bars, lines
// and markers.

#include "chartdrawing.h"

#include "chartmath.h"
#include "chartstate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

bool ChartDrawing::dataDrawsWithoutError() const
{
    const GraphData& data = m_data;
    if (m_graphType != GraphType::GroupedBars && m_graphType != GraphType::Lines &&
        m_graphType != GraphType::LinesWithMarkers && m_graphType != GraphType::Markers)
        return false;
    // They look up colour 0 and the colours of the series...
    try {
        for (int index = 0; index <= data.SeriesCount; ++index)
            m_chart.colors.schemeColor(m_properties.colorScheme, index);
    } catch (const Exception&) {
        return false;
    }
    // ...and give each value a y, which fails only for a value that is not
    // a number or whose y lies beyond 2^63; this bound keeps far below it.
    const long double largest = 0x1p61L * std::fabs((long double)data.ScaleStep) /
                                std::max(1, std::abs(m_layout.divisionHeight));
    const int points = std::max(data.PointCount, 1); // lines start at point 1 in any case
    for (int s = 1; s <= std::min(data.SeriesCount, m_values.storedSeries()); ++s) {
        const double* values = m_values.pointsOf(s);
        for (int p = 0; p < std::min(points, MaxPoints); ++p) {
            if (!(std::fabs(values[p]) <= largest))
                return false;
        }
    }
    return true;
}

int ChartDrawing::valueY(double value) const
{
    return m_layout.zeroLineY -
           RoundToInt(Divide(value, m_data.ScaleStep) * m_layout.divisionHeight);
}

int ChartDrawing::pointX(int point) const
{
    if (m_dateAxis)
        return m_dateAxis->x(m_chart.pointDates[point]);
    return m_data.PlotLeft + point * m_layout.slotWidth;
}

bool ChartDrawing::hasValue(int series, int point) const
{
    return !m_properties.zeroIsNoValue || m_values.value(series, point) != 0;
}

int ChartDrawing::axisTop() const
{
    return m_data.PlotTop;
}

int ChartDrawing::axisBottom() const
{
    return m_data.PlotTop + (m_data.YLegendCount + 1) * m_layout.divisionHeight;
}

std::int64_t ChartDrawing::unclippedY(double value) const
{
    // In 64 bits: the y of a value far beyond the axis does not fit an int.
    return m_layout.zeroLineY -
           RoundEven(Divide(value, m_data.ScaleStep) * m_layout.divisionHeight);
}

int ChartDrawing::beyondAxis(double value) const
{
    if (!m_properties.clipToAxis)
        return 0;
    const std::int64_t y = unclippedY(value);
    return y < axisTop() ? -1 : y > axisBottom() ? 1 : 0;
}

int ChartDrawing::shownY(double value) const
{
    switch (beyondAxis(value)) {
    case -1:
        return axisTop();
    case 1:
        return axisBottom();
    default:
        return valueY(value);
    }
}

void ChartDrawing::drawGroupedBars()
{
    const GraphData& data = m_data;
    const int slot = m_layout.slotWidth;
    const int halfSlot = RoundToInt(slot / 2.0L);
    const int barWidth = data.SeriesCount == 1 ? RoundToInt(slot / 1.1L)
                                               : RoundToInt(slot / (data.SeriesCount + 0.5L));
    for (int s = 1; s <= data.SeriesCount; ++s) {
        for (int p = 1; p <= data.PointCount; ++p) {
            if (!hasValue(s, p))
                continue;
            const int left = pointX(p) - halfSlot + (s - 1) * barWidth;
            const double value = m_values.value(s, p);
            drawBox(s, left, m_layout.baseLineY, left + barWidth, shownY(value));
            if (const int side = beyondAxis(value)) {
                // White on the bar, outlined as the bar is.
                setBrushColor(-1);
                drawBeyondAxisMark(left + RoundToInt(barWidth / 2.0L), side);
            }
        }
    }
}

void ChartDrawing::drawAverageLine()
{
    const GraphData& data = m_data;
    setPenColor(0);
    movePen(pointX(1), valueY(data.Averages[1]));
    for (int p = 2; p <= data.PointCount; ++p)
        drawThickLineTo(pointX(p), valueY(data.Averages[p]));
    setPenColor(0);
}

int ChartDrawing::barLeft(int point) const
{
    return pointX(point) - RoundToInt(m_layout.slotWidth / 2.0L);
}

int ChartDrawing::barRight(int point) const
{
    return barLeft(point) + m_layout.slotWidth - m_layout.barGap;
}

void ChartDrawing::drawStackedBars()
{
    const GraphData& data = m_data;
    for (int p = 1; p <= data.PointCount; ++p) {
        // Each height is rounded on its own and the next series sits on it.
        int stacked = 0;
        for (int s = 1; s <= data.SeriesCount; ++s) {
            const int height =
                RoundToInt(Divide(m_values.value(s, p), data.ScaleStep) * m_layout.divisionHeight);
            const int bottom = m_layout.zeroLineY - stacked;
            drawBox(s, barLeft(p), bottom, barRight(p), bottom - height);
            stacked += height;
        }
    }
}

void ChartDrawing::drawPercentageBars()
{
    const GraphData& data = m_data;
    std::vector<double> shares(std::size_t(MaxSeries) * MaxPoints, 0.0);
    const auto share = [&shares](int s, int p) -> double& {
        return shares[std::size_t(s - 1) * MaxPoints + std::size_t(p - 1)];
    };
    for (int p = 1; p <= data.PointCount; ++p) {
        double sum = 0;
        for (int s = 1; s <= data.SeriesCount; ++s)
            sum += m_values.value(s, p);
        for (int s = 1; s <= data.SeriesCount; ++s)
            share(s, p) = sum == 0 ? 0.0 : double(m_values.value(s, p) / (long double)sum * 100);
    }

    for (int p = 1; p <= data.PointCount; ++p) {
        int stacked = 0;
        for (int s = 1; s <= data.SeriesCount; ++s) {
            const int bottom = m_layout.zeroLineY - stacked;
            if (s == data.SeriesCount) {
                // The last series takes up what the rounding of the others left.
                drawBox(s, barLeft(p), bottom, barRight(p), data.PlotTop);
            } else {
                const int height =
                    RoundToInt(Divide(share(s, p), data.ScaleStep) * m_layout.divisionHeight);
                drawBox(s, barLeft(p), bottom, barRight(p), bottom - height);
                stacked += height;
            }
        }
    }
}

void ChartDrawing::drawLines()
{
    for (int s = 1; s <= m_data.SeriesCount; ++s) {
        setPenColor(s);
        drawSeriesLine(s);
    }
}

void ChartDrawing::drawSeriesLine(int series)
{
    // Each point ends one segment and starts the next: its y is worked out
    // once for both.
    int lastPoint = 0;
    std::int64_t lastY = 0;
    const auto y = [&](int p) -> std::int64_t {
        if (p != lastPoint) {
            const double value = m_values.value(series, p);
            lastY = m_properties.clipToAxis ? unclippedY(value) : valueY(value);
            lastPoint = p;
        }
        return lastY;
    };
    // The line starts at point 1 whatever it holds.
    QPoint pen(pointX(1), m_properties.clipToAxis ? shownY(m_values.value(series, 1))
                                                  : valueY(m_values.value(series, 1)));
    movePen(pen.x(), pen.y());
    for (int p = 2; p <= m_data.PointCount; ++p) {
        if (!hasValue(series, p - 1) || !hasValue(series, p))
            continue;
        const int x1 = pointX(p - 1);
        const int x2 = pointX(p);
        if (m_chart.stepSeries[series]) {
            // The value holds up to the next point, where the line steps.
            drawLineSegment({x1, y(p - 1), x2, y(p - 1)}, pen);
            drawLineSegment({x2, y(p - 1), x2, y(p)}, pen);
        } else {
            drawLineSegment({x1, y(p - 1), x2, y(p)}, pen);
        }
    }
}

void ChartDrawing::drawLineSegment(const ChartSegment& segment, QPoint& pen)
{
    QPoint from(segment.x1, int(segment.y1));
    QPoint to(segment.x2, int(segment.y2));
    if (m_properties.clipToAxis) {
        const std::optional<ClippedSegment> clipped = ClipToRows(segment, axisTop(), axisBottom());
        if (!clipped)
            return;
        from = clipped->from;
        to = clipped->to;
    }
    if (pen != from)
        movePen(from.x(), from.y());
    drawThickLineTo(to.x(), to.y());
    pen = to;
}

void ChartDrawing::drawMarkers()
{
    const GraphData& data = m_data;
    for (int s = 1; s <= data.SeriesCount; ++s) {
        setPenColor(s);
        for (int p = 1; p <= data.PointCount; ++p) {
            if (!hasValue(s, p))
                continue;
            const double value = m_values.value(s, p);
            if (const int side = beyondAxis(value)) {
                // Filled, unlike a marker: the value is not where it stands.
                setBrushColor(s);
                drawBeyondAxisMark(pointX(p), side);
                // The markers' white brush again, as the axis font left it.
                useAxisFont();
            } else {
                drawMarker(pointX(p), valueY(value));
            }
        }
    }
}

void ChartDrawing::drawBeyondAxisMark(int x, int side)
{
    // A triangle inside the plot whose tip touches the edge the value lies
    // beyond, as wide as a marker, filled with the brush in force.
    const int size = m_data.MarkerSize;
    const int edge = side < 0 ? axisTop() : axisBottom();
    const int base = edge - side * 2 * size;
    drawPolygon({QPoint(x, edge), QPoint(x + size, base), QPoint(x - size, base)});
}
