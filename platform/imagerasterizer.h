#pragma once

#include <QImage>
#include <QPoint>
#include <QVector>

// Draws lines and rectangles straight into the pixels of a 32-bit image, with
// the pixel rules of the old Windows canvas (GDI):
// - a one-pixel line takes, along its longer axis, every pixel from its start
//   up to but not including its end, and across it the nearest pixel to the
//   exact line, the upper or left one when two are as near;
// - a wider pen puts its dot on every pixel of the line, end included: a 2 x 2
//   square up and left of the pixel at width 2, a plus centred on it at width 3;
// - a dotted pen is 3 pixels on, 3 off from the start, its gaps in a colour
//   of their own;
// - a rectangle's outline runs through the pixels of its edges, with the pen's
//   dot centred on them; its inside is filled;
// - a polygon fills the pixels inside an odd number of its edges (a pixel
//   stands for the point of its coordinates; one on a left or upper edge is
//   inside, one on a right or lower edge outside), then draws its edges, last
//   to first included, as lines.
// Only the shapes it can draw as GDI does are asked of it: see CanDraw*.
class TImageRasterizer
{
public:
    // The image is drawn in place; it must outlive the rasterizer.
    explicit TImageRasterizer(QImage& image);

    static bool CanDraw(const QImage& image);
    static bool CanDrawLine(QPoint from, QPoint to, int width);
    static bool CanDrawRectangle(int width);
    static bool CanDrawPolygon(int width);

    void Line(QPoint from, QPoint to, int width, QRgb pen);
    void DottedLine(QPoint from, QPoint to, QRgb pen, QRgb gaps);
    // The corners in any order; the edges on x1..x2-1 and y1..y2-1.
    void Rectangle(int x1, int y1, int x2, int y2, int width, QRgb pen, QRgb brush);

    // Filled by the alternate rule, the pixels of each edge over the fill.
    void Polygon(const QVector<QPoint>& points, QRgb pen, QRgb brush);

private:
    void fillPolygon(const QVector<QPoint>& points, QRgb brush);
    template <typename PlotPixel> void walkLine(QPoint from, QPoint to, PlotPixel plot) const;
    void plot(int x, int y, QRgb color);
    void span(int y, int left, int right, QRgb color);
    void dot(int x, int y, int width, QRgb color);

    uchar* m_bits;
    qsizetype m_bytesPerLine;
    int m_width;
    int m_height;
};
