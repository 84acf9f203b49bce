// The graph types drawn over the vertical frame: bars, stacked bars, lines
// and markers.

#include "chartdrawing.h"

#include "chartmath.h"
#include "chartstate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

bool ChartDrawing::DataDrawsWithoutError() const
{
    const GraphData& data = m_data;
    if (m_graphType != GraphType::GroupedBars && m_graphType != GraphType::Lines &&
        m_graphType != GraphType::LinesWithMarkers && m_graphType != GraphType::Markers)
        return false;
    // They look up colour 0 and the colours of the series...
    try {
        for (int index = 0; index <= data.SeriesCount; ++index)
            m_chart.Colors.SchemeColor(m_properties.ColorScheme, index);
    } catch (const Exception&) {
        return false;
    }
    // ...and give each value a y, which fails only for a value that is not
    // a number or whose y lies beyond 2^63; this bound keeps far below it.
    const long double largest = 0x1p61L * std::fabs((long double)data.ScaleStep) /
                                std::max(1, std::abs(m_layout.DivisionHeight));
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

int ChartDrawing::ValueY(double value) const
{
    return m_layout.ZeroLineY -
           RoundToInt(Divide(value, m_data.ScaleStep) * m_layout.DivisionHeight);
}

int ChartDrawing::PointX(int point) const
{
    if (m_dateAxis)
        return m_dateAxis->x(m_chart.PointDates[point]);
    return m_data.PlotLeft + point * m_layout.SlotWidth;
}

bool ChartDrawing::HasValue(int series, int point) const
{
    return !m_properties.ZeroIsNoValue || m_values.value(series, point) != 0;
}

int ChartDrawing::AxisTop() const
{
    return m_data.PlotTop;
}

int ChartDrawing::AxisBottom() const
{
    return m_data.PlotTop + (m_data.YLegendCount + 1) * m_layout.DivisionHeight;
}

std::int64_t ChartDrawing::UnclippedY(double value) const
{
    // In 64 bits: the y of a value far beyond the axis does not fit an int.
    return m_layout.ZeroLineY -
           RoundEven(Divide(value, m_data.ScaleStep) * m_layout.DivisionHeight);
}

int ChartDrawing::BeyondAxis(double value) const
{
    if (!m_properties.ClipToAxis)
        return 0;
    const std::int64_t y = UnclippedY(value);
    return y < AxisTop() ? -1 : y > AxisBottom() ? 1 : 0;
}

int ChartDrawing::ShownY(double value) const
{
    switch (BeyondAxis(value)) {
    case -1:
        return AxisTop();
    case 1:
        return AxisBottom();
    default:
        return ValueY(value);
    }
}

void ChartDrawing::DrawGroupedBars()
{
    const GraphData& data = m_data;
    const int slot = m_layout.SlotWidth;
    const int halfSlot = RoundToInt(slot / 2.0L);
    const int barWidth = data.SeriesCount == 1 ? RoundToInt(slot / 1.1L)
                                               : RoundToInt(slot / (data.SeriesCount + 0.5L));
    for (int s = 1; s <= data.SeriesCount; ++s) {
        for (int p = 1; p <= data.PointCount; ++p) {
            if (!HasValue(s, p))
                continue;
            const int left = PointX(p) - halfSlot + (s - 1) * barWidth;
            const double value = m_values.value(s, p);
            DrawBox(s, left, m_layout.BaseLineY, left + barWidth, ShownY(value));
            if (const int side = BeyondAxis(value)) {
                // White on the bar, outlined as the bar is.
                SetBrushColor(-1);
                DrawBeyondAxisMark(left + RoundToInt(barWidth / 2.0L), side);
            }
        }
    }
}

void ChartDrawing::DrawAverageLine()
{
    const GraphData& data = m_data;
    SetPenColor(0);
    MovePen(PointX(1), ValueY(data.Averages[1]));
    for (int p = 2; p <= data.PointCount; ++p)
        DrawThickLineTo(PointX(p), ValueY(data.Averages[p]));
    SetPenColor(0);
}

int ChartDrawing::BarLeft(int point) const
{
    return PointX(point) - RoundToInt(m_layout.SlotWidth / 2.0L);
}

int ChartDrawing::BarRight(int point) const
{
    return BarLeft(point) + m_layout.SlotWidth - m_layout.BarGap;
}

void ChartDrawing::DrawStackedBars()
{
    const GraphData& data = m_data;
    for (int p = 1; p <= data.PointCount; ++p) {
        // Each height is rounded on its own and the next series sits on it.
        int stacked = 0;
        for (int s = 1; s <= data.SeriesCount; ++s) {
            const int height =
                RoundToInt(Divide(m_values.value(s, p), data.ScaleStep) * m_layout.DivisionHeight);
            const int bottom = m_layout.ZeroLineY - stacked;
            DrawBox(s, BarLeft(p), bottom, BarRight(p), bottom - height);
            stacked += height;
        }
    }
}

void ChartDrawing::DrawPercentageBars()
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
            const int bottom = m_layout.ZeroLineY - stacked;
            if (s == data.SeriesCount) {
                // The last series takes up what the rounding of the others left.
                DrawBox(s, BarLeft(p), bottom, BarRight(p), data.PlotTop);
            } else {
                const int height =
                    RoundToInt(Divide(share(s, p), data.ScaleStep) * m_layout.DivisionHeight);
                DrawBox(s, BarLeft(p), bottom, BarRight(p), bottom - height);
                stacked += height;
            }
        }
    }
}

