#pragma once

#include "colorschemefile.h"
#include "dateaxis.h"
#include "graphdata.h"
#include "tcolor.h"

#include <QDate>
#include <QString>

#include <optional>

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
    // Values beyond the Y axis stand on its edge with a mark pointing out,
    // their lines cut at the edge, instead of falling outside the plot.
    bool ClipToAxis = false;
    // A value of 0 is no value: no bar, no marker, no line to it.
    bool ZeroIsNoValue = false;
};

// The fonts of the chart's texts; no operation changes them.
struct ChartFonts
{
    QString HeaderFontName = QStringLiteral("Arial");
    QString LegendFontName = QStringLiteral("Arial");
    QString AxisFontName = QStringLiteral("Arial");
};

// Everything a drawing reads and writes apart from its canvas. A copy holds
// the chart as it stands, colours included, so that it can be painted later
// whatever the chart does meanwhile.
struct ChartState
{
    GraphData Data;
    ValueTable Values;
    ChartProperties Properties;
    ChartFonts Fonts;
    ColorSchemeFile Colors;
    // The date of each point: when points 1 to PointCount all have one, the
    // x axis is a time axis. ClearGraph removes them.
    OneBasedArray<QDate, MaxPoints> PointDates;
    // The series drawn as steps, each value holding until the next point.
    // ClearGraph resets them.
    OneBasedArray<bool, MaxSeries> StepSeries;
    // The time axis of the last drawing on the screen, none when it had
    // none: where the mouse finds the points.
    std::optional<DateAxis> ScreenDateAxis;

    bool Printing = false;
    bool HasNegatives = false;
    int SavedZeroOffset = 0;
    double SavedScaleStep = 1.0;
    int SavedYLegendCount = 10;
};
