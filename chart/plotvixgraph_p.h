#pragma once

#include "canvas.h"
#include "chartlayout.h"
#include "colorschemefile.h"
#include "graphdata.h"
#include "tcolor.h"

#include <QImage>
#include <QString>

class TPlotvixGraph;

// The published properties, with their defaults.
struct ChartProperties
{
    int ColorScheme = 1;
    int DefaultGraphType = 1;
    int DefaultYLegends = 20;
    bool AutoUpdateGraph = false;
    bool MouseEdit = true;
    bool MouseInfo = true;
    bool ShowLegend = true;
    int LegendWidth = 150;
    int ThickLineWidth = 3;
    int AxisLineWidth = 3;
    int HeaderFontSize = 16;
    int LegendFontSize = 7;
    int AxisFontSize = 9;
    TColor HeaderFontColor = clNavy;
    TColor LegendFontColor = clNavy;
    TColor AxisFontColor = clNavy;
};

// The fonts of the chart's texts; no operation changes them.
struct ChartFonts
{
    QString HeaderFontName = QStringLiteral("Arial");
    QString LegendFontName = QStringLiteral("Arial");
    QString AxisFontName = QStringLiteral("Arial");
};

class PlotvixGraphPrivate
{
public:
    explicit PlotvixGraphPrivate(TPlotvixGraph* chart) : q(chart) {}

    TPlotvixGraph* const q;
    GraphData Data;
    ValueTable Values;
    ChartProperties Properties;
    ChartFonts Fonts;
    ColorSchemeFile Colors;

    QImage Picture;
    TCanvas PictureCanvas;
    TCanvas PageCanvas;

    bool Printing = false;
    bool Resizing = false;
    bool InfoShown = false;
    bool HasNegatives = false;
    int SavedZeroOffset = 0;
    double SavedScaleStep = 1.0;
    int SavedYLegendCount = 10;
    int DownX = 0;
    int HitPoint = 0;
    int HitSeries = 0;

    // The surface every drawing goes to: the printer page while printing,
    // else the picture.
    TCanvas& CurrentCanvas() { return Printing ? PageCanvas : PictureCanvas; }

    void ClearGraph();
    void SetValue(int series, int point, double value);
    void UpdateGraph();
    void DrawGraph();
    void RestoreSavedScale();
    void ResizeGraph();
    // Draws on the open page canvas, the plot in the given rectangle of it.
    void DrawOnPage(const PagePlot& plot);
    void PrintGraph();

    void MouseDown(int x, int y);
    void MouseUp(int x);
    void EditHeader();
    void EditXAxisHeader();
    void ShowMouseInfo(int x, int y, int point, int series);

private:
    bool HitTest(int x);
};
