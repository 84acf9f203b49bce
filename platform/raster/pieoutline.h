#pragma once

#include "rasterpoint.h"

#include <vector>

// The polygon of GDI's pie of the ellipse in the box left..right-1,
// top..bottom-1 (see WalkEllipseQuarter), cut counter-clockwise from the ray
// toward `startToward` to the ray toward `endToward`: the ellipse's pixels
// from the first one past the start ray up to, not including, the first one
// past the end ray, then the centre (where a dotted pen's pattern runs from
// the arc's start). The ellipse's pixels go quarter by quarter,
// counter-clockwise from three o'clock; a pixel on an axis belongs to both
// quarters beside it and comes twice. Both rays leave from the centre of the
// lower right quarter; a pixel lies past a ray when its direction from its
// quarter's centre does, or, in the upper half, when it lies on the ray. Rays
// in one direction give the whole ellipse.
//
// Only what lies within the rectangle `near` is drawn: the pixels of the arc
// beyond it (but its two ends, where the rays meet it) are moved onto its
// edge, and those that land on one point are one corner. Kept a few pixels
// beyond the picture, that changes no pixel of it, and a pie of any size
// costs about what its part in the picture does: the walk leaps over the
// stretches of the arc that land on a corner.
struct TPieOutline
{
    std::vector<TRasterPoint> corners;
    // For each edge, from corners[i] to the next one (the last to the first),
    // the length in pixels of the stretch of the whole outline it stands for:
    // a dotted pen's pattern runs on as along the whole outline.
    std::vector<qint64> lengths;
};

struct TRasterRect
{
    qint64 left;
    qint64 top;
    qint64 right;  // included
    qint64 bottom; // included
};

TPieOutline PieOutline(qint64 left, qint64 top, qint64 right, qint64 bottom,
                       TRasterPoint startToward, TRasterPoint endToward, const TRasterRect& near);
