#pragma once

#include "rasterpoint.h"

#include <vector>

// The polygon of GDI's pie of the ellipse in the box left..right-1,
// top..bottom-1 (see EllipsePixels), cut counter-clockwise from the ray
// toward `startToward` to the ray toward `endToward`: the centre, then the
// ellipse's pixels from the first one past the start ray to the last one
// before the end ray. Both rays leave from the centre of the lower right
// quarter; a pixel of a quarter lies past a ray when its direction from its
// quarter's centre does. A pixel right on a ray is in the pie at the start if
// it lies from three o'clock over twelve to nine o'clock, both included, and
// at the end if it lies past nine o'clock, up to three o'clock again (the
// right end of an ellipse of odd height is both). Rays in one direction give
// the whole ellipse.
std::vector<TRasterPoint> PieOutline(qint64 left, qint64 top, qint64 right, qint64 bottom,
                                     TRasterPoint startToward, TRasterPoint endToward);
