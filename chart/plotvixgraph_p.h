#pragma once

#include "canvas.h"
#include "chartlayout.h"
#include "chartstate.h"

#include <QImage>

#include <bitset>
#include <memory>

class TPlotvixGraph;

class PlotvixGraphPrivate : public ChartState
{
public:
    explicit PlotvixGraphPrivate(TPlotvixGraph* chart) : q(chart) {}

    TPlotvixGraph* const q;

    QImage Picture;
    // How much larger than its layout the chart stands on the screen: every
    // line, text and margin is enlarged by it (large text).
    double Zoom = 1.0;
    TCanvas PictureCanvas;
    TCanvas PageCanvas;
    // The last screen drawing, worked out but not yet painted: the chart as
    // that drawing found it.
    std::unique_ptr<ChartState> PendingPainting;

    // The points whose label may be other than their number, the default
    // that ClearGraph gives back: all of them until the first ClearGraph,
    // then those given a label since the last one.
    std::bitset<MaxPoints + 1> RenamedPoints = std::bitset<MaxPoints + 1>().set();

    bool Resizing = false;
    bool InfoShown = false;
    int DownX = 0;
    int HitPoint = 0;
    int HitSeries = 0;

    // The surface every drawing goes to: the printer page while printing,
    // else the picture.
    TCanvas& CurrentCanvas() { return Printing ? PageCanvas : PictureCanvas; }

    // Device pixels of the picture per pixel of the layout: the zoom on the
    // screen's device pixel ratio. At 1 the picture is drawn as GDI drew it;
    // above, QPainter draws it at that resolution.
    double PictureRatio() const;
    // The chart's size in pixels of its layout.
    QSize LayoutSize() const;
    // A white picture of the layout's size at the picture ratio.
    QImage NewPicture() const;

    void ClearGraph();
    void SetValue(int series, int point, double value);
    void UpdateGraph();
    void DrawGraph();
    // Paints the pending drawing into the picture, before anything looks at
    // the picture or draws on it.
    void FlushPainting();
    void RestoreSavedScale();
    void MarkOpaqueWhenCovered();
    void ResizeGraph();
    // Draws on the open page canvas, the plot in the given rectangle of it.
    void DrawOnPage(const PagePlot& plot);
    void PrintGraph(QPrinter& printer);

    void MouseDown(int x, int y);
    void MouseUp(int x);
    void EditHeader();
    void EditXAxisHeader();
    void ShowMouseInfo(int x, int y, int point, int series);

private:
    bool HitTest(int x);
    // On a time axis, the point whose date stands nearest the x.
    int NearestDatedPoint(int x) const;
    void PaintOnPicture(ChartState& state);
    void KeepColorsOfNow(ChartState& state) const;
    bool ClearsWholePicture(const ChartState& state) const;
};
