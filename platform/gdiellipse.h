#pragma once

#include "rasterpoint.h"

#include <vector>

// The upper right quarter of GDI's ellipse in a box of the given size, from
// three o'clock toward twelve: each pixel as its offset from the quarter's
// centre, to the right and upwards.
//
// GDI walks the quarter through the centres of the box's edge pixels by the
// midpoint method, from three o'clock until it steps past the middle column,
// and mirrors it into the other quarters. In a box a few pixels wide the walk
// stops short of twelve o'clock, so the ellipse's ends lose their outermost
// rows; one or two pixels wide, only its middle pixels are left. A box of even
// width or height has no middle column or row: its quarters then have centres
// one pixel apart, and a quarter's pixels are offsets from its own centre.
std::vector<TRasterPoint> EllipseQuarter(qint64 width, qint64 height);
