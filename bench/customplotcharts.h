#pragma once

#include "benchdata.h"

#include <QImage>
#include <QSize>

#include <memory>

class QCustomPlot;

enum class PlotKind
{
    Lines,
    LinesWithMarkers,
    GroupedBars
};

// Sizes and switches of a chart's look, so that QCustomPlot draws what the
// Tromblo chart draws: line and axis widths in pixels, font sizes in points.
struct PlotLook
{
    int lineWidth;
    int axisLineWidth;
    int headerPoints;
    int legendPoints;
    int axisPoints;
    bool legend;
};

// The follow-up window's chart: thin lines, small fonts, no legend.
constexpr PlotLook windowLook{2, 2, 8, 8, 8, false};
// The chart's default settings.
constexpr PlotLook defaultLook{3, 3, 16, 7, 9, true};

// The same data drawn by QCustomPlot into an image of the chart's size, with
// a header, axes, grid, tick labels and, when asked, a legend, in the Tromblo
// chart's default colours and without antialiasing.
class CustomPlotChart
{
public:
    CustomPlotChart(const ChartData& data, PlotKind kind, const PlotLook& look, QSize size);
    ~CustomPlotChart();

    // Fits the axes to the data and draws the whole plot again, as a replot
    // does, into the picture.
    void Draw();
    const QImage& picture() const { return m_picture; }

private:
    std::unique_ptr<QCustomPlot> m_plot;
    QImage m_picture;
    int m_pointCount;
};
