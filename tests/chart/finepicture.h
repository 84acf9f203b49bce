#pragma once

#include "fineblocks.h"

class TPlotvixGraph;

// The follow-up window's chart, placed and fed as the window does, its INR
// line rising from the first point to the second, zoomed as asked.
void PlaceAndFeedAsTheWindow(TPlotvixGraph& chart, double zoom = 1.0);

// Where the chart's finer drawing must show, in pixels of its layout, found
// on its picture at ratio 1: the INR line between its first two markers, the
// right half of the last marker, and the header.
struct FineAreas
{
    QRect slopedLine;
    QRect marker;
    QRect header;
};
FineAreas FineAreasOf(TPlotvixGraph& chart);
