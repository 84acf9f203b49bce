#pragma once

#include <QPoint>
#include <QtGlobal>

// A line drawn with a 2- or 3-pixel round pen covers the pen's dot at both of
// its ends and the polygon between them whose corners are the two ends moved
// by the same offset to either side of the line. The offsets are the half
// width across the line, rounded to whole pixels: away from the line on the
// side that faces the picture's right, to nearest on the other side (and on
// both sides of a line along the x axis).
// Wider pens would need GDI's larger round dots and are not drawn this way.
struct TWidePenSides
{
    QPoint first;  // on the side of (-dy, dx)
    QPoint second; // on the other side
};

TWidePenSides WidePenSides(qint64 dx, qint64 dy, int width);
