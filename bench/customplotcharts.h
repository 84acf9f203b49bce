#pragma once

#include "benchdata.h"

#include <QImage>
#include <QSize>

#include <memory>

class QCPTextElement;
class QCustomPlot;
class QWidget;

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

// How QCustomPlot draws a graph's line: as one polyline through Qt's stroker,
// or segment by segment (its phFastPolylines hint, meant for big data).
enum class Polylines
{
    Stroked,
    Fast
};

// The same data drawn by a QCustomPlot widget of the chart's size, with a
// header, axes, grid, tick labels and, when asked, a legend, in the Tromblo
// chart's default colours and without antialiasing.
class CustomPlotChart
{
public:
    CustomPlotChart(const ChartData& data, PlotKind kind, const PlotLook& look, QSize size,
                    Polylines polylines);
    ~CustomPlotChart();

    // Fits the axes to the data and replots: every layer drawn again into the
    // widget's paint buffer, with its label cache, as on screen. The widget's
    // own repaint, a copy of that buffer, is left to the event loop.
    void Replot();
    // Hands the plot the data again, as a program does at each change: every
    // series' values, the date labels and the header.
    void Feed(const ChartData& data);
    // Replot, then the widget's repaint at once: its buffers copied onto the
    // window's backing store, as a shown plot does after a change.
    void ReplotAndRepaint();
    QWidget* widget() const;
    // The widget as it shows its last replot.
    QImage picture() const;

private:
    void FitAxes();

    std::unique_ptr<QCustomPlot> m_plot;
    QCPTextElement* m_header;
    int m_pointCount;
};
