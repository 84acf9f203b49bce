#pragma once

#include <QImage>
#include <QPointF>

// A line of a pen of some width on an image finer than its drawing (a HiDPI
// screen's picture), written straight into the device pixels: every pixel
// whose centre lies within half the width of the segment from one end to
// the other, in device pixels, with round ends as a wide pen has them, or
// cut square at both ends. Pixels outside the image are left out.
void FillFineLine(QImage& image, QPointF from, QPointF to, double width, bool roundEnds,
                  QRgb color);

// Whether a polygon is convex (all its turns one way), so that each row
// meets its inside in one span.
bool IsConvex(const QPolygonF& polygon);

// The inside of a convex polygon on a finer image, in device pixels: every
// pixel whose centre lies within it. Pixels outside the image are left out.
void FillFineConvexPolygon(QImage& image, const QPolygonF& polygon, QRgb color);