void ChartDrawing::DrawLines()
{
    for (int s = 1; s <= m_data.SeriesCount; ++s) {
        SetPenColor(s);
        DrawSeriesLine(s);
    }
}

void ChartDrawing::DrawSeriesLine(int series)
{
    // Each point ends one segment and starts the next: its y is worked out
    // once for both.
    int lastPoint = 0;
    std::int64_t lastY = 0;
    const auto y = [&](int p) -> std::int64_t {
        if (p != lastPoint) {
            const double value = m_values.value(series, p);
            lastY = m_properties.ClipToAxis ? UnclippedY(value) : ValueY(value);
            lastPoint = p;
        }
        return lastY;
    };
    // The line starts at point 1 whatever it holds.
    QPoint pen(PointX(1), m_properties.ClipToAxis ? ShownY(m_values.value(series, 1))
                                                  : ValueY(m_values.value(series, 1)));
    MovePen(pen.x(), pen.y());
    for (int p = 2; p <= m_data.PointCount; ++p) {
        if (!HasValue(series, p - 1) || !HasValue(series, p))
            continue;
        const int x1 = PointX(p - 1);
        const int x2 = PointX(p);
        if (m_chart.StepSeries[series]) {
            // The value holds up to the next point, where the line steps.
            DrawLineSegment({x1, y(p - 1), x2, y(p - 1)}, pen);
            DrawLineSegment({x2, y(p - 1), x2, y(p)}, pen);
        } else {
            DrawLineSegment({x1, y(p - 1), x2, y(p)}, pen);
        }
    }
}

void ChartDrawing::DrawLineSegment(const ChartSegment& segment, QPoint& pen)
{
    QPoint from(segment.x1, int(segment.y1));
    QPoint to(segment.x2, int(segment.y2));
    if (m_properties.ClipToAxis) {
        const std::optional<ClippedSegment> clipped = ClipToRows(segment, AxisTop(), AxisBottom());
        if (!clipped)
            return;
        from = clipped->from;
        to = clipped->to;
    }
    if (pen != from)
        MovePen(from.x(), from.y());
    DrawThickLineTo(to.x(), to.y());
    pen = to;
}

void ChartDrawing::DrawMarkers()
{
    const GraphData& data = m_data;
    for (int s = 1; s <= data.SeriesCount; ++s) {
        SetPenColor(s);
        for (int p = 1; p <= data.PointCount; ++p) {
            if (!HasValue(s, p))
                continue;
            const double value = m_values.value(s, p);
            if (const int side = BeyondAxis(value)) {
                // Filled, unlike a marker: the value is not where it stands.
                SetBrushColor(s);
                DrawBeyondAxisMark(PointX(p), side);
                // The markers' white brush again, as the axis font left it.
                UseAxisFont();
            } else {
                DrawMarker(PointX(p), ValueY(value));
            }
        }
    }
}

void ChartDrawing::DrawBeyondAxisMark(int x, int side)
{
    // A triangle inside the plot whose tip touches the edge the value lies
    // beyond, as wide as a marker, filled with the brush in force.
    const int size = m_data.MarkerSize;
    const int edge = side < 0 ? AxisTop() : AxisBottom();
    const int base = edge - side * 2 * size;
    DrawPolygon({QPoint(x, edge), QPoint(x + size, base), QPoint(x - size, base)});
}
