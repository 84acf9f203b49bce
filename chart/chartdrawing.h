#pragma once

#include "chartlayout.h"
#include "chartprimitives.h"
#include "graphtype.h"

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
    void DrawPointLegendBox();
    void DrawSeriesLegendBox(int offset);
    void MeasureLegend();
    int LegendLineHeight(long double factor) const;
    QString LegendText(int number, const QString& label) const;

    // Vertical graph types.
    bool DataDrawsWithoutError() const;
    int ValueY(double value) const;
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
    int m_legendChars = 0;
    int m_legendLineHeight = 0;
};
