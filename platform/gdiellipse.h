#pragma once

#include "rasterpoint.h"
#include "screendirection.h"

#include <vector>

// One pixel of an ellipse's outline, with its direction from the centre of
// its quarter of the ellipse.
struct TEllipsePixel
{
    TRasterPoint position;
    qint64 dx;   // from the centre of its quarter, to the right
    qint64 dy;   // from the centre of its quarter, downwards
    int quarter; // 0 upper right, 1 upper left, 2 lower left, 3 lower right

    // Its direction, at a full turn for the right end of the lower right
    // quarter.
    TScreenDirection direction() const { return {dx, dy, quarter == 3 && dy == 0 && dx > 0}; }
    // The right end of an ellipse of odd height, at once the start and the end of a turn.
    bool atThreeOClockOfBothHalves = false;
};

// The outline pixels of GDI's ellipse in the box left..right-1, top..bottom-1,
// counter-clockwise from three o'clock.
//
// The outline is the exact ellipse through the centres of the box's edge
// pixels, sampled along each column where it is flat and along each row where
// it is steep, to the nearest pixel (the one toward the centre when two are as
// near). A box of even width or height has no middle column or row: the
// ellipse then has four quarters, each with its own centre one pixel apart,
// and a pixel's direction is measured from the centre of its quarter. The
// right end of the lower right quarter comes last, at a full turn.
std::vector<TEllipsePixel> EllipsePixels(qint64 left, qint64 top, qint64 right, qint64 bottom);
