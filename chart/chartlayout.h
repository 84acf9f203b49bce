#pragma once

#include "graphdata.h"

// The distances of a vertical chart, derived from GraphData at each drawing.
struct ChartLayout
{
    int SlotWidth = 0;      // between two points
    int DivisionHeight = 0; // between two Y-axis divisions
    int ZeroLineY = 0;      // the y of the value 0
    int BaseLineY = 0;      // the y of the x axis
    int BarGap = 0;         // free pixels right of a stacked bar
    int LabelLineY = 0;     // the y of the x-axis labels
};

ChartLayout ComputeLayout(const GraphData& data);

// Keeps the counts in range before anything is divided by them: at most 30
// divisions and never 0 of them, at most 100 points and series, and a scale
// step that is never 0.
void ApplyLayoutLimits(GraphData& data);
