#pragma once

#include "graphdata.h"

// The kinds of chart. The chart's record, its DefaultGraphType property and
// its callers name them by these numbers; the drawing and the mouse by name.
enum class GraphType
{
    GroupedBars = 1,        // the series' bars side by side at each point
    StackedBars,            // the series' bars stacked on one another
    Lines,                  // one line per series
    GroupedBarsWithAverage, // grouped bars and a line through the points' averages
    PercentageBars,         // stacked bars of each series' share of its point
    Pie,                    // the first series as a pie
    LinesWithMarkers,       // lines with a marker at every value
    Markers,                // a marker at every value, without lines
    DeviationBars,          // horizontal bars of each value's distance from its point's average
};

// The kind of chart the record holds; a number outside 1 to 9 names none of
// them, and a drawing of it draws only the frame.
inline GraphType GraphTypeOf(const GraphData& data)
{
    return static_cast<GraphType>(data.GraphType);
}

inline void SetGraphType(GraphData& data, GraphType type)
{
    data.GraphType = static_cast<int>(type);
}
