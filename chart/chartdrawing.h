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
    bool drawGraph();

private:
    void clearChart();
    void layOut();
    void drawFrame();
    void drawHeader(const QString& text);
    void drawXAxisHeader(const QString& text);
    void drawXLabelsAndLegends(int slotWidth);
    void drawPointLabels(int slotWidth, bool numbersOnly);
    void drawDateLabels();
    int dateTextWidth() const;
    void drawPointLegendBox();
    void drawSeriesLegendBox(int offset);
    void measureLegend();
    int legendLineHeight(long double factor) const;
    QString legendText(int number, const QString& label) const;

    // Vertical graph types.
    bool dataDrawsWithoutError() const;
    int valueY(double value) const;
    // The x of a point: at its date on a time axis, else in its slot.
    int pointX(int point) const;
    bool hasValue(int series, int point) const;
    // The y of a value where it stands in the plot, on the edge of the Y
    // axis when it lies beyond and the chart clips to the axis.
    int shownY(double value) const;
    std::int64_t unclippedY(double value) const;
    // Above (-1) or below (1) the Y axis, or on it (0), with clipping on.
    int beyondAxis(double value) const;
    int axisTop() const;
    int axisBottom() const;
    void drawSeriesLine(int series);
    void drawLineSegment(const ChartSegment& segment, QPoint& pen);
    void drawBeyondAxisMark(int x, int side);
    void drawGroupedBars();
    void drawAverageLine();
    void drawStackedBars();
    void drawPercentageBars();
    void drawLines();
    void drawMarkers();
    int barLeft(int point) const;
    int barRight(int point) const;

    // Graph types with a frame of their own.
    void drawPieChart(int series);
    void drawPieSlice(int x, int y, double percentage, int diameter);
    void drawPieLegend();
    void drawHorizontalBars();

    const DrawingPass m_pass;
    const GraphType m_graphType;
    ChartLayout m_layout;
    std::optional<DateAxis> m_dateAxis;
    int m_legendChars = 0;
    int m_legendLineHeight = 0;
};
