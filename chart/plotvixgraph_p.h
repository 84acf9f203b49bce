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

    QImage picture;
    // How much larger than its layout the chart stands on the screen: every
    // line, text and margin is enlarged by it (large text).
    double zoom = 1.0;
    TCanvas pictureCanvas;
    TCanvas pageCanvas;
    // The last screen drawing, worked out but not yet painted: the chart as
    // that drawing found it.
    std::unique_ptr<ChartState> pendingPainting;

    // The points whose label may be other than their number, the default
    // that ClearGraph gives back: all of them until the first ClearGraph,
    // then those given a label since the last one.
    std::bitset<MaxPoints + 1> renamedPoints = std::bitset<MaxPoints + 1>().set();

    bool resizing = false;
    bool infoShown = false;
    int downX = 0;
    int hitPoint = 0;
    int hitSeries = 0;

    // The surface every drawing goes to: the printer page while printing,
    // else the picture.
    TCanvas& currentCanvas() { return printing ? pageCanvas : pictureCanvas; }

    // Device pixels of the picture per pixel of the layout: the zoom on the
    // screen's device pixel ratio. At 1 the picture is drawn as GDI drew it;
    // above, QPainter draws it at that resolution.
    double pictureRatio() const;
    // The chart's size in pixels of its layout.
    QSize layoutSize() const;
    // A white picture of the layout's size at the picture ratio.
    QImage newPicture() const;

    void clearGraph();
    void setValue(int series, int point, double value);
    void updateGraph();
    void drawGraph();
    // Paints the pending drawing into the picture, before anything looks at
    // the picture or draws on it.
    void flushPainting();
    void restoreSavedScale();
    void markOpaqueWhenCovered();
    void resizeGraph();
    // Draws on the open page canvas, the plot in the given rectangle of it.
    void drawOnPage(const PagePlot& plot);
    void printGraph(QPrinter& printer);

    void mouseDown(int x, int y);
    void mouseUp(int x);
    void editHeader();
    void editXAxisHeader();
    void showMouseInfo(int x, int y, int point, int series);

private:
    bool hitTest(int x);
    // On a time axis, the point whose date stands nearest the x.
    int nearestDatedPoint(int x) const;
    void paintOnPicture(ChartState& state);
    void keepColorsOfNow(ChartState& state) const;
    bool clearsWholePicture(const ChartState& state) const;
};
