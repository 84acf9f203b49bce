// The graph types drawn over the vertical frame: bars, stacked bars, lines
// and markers.

#include "chartdrawing.h"

#include "chartmath.h"
#include "chartstate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

// True only when the check below finds nothing that could raise an error. False also covers the
// types not examined here, such as stacked bars, so it does not mean that the drawing will fail.
bool ChartDrawing::DataDrawsWithoutError() const
{
    const GraphData& data = m_data;
    if (m_graphType != GraphType::GroupedBars && m_graphType != GraphType::Lines &&
        m_graphType != GraphType::LinesWithMarkers && m_graphType != GraphType::Markers)
        return false;
    // They look up colour 0 and the colours of the series...
    try {
        // The lookup is made for its exception alone; the colour is dropped.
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
    // Points count from 1 but the array from 0, so values[p] belongs to point p + 1.
    for (int s = 1; s <= std::min(data.SeriesCount, m_values.storedSeries()); ++s) {
        const double* values = m_values.pointsOf(s);
        for (int p = 0; p < std::min(points, MaxPoints); ++p) {
            // The negated comparison also rejects NaN, which a plain "greater than" would let
            // through. At the bound the offset from the zero line is at most 2^61, a quarter of
            // the limit.
            if (!(std::fabs(values[p]) <= largest))
                return false;
        }
    }
    return true;
}

// Pixel rows grow downwards, so the offset is subtracted: with ZeroLineY 300, ScaleStep 5 and
// DivisionHeight 40, the value 12.5 gives 300 - 100 = 200. Negative values land below the zero
// line.
int ChartDrawing::ValueY(double value) const
{
    return m_layout.ZeroLineY -
           RoundToInt(Divide(value, m_data.ScaleStep) * m_layout.DivisionHeight);
}

void ChartDrawing::DrawGroupedBars()
{
    const GraphData& data = m_data;
    const int slot = m_layout.SlotWidth;
    const int halfSlot = RoundToInt(slot / 2.0L);
    // The extra 0.5 keeps about half a bar free between points. With slot 70 and three series a
    // bar is 20 wide: point 1 fills PlotLeft + 35 to + 95, and point 2 starts at + 105.
    const int barWidth = data.SeriesCount == 1 ? RoundToInt(slot / 1.1L)
                                               : RoundToInt(slot / (data.SeriesCount + 0.5L));
    for (int s = 1; s <= data.SeriesCount; ++s) {
        for (int p = 1; p <= data.PointCount; ++p) {
            const int left = data.PlotLeft + p * slot - halfSlot + (s - 1) * barWidth;
            DrawBox(s, left, m_layout.BaseLineY, left + barWidth, ValueY(m_values.value(s, p)));
        }
    }
}

// Joins the averages as they are stored; none is worked out here. With a single point the pen only
// moves and no segment is drawn.
void ChartDrawing::DrawAverageLine()
{
    const GraphData& data = m_data;
    SetPenColor(0);
    MovePen(data.PlotLeft + m_layout.SlotWidth, ValueY(data.Averages[1]));
    for (int p = 2; p <= data.PointCount; ++p)
        DrawThickLineTo(data.PlotLeft + p * m_layout.SlotWidth, ValueY(data.Averages[p]));
    SetPenColor(0);
}

// Left edge of a point's bar, half a slot before its centre: PlotLeft 50, SlotWidth 40 and point 2
// give 50 + 80 - 20 = 110.
int ChartDrawing::BarLeft(int point) const
{
    return m_data.PlotLeft + point * m_layout.SlotWidth - RoundToInt(m_layout.SlotWidth / 2.0L);
}

// Measured back from where the next bar would start, so the gap stays exactly BarGap even when
// half a slot is rounded. This is plain arithmetic and also works for the last point.
int ChartDrawing::BarRight(int point) const
{
    return BarLeft(point + 1) - m_layout.BarGap;
}

void ChartDrawing::DrawStackedBars()
{
    const GraphData& data = m_data;
    for (int p = 1; p <= data.PointCount; ++p) {
        // Each height is rounded on its own and the next series sits on it.
        int stacked = 0;
        for (int s = 1; s <= data.SeriesCount; ++s) {
            // Rounding each series separately lets the boxes meet without a seam, but the total
            // may drift: three heights of 10.4 stack to 30, not 31.
            const int height =
                RoundToInt(Divide(m_values.value(s, p), data.ScaleStep) * m_layout.DivisionHeight);
            const int bottom = m_layout.ZeroLineY - stacked;
            DrawBox(s, BarLeft(p), bottom, BarRight(p), bottom - height);
            // A negative height lowers the stack, so a positive box that follows is drawn over
            // this one.
            stacked += height;
        }
    }
}

void ChartDrawing::DrawPercentageBars()
{
    const GraphData& data = m_data;
    // One row of MaxPoints shares per series; the lambda turns the 1-based series and point into
    // an index.
    std::vector<double> shares(std::size_t(MaxSeries) * MaxPoints, 0.0);
    const auto share = [&shares](int s, int p) -> double& {
        return shares[std::size_t(s - 1) * MaxPoints + std::size_t(p - 1)];
    };
    for (int p = 1; p <= data.PointCount; ++p) {
        double sum = 0;
        for (int s = 1; s <= data.SeriesCount; ++s)
            sum += m_values.value(s, p);
        // A point whose values add up to zero gets zero shares instead of a division by zero.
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
                // ScaleStep counts in percent here: a share of 25 with step 10 and DivisionHeight
                // 30 is 75 pixels high.
                const int height =
                    RoundToInt(Divide(share(s, p), data.ScaleStep) * m_layout.DivisionHeight);
                DrawBox(s, BarLeft(p), bottom, BarRight(p), bottom - height);
                stacked += height;
            }
        }
    }
}

// Point 1 is read without looking at PointCount, which is why DataDrawsWithoutError checks at
// least one point.
void ChartDrawing::DrawLines()
{
    const GraphData& data = m_data;
    for (int s = 1; s <= data.SeriesCount; ++s) {
        SetPenColor(s);
        MovePen(data.PlotLeft + m_layout.SlotWidth, ValueY(m_values.value(s, 1)));
        for (int p = 2; p <= data.PointCount; ++p)
            DrawThickLineTo(data.PlotLeft + p * m_layout.SlotWidth, ValueY(m_values.value(s, p)));
    }
}

// Unlike DrawLines, this reads no value when PointCount is 0.
void ChartDrawing::DrawMarkers()
{
    const GraphData& data = m_data;
    for (int s = 1; s <= data.SeriesCount; ++s) {
        SetPenColor(s);
        for (int p = 1; p <= data.PointCount; ++p)
            DrawMarker(data.PlotLeft + p * m_layout.SlotWidth, ValueY(m_values.value(s, p)));
    }
}
