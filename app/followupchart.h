#pragma once

#include "tcolor.h"

#include <QString>

#include <array>

class QLabel;
class QWidget;
class TPlotvixGraph;

// Gives a chart the settings of the follow-up window's own: lines with
// markers, five Y-axis divisions, no mouse information or editing, no legend
// box, lines and axes 2 pixels wide, texts of 8 points, the header in black.
// An INR beyond the axis stands on its edge, marked, and an empty row's 0 is
// no INR. The history window and the report draw their charts the same way,
// so that the three look alike.
void SetUpAsFollowUpChart(TPlotvixGraph& chart);

// The series of the INR chart, numbered so that the chart's default colours
// (lime, blue, red) are those of the legend.
enum InrChartSeries : int
{
    LowerBoundSeries = 1,
    InrSeries,
    UpperBoundSeries
};

// The legend the windows show beside such a chart, which draws none: each
// series' name after a bold star of its colour.
struct FollowUpLegendEntry
{
    TColor color;
    QString name;
};
const std::array<FollowUpLegendEntry, 3>& FollowUpLegend();
QLabel* NewFollowUpLegendStar(TColor color, QWidget* parent);
