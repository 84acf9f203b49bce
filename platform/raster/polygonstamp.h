#pragma once

#include "rasterpoint.h"

#include <QRgb>
#include <QtGlobal>

#include <cstddef>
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
    bool draw(uchar* bits, qsizetype bytesPerLine, int width, int height,
              const std::vector<TRasterPoint>& points, int penWidth, QRgb pen, QRgb brush);

private:
    // A row's run of the polygon's pixels, from the stamp's top left corner;
    // its pixels lie from start on in the coloured stamp.
    struct Run
    {
        int row;
        int left;
        int count;
        std::size_t start;
    };

    void record(int stampWidth, int stampHeight);
    void colour(QRgb pen, QRgb brush);

    std::vector<TRasterPoint> m_shape; // the corners, from the stamp's top left corner
    int m_penWidth = 0;
    bool m_recorded = false;
    std::vector<Run> m_runs;
    // Each run's pixels: whether it is the outline's, then in the colours
    // last asked for.
    std::vector<bool> m_outline;
    std::vector<QRgb> m_pixels;
    QRgb m_pen = 0;
    QRgb m_brush = 0;
};
