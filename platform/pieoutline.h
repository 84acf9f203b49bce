#pragma once

#include "rasterpoint.h"

#include <vector>

// The polygon of GDI's pie of the ellipse in the box left..right-1,
// top..bottom-1 (see EllipseQuarter), cut counter-clockwise from the ray
// toward `startToward` to the ray toward `endToward`: the ellipse's pixels
// from the first one past the start ray up to, not including, the first one
// past the end ray, then the centre (where a dotted pen's pattern runs from
// the arc's start). The ellipse's pixels go quarter
// by quarter, counter-clockwise from three o'clock; a pixel on an axis belongs
// to both quarters beside it and comes twice. Both rays leave from the centre
// of the lower right quarter; a pixel lies past a ray when its direction from
// its quarter's centre does, or, in the upper half, when it lies on the ray.
// Rays in one direction give the whole ellipse.
std::vector<TRasterPoint> PieOutline(qint64 left, qint64 top, qint64 right, qint64 bottom,
                                     TRasterPoint startToward, TRasterPoint endToward);
