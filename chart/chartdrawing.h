#pragma once

#include "chartlayout.h"
#include "chartprimitives.h"

// How a drawing goes: painting its pixels, or only working out what it
// leaves in the chart and which error it raises, on a canvas without a surface.
enum class DrawingPass
{
    Painting,
    Measuring
};

// One drawing of the whole chart on a canvas: the frame (axes, texts, grid,
// legends, header, caption), then the data in the style of GraphType.
class ChartDrawing : public ChartPrimitives
{
public:
    ChartDrawing(ChartState& chart, TCanvas& canvas, DrawingPass pass = DrawingPass::Painting);

    // Returns false when GraphType is not one of the nine styles; the frame
    // is drawn all the same.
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
    ChartLayout m_layout;
    int m_legendChars = 0;
    int m_legendLineHeight = 0;
};
