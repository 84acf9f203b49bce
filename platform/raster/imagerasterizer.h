#pragma once

#include "polygonstamp.h"
#include "rasterpoint.h"

#include <QImage>
#include <QPoint>
#include <QVector>
#include <optional>
#include <vector>

// A pen as the rasterizer draws it: its width and colour and, for a cosmetic
// pen of dots or dashes (one pixel wide), the colour of its gaps and how many
// pixels its dashes and gaps take.
struct TRasterPen
{
    int width = 1;
    QRgb color = 0;
    std::optional<QRgb> gaps;
    int dash = 3;
    int gap = 3;
};

// Draws lines, rectangles, polygons and pies straight into the pixels of a
// 32-bit image, with the pixel rules of the old Windows canvas (GDI):
// - a one-pixel line takes, along its longer axis, every pixel from its start
//   up to but not including its end, and across it the nearest pixel to the
//   exact line, the upper or left one when two are as near;
// - a 2- or 3-pixel pen is round: its dot is a 2 x 2 square up and left of
//   the pixel at width 2, a plus centred on it at width 3; a line puts a dot
//   on both its ends, end included, and joins them with a polygon whose sides
//   run parallel to the line (see TWidePen);
// - a dotted pen is 3 pixels on, 3 off from the start (a dashed one 18 on,
//   6 off), its gaps in a colour of their own; round a rectangle, polygon or
//   pie the pattern runs on from edge to edge;
// - a rectangle's outline runs through the pixels of its edges, with the pen's
//   dot centred on them; its inside is filled; one that is empty draws
//   nothing, and a one-pixel pen draws one a pixel wide or high as a line;
//   the dotted pen goes round it counter-clockwise from its top right corner;
// - a polygon fills the pixels inside an odd number of its edges (a pixel
//   stands for the point of its coordinates; one on a left or upper edge is
//   inside, one on a right or lower edge outside), then draws its edges, last
//   to first included, as lines; one of a single point draws nothing;
// Everything is clipped to the image: any int coordinates may be given.
// Only the shapes it can draw as GDI does are asked of it: see canDraw*.
class TImageRasterizer
{
public:
    // The image is drawn in place; it must outlive the rasterizer. With a
    // stamp, small polygons of a solid pen that repeat the shape of the one
    // before are set from it; the stamp may outlive the rasterizer and serve
    // the next one.
    explicit TImageRasterizer(QImage& image, TPolygonStamp* stamp = nullptr);

    static bool canDraw(const QImage& image);
    static bool canDrawWidth(int width);
    // A pie whose box lies beyond GDI's range of coordinates (sides of more
    // than 2^28 pixels) is not.
    static bool canDrawPie(int x1, int y1, int x2, int y2);

    void line(QPoint from, QPoint to, const TRasterPen& pen);
    // The corners in any order; the edges on x1..x2-1 and y1..y2-1.
    void rectangle(int x1, int y1, int x2, int y2, const TRasterPen& pen, QRgb brush);
    // Filled by the alternate rule, the edges drawn over the fill.
    void polygon(const QVector<QPoint>& points, const TRasterPen& pen, QRgb brush);
    // The box's corners in any order, its ellipse on x1..x2-1 and y1..y2-1;
    // cut counter-clockwise from the ray toward the start point to the ray
    // toward the end point.
    void pie(int x1, int y1, int x2, int y2, QPoint start, QPoint end, const TRasterPen& pen,
             QRgb brush);

private:
    // An edge of a polygon being filled, with where it crosses the current row.
    struct Edge
    {
        TRasterPoint upper;
        TRasterPoint lower;
        qint64 height = 0;     // lower.y - upper.y
        qint64 crossing = 0;   // the first whole x at or right of the edge
        qint64 excess = 0;     // how far right of the edge that is, in 1 / height
        qint64 step = 0;       // the crossing's move from one row to the next ...
        qint64 stepExcess = 0; // ... and that move's excess

        void startAt(qint64 row);
        // Without a branch: whether the crossing moves one further left
        // follows the slope's fraction, which no branch predictor guesses.
        void nextRow()
        {
            crossing += step;
            excess += stepExcess;
            const bool carry = excess >= height;
            crossing -= carry;
            excess -= carry ? height : 0;
        }
    };

    void polygon(const std::vector<TRasterPoint>& points, const TRasterPen& pen, QRgb brush);
    // The edges of a closed outline, the last to the first one included; a
    // dotted pen's pattern moves on by each edge's length, or by `lengths`
    // where an edge stands for a longer stretch.
    void outline(const TRasterPoint* points, std::size_t count, const TRasterPen& pen,
                 const qint64* lengths = nullptr);
    void line(TRasterPoint from, TRasterPoint to, int width, QRgb pen);
    // A line of the dotted pen whose pattern stands at `phase` pixels at its
    // start.
    void dottedLine(TRasterPoint from, TRasterPoint to, const TRasterPen& pen, qint64 phase);
    // The same along a row or a column.
    void straightDottedLine(TRasterPoint from, TRasterPoint to, const TRasterPen& pen,
                            qint64 phase);
    class Chain;

    void fillPolygon(const TRasterPoint* points, std::size_t count, QRgb brush);
    // Whether a polygon's rows each cross two of its edges, filled then as
    // fillConvex does.
    static bool descendsOnce(const TRasterPoint* points, std::size_t count);
    // 1 when a polygon's corners all turn clockwise on the screen (or go
    // straight on), -1 when they all turn counter-clockwise, 0 otherwise.
    static int turning(const TRasterPoint* points, std::size_t count);
    // turn: as turning() gives it.
    void fillConvex(const TRasterPoint* points, std::size_t count, QRgb brush, int turn);
    // Fill the rows from y up to but not including stop between two edges
    // that both span them, and leave the edges at stop. fillInside knows
    // which edge is left and that both lie within the picture's columns.
    void fillInside(Edge& left, Edge& right, qint64 y, qint64 stop, QRgb brush);
    void fillBetween(Edge& a, Edge& b, qint64 y, qint64 stop, QRgb brush);
    template <typename PlotPixel>
    void walkLine(TRasterPoint from, TRasterPoint to, PlotPixel plot) const;
    void plot(qint64 x, qint64 y, QRgb color);
    void span(qint64 y, qint64 left, qint64 right, QRgb color);
    void dot(TRasterPoint centre, int width, QRgb color);

    uchar* m_bits;
    qsizetype m_bytesPerLine;
    int m_width;
    int m_height;
    TPolygonStamp* m_stamp;
    // Kept between polygons, to spare allocations.
    std::vector<TRasterPoint> m_points;
    std::vector<Edge> m_edges;
    std::vector<Edge> m_active;
    std::vector<qint64> m_crossings;
};
