#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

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

// Where a picture drawn at device pixel ratio 2 shows its finer drawing: the
// 2 x 2 blocks of device pixels (one block per pixel of the layout) within
// an area of the layout that hold pixels of a colour and are not all of one
// colour. A 1x picture with every pixel doubled has none.
int MixedBlocksWith(const QImage& picture, const QRect& layoutArea, QColor color);

// The area of the layout that pixels of a colour cover.
QRect AreaOf(const QImage& picture, QColor color);
