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

// Draws the bounds of the target, series 1 and 3, as steps: the target of a
// result holds until the next result, as the time in range counts it. To be
// called after ClearGraph, which resets it.
void ShowTargetAsSteps(TPlotvixGraph& chart);

// The legend the windows show beside such a chart, which draws none: each
// series' name after a bold star of its colour.
struct FollowUpLegendEntry
{
    TColor color;
    QString name;
};
const std::array<FollowUpLegendEntry, 3>& FollowUpLegend();
QLabel* NewFollowUpLegendStar(TColor color, QWidget* parent);
