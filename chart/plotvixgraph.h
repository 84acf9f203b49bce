#pragma once

#include "graphdata.h"
#include "tcolor.h"

#include <QDate>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <memory>

class QPrinter;

class PlotvixGraphPrivate;

// A chart of up to 100 series of up to 100 values: it scales itself to its
// data, draws one of nine graph types with header, axis texts and legends into
// its picture, takes its colours from numbered colour schemes, answers mouse
// presses with the values under the mouse, prints itself on one page and
// copies its picture to the clipboard.
//
// Feeding it: ClearGraph; SetValue, SetPointLabel and SetHeader; UpdateGraph,
// which rescales and draws; then, if wanted, ShowBars or ShowLines. The widget
// only shows its picture; every drawing goes into the picture first. A
// drawing changes the chart's data and raises its errors at once, but paints
// its pixels only when the picture is next shown, read, copied or drawn on,
// so that a feeding's two drawings paint once.
class TPlotvixGraph : public QWidget
{
    Q_OBJECT
public:
    explicit TPlotvixGraph(QWidget* parent = nullptr);
    ~TPlotvixGraph() override;

    void ClearGraph();
    void SetValue(int series, int point, double value);
    void SetHeader(const QString& text);
    void SetPointLabel(int point, const QString& text);
    // A time axis: when points 1 to PointCount all have a date, each stands
    // at its date, the days between two points take their share of the
    // axis, and the axis shows the newest date and evenly spaced dates that
    // never run into each other instead of the point labels. ClearGraph removes the dates.
    void setPointDate(int point, const QDate& date);
    QDate pointDate(int point) const;
    // A series drawn as steps: its line keeps a point's value up to the next
    // point and rises or falls there. ClearGraph resets it.
    void setSeriesSteps(int series, bool steps);
    bool seriesSteps(int series) const;
    void UpdateGraph();
    void DrawGraph();
    void ShowBars();
    void ShowLines();
    void ResizeGraph();
    // Large text: the chart stands zoom times larger than its layout, which
    // takes the widget's size divided by it, every line, text and margin
    // enlarged with it, at the screen's resolution. 1 by default; a change
    // resizes the chart.
    double zoom() const;
    void setZoom(double zoom);
    // Prints on one page of the current printer, Printer(). Both PrintGraph
    // come with the chart's printing library (Tromblo::chart_printing), which
    // brings Qt's print support along.
    void PrintGraph();
    // Prints on one page of the given printer.
    void PrintGraph(QPrinter& printer);
    // Draws the chart as it prints, on a surface that a page then places (a
    // QPicture, say): the plot in the given rectangle of the surface's pixels,
    // the texts in points at the surface's resolution. The screen picture is
    // not touched. False when the surface cannot be painted.
    bool drawOnSurface(QPaintDevice* surface, const QRect& plot);
    void CopyToClipboard();

    // The picture, at the screen's device pixel ratio times the zoom: at 1,
    // pixel for pixel what GDI drew.
    const QImage& picture() const;
    const GraphData& data() const;
    double value(int series, int point) const;
    bool HasNegatives() const;
    int HitPoint() const;
    int HitSeries() const;

    // The colour-scheme file; a name without a folder lies in the program's folder.
    QString IniFileName() const;
    void SetIniFileName(const QString& fileName);

    int ColorScheme() const;
    void SetColorScheme(int scheme);
    int DefaultGraphType() const;
    void SetDefaultGraphType(int graphType);
    int DefaultYLegends() const;
    void SetDefaultYLegends(int count);
    bool AutoUpdateGraph() const;
    void SetAutoUpdateGraph(bool on);
    bool MouseEdit() const;
    void SetMouseEdit(bool on);
    bool MouseInfo() const;
    void SetMouseInfo(bool on);
    bool ShowLegend() const;
    void SetShowLegend(bool on);
    // Values beyond the Y axis drawn on its edge, marked by a triangle that
    // points out of the plot, their lines cut at the edge. Off by default:
    // they fall where they are, outside the plot.
    bool clipToAxis() const;
    void setClipToAxis(bool on);
    // A value of 0 drawn as no value: no bar, no marker, no line to or from
    // it. Off by default: 0 is drawn as 0.
    bool zeroIsNoValue() const;
    void setZeroIsNoValue(bool on);
    int LegendWidth() const;
    void SetLegendWidth(int width);
    int ThickLineWidth() const;
    void SetThickLineWidth(int width);
    int AxisLineWidth() const;
    void SetAxisLineWidth(int width);
    int HeaderFontSize() const;
    void SetHeaderFontSize(int points);
    int LegendFontSize() const;
    void SetLegendFontSize(int points);
    int AxisFontSize() const;
    void SetAxisFontSize(int points);
    TColor HeaderFontColor() const;
    void SetHeaderFontColor(TColor color);
    TColor LegendFontColor() const;
    void SetLegendFontColor(TColor color);
    TColor AxisFontColor() const;
    void SetAxisFontColor(TColor color);
    // High contrast: the series, axes and texts drawn in colours that reach
    // at least this contrast ratio on the chart's background (WCAG 2.1 AA
    // asks 4.5 of text); 0, the default, draws the scheme's own colours.
    double minimumContrast() const;
    void setMinimumContrast(double ratio);
    // The colour the series is drawn in, in the current colour scheme.
    TColor seriesColor(int series) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<PlotvixGraphPrivate> d;
};
