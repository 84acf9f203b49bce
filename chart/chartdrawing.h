#pragma once

#include "axisclip.h"
#include "chartlayout.h"
#include "chartprimitives.h"
#include "dateaxis.h"
#include "graphtype.h"

#include <cstdint>
#include <optional>

// How a drawing goes: painting its pixels, or only working out what it
// leaves in the chart and which error it raises, on a canvas without a surface.
enum class DrawingPass
{
    Painting,
    Measuring
};

// One drawing of the whole chart on a canvas: the frame (axes, texts, grid,
// legends, header, caption), then the data as the kind of chart the record
// names.
class ChartDrawing : public ChartPrimitives
{
public:
    ChartDrawing(ChartState& chart, TCanvas& canvas, DrawingPass pass = DrawingPass::Painting);

    // Returns false when the record's graph type names none of the nine
    // kinds of chart; the frame is drawn all the same.
    bool DrawGraph();

private:
    void ClearChart();
    void LayOut();
    void DrawFrame();
    void DrawHeader(const QString& text);
    void DrawXAxisHeader(const QString& text);
    void DrawXLabelsAndLegends(int slotWidth);
    void DrawPointLabels(int slotWidth, bool numbersOnly);
    void DrawDateLabels();
    int DateTextWidth() const;
    void DrawPointLegendBox();
    void DrawSeriesLegendBox(int offset);
    void MeasureLegend();
    int LegendLineHeight(long double factor) const;
    QString LegendText(int number, const QString& label) const;

    // Vertical graph types.
    bool DataDrawsWithoutError() const;
    int ValueY(double value) const;
    // The x of a point: at its date on a time axis, else in its slot.
    int PointX(int point) const;
    bool HasValue(int series, int point) const;
    // The y of a value where it stands in the plot, on the edge of the Y
    // axis when it lies beyond and the chart clips to the axis.
    int ShownY(double value) const;
    std::int64_t UnclippedY(double value) const;
    // Above (-1) or below (1) the Y axis, or on it (0), with clipping on.
    int BeyondAxis(double value) const;
    int AxisTop() const;
    int AxisBottom() const;
    void DrawSeriesLine(int series);
    void DrawLineSegment(const ChartSegment& segment, QPoint& pen);
    void DrawBeyondAxisMark(int x, int side);
    void DrawGroupedBars();
    void DrawAverageLine();
    void DrawStackedBars();
    void DrawPercentageBars();
    void DrawLines();
    void DrawMarkers();
    int BarLeft(int point) const;
    int BarRight(int point) const;

    // Graph types with a frame of their own.
    void DrawPieChart(int series);
    void DrawPieSlice(int x, int y, double percentage, int diameter);
    void DrawPieLegend();
    void DrawHorizontalBars();

    const DrawingPass m_pass;
    const GraphType m_graphType;
    ChartLayout m_layout;
    std::optional<DateAxis> m_dateAxis;
    int m_legendChars = 0;
    int m_legendLineHeight = 0;
};
