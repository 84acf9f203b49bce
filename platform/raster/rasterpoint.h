#pragma once

#include <QtGlobal>

// A pixel position of a shape being drawn: shapes may reach far beyond the
// picture and beyond the range of int once widened, so the rasterizer works
// on 64 bits and clips at the picture's edges.
struct TRasterPoint
{
    qint64 x;
    qint64 y;

    friend bool operator==(TRasterPoint a, TRasterPoint b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(TRasterPoint a, TRasterPoint b) { return !(a == b); }
};
