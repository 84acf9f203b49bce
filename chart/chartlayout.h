#pragma once

#include "graphdata.h"

// The distances of a vertical chart, derived from GraphData at each drawing.
struct ChartLayout
{
    int slotWidth = 0;      // between two points
    int divisionHeight = 0; // between two Y-axis divisions
    int zeroLineY = 0;      // the y of the value 0
    int baseLineY = 0;      // the y of the x axis
    int barGap = 0;         // free pixels right of a stacked bar
    int labelLineY = 0;     // the y of the x-axis labels
};

ChartLayout ComputeLayout(const GraphData& data);

// Keeps the counts in range before anything is divided by them: at most 30
// divisions and never 0 of them, at most 100 points and series, and a scale
// step that is never 0.
void ApplyLayoutLimits(GraphData& data);

// The plot rectangle and legend width on a printed page of the given size in
// device pixels, from the plot and legend widths on screen: the legend keeps
// its share of the width, the plot starts 8 % in and 10 % down and is never
// taller than wide.
struct PagePlot
{
    int plotLeft = 0;
    int plotTop = 0;
    int plotWidth = 0;
    int plotHeight = 0;
    int legendWidth = 0;
};

PagePlot ComputePagePlot(int pageWidth, int pageHeight, int legendWidth, int plotWidth);
