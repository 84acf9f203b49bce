#pragma once

#include "rasterpoint.h"

#include <QRgb>
#include <QtGlobal>

#include <vector>

// The pixels of a small polygon, outline and inside, worked out once and set
// again wherever the same shape comes back, as a chart's markers do. The
// rasterizer's pixels follow from the differences between the corners alone,
// so a shape moved by whole pixels sets the same pixels moved, as long as
// none falls outside the picture (nothing is then clipped).
class TPolygonStamp
{
public:
    // Sets the polygon's pixels in the picture (32 bits a pixel) when it has
    // the shape and pen width of the polygon asked before it and lies well
    // inside the picture; false otherwise, the caller then draws it.
    bool Draw(uchar* bits, qsizetype bytesPerLine, int width, int height,
              const std::vector<TRasterPoint>& points, int penWidth, QRgb pen, QRgb brush);

private:
    // A row's run of pixels of one kind, from the stamp's top left corner.
    struct Run
    {
        int row;
        int left;
        int count;
        bool pen; // the outline's colour, else the inside's
    };

    void record(int stampWidth, int stampHeight);

    std::vector<TRasterPoint> m_shape; // the corners, from the stamp's top left corner
    int m_penWidth = 0;
    bool m_recorded = false;
    std::vector<Run> m_runs;
};
