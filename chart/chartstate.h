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
    int colorScheme = 1;
    int defaultGraphType = 1;
    int defaultYLegends = 20;
    bool autoUpdateGraph = false;
    bool mouseEdit = true;
    bool mouseInfo = true;
    bool showLegend = true;
    int legendWidth = 150;
    int thickLineWidth = 3;
    int axisLineWidth = 3;
    int headerFontSize = 16;
    int legendFontSize = 7;
    int axisFontSize = 9;
    TColor headerFontColor = clNavy;
    TColor legendFontColor = clNavy;
    TColor axisFontColor = clNavy;
    // Values beyond the Y axis stand on its edge with a mark pointing out,
    // their lines cut at the edge, instead of falling outside the plot.
    bool clipToAxis = false;
    // A value of 0 is no value: no bar, no marker, no line to it.
    bool zeroIsNoValue = false;
};

// The fonts of the chart's texts; no operation changes them.
struct ChartFonts
{
    QString headerFontName = QStringLiteral("Arial");
    QString legendFontName = QStringLiteral("Arial");
    QString axisFontName = QStringLiteral("Arial");
};

// Everything a drawing reads and writes apart from its canvas. A copy holds
// the chart as it stands, colours included, so that it can be painted later
// whatever the chart does meanwhile.
struct ChartState
{
    GraphData data;
    ValueTable values;
    ChartProperties properties;
    ChartFonts fonts;
    ColorSchemeFile colors;
    // The date of each point: when points 1 to PointCount all have one, the
    // x axis is a time axis. ClearGraph removes them.
    OneBasedArray<QDate, MaxPoints> pointDates;
    // The series drawn as steps, each value holding until the next point.
    // ClearGraph resets them.
    OneBasedArray<bool, MaxSeries> stepSeries;
    // The time axis of the last drawing on the screen, none when it had
    // none: where the mouse finds the points.
    std::optional<DateAxis> screenDateAxis;

    bool printing = false;
    bool hasNegatives = false;
    int savedZeroOffset = 0;
    double savedScaleStep = 1.0;
    int savedYLegendCount = 10;
};
