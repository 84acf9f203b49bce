#include "imagerasterizer.h"

#include "widepen.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Products of two coordinate differences of the whole int range need more
// than 64 bits.
__extension__ using Wide = __int128;

// The nearest whole number to numerator / denominator (denominator > 0), the
// smaller one when two are as near.
qint64 roundHalfDown(Wide numerator, Wide denominator)
{
    const Wide twice = 2 * numerator - denominator;
    const Wide twiceDenominator = 2 * denominator;
    // ceil(twice / twiceDenominator) for either sign of twice.
    return static_cast<qint64>(twice >= 0 ? (twice + twiceDenominator - 1) / twiceDenominator
                                          : -(-twice / twiceDenominator));
}

// The first whole number at or above numerator / denominator (denominator > 0).
Wide ceilDivide(Wide numerator, Wide denominator)
{
    return numerator >= 0 ? (numerator + denominator - 1) / denominator
                          : -(-numerator / denominator);
}

using Vertex = TImageRasterizer::Vertex;

Vertex vertex(QPoint point)
{
    return {point.x(), point.y()};
}

Vertex moved(Vertex point, QPoint offset)
{
    return {point.x + offset.x(), point.y + offset.y()};
}

bool operator==(Vertex a, Vertex b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace

TImageRasterizer::TImageRasterizer(QImage& image)
    : m_bits(image.bits()), m_bytesPerLine(image.bytesPerLine()), m_width(image.width()),
      m_height(image.height())
{
}

bool TImageRasterizer::CanDraw(const QImage& image)
{
    // Its coordinates are the image's pixels: a scaled image is QPainter's.
    if (image.devicePixelRatio() != 1.0)
        return false;
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    default:
        return false;
    }
}

bool TImageRasterizer::CanDrawWidth(int width)
{
    // Wider round pens have dots of GDI's ellipse, not drawn here.
    return width <= 3;
}

template <typename PlotPixel>
void TImageRasterizer::walkLine(Vertex from, Vertex to, PlotPixel plotPixel) const
{
    const qint64 dx = to.x - from.x;
    const qint64 dy = to.y - from.y;
    const qint64 length = std::max(std::abs(dx), std::abs(dy));
    if (length == 0) {
        plotPixel(from.x, from.y, 0);
        return;
    }
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const qint64 start = alongX ? from.x : from.y;
    const qint64 step = (alongX ? dx : dy) > 0 ? 1 : -1;
    const qint64 across = alongX ? dy : dx;
    const qint64 acrossStart = alongX ? from.y : from.x;
    // Only the steps whose pixels fall in the picture's columns (or rows) are
    // walked, so that a line of any length costs at most the picture's size.
    const qint64 size = alongX ? m_width : m_height;
    qint64 first = step > 0 ? -start : start - (size - 1);
    qint64 last = step > 0 ? size - 1 - start : start;
    first = std::max<qint64>(first, 0);
    last = std::min(last, length);
    for (qint64 i = first; i <= last; ++i) {
        const qint64 along = start + i * step;
        const qint64 off = acrossStart + roundHalfDown(Wide(across) * i, length);
        if (alongX)
            plotPixel(along, off, i);
        else
            plotPixel(off, along, i);
    }
}

void TImageRasterizer::Line(QPoint from, QPoint to, int width, QRgb pen)
{
    line(vertex(from), vertex(to), width, pen);
}

void TImageRasterizer::line(Vertex from, Vertex to, int width, QRgb pen)
{
    if (width <= 1) {
        if (from == to)
            return;
        walkLine(from, to, [&](qint64 x, qint64 y, qint64) {
            if (!(Vertex{x, y} == to))
                plot(x, y, pen);
        });
        return;
    }
    if (!(from == to)) {
        const TWidePenSides sides = WidePenSides(to.x - from.x, to.y - from.y, width);
        const Vertex body[] = {moved(from, sides.first), moved(to, sides.first),
                               moved(to, sides.second), moved(from, sides.second)};
        fillPolygon(body, 4, pen);
    }
    dot(from, width, pen);
    dot(to, width, pen);
}

void TImageRasterizer::DottedLine(QPoint from, QPoint to, QRgb pen, QRgb gaps)
{
    if (from == to)
        return;
    const Vertex end = vertex(to);
    walkLine(vertex(from), end, [&](qint64 x, qint64 y, qint64 step) {
        if (!(Vertex{x, y} == end))
            plot(x, y, step % 6 < 3 ? pen : gaps);
    });
}

void TImageRasterizer::Rectangle(int x1, int y1, int x2, int y2, int width, QRgb pen, QRgb brush)
{
    const qint64 left = std::min(x1, x2);
    const qint64 top = std::min(y1, y2);
    const qint64 right = qint64(std::max(x1, x2)) - 1;
    const qint64 bottom = qint64(std::max(y1, y2)) - 1;
    if (width <= 1 && (right <= left || bottom <= top))
        return;
    const qint64 firstRow = std::max<qint64>(top + 1, 0);
    const qint64 lastRow = std::min<qint64>(bottom - 1, m_height - 1);
    for (qint64 y = firstRow; y <= lastRow; ++y)
        span(y, left + 1, right - 1, brush);
    if (width <= 1) {
        span(top, left, right, pen);
        span(bottom, left, right, pen);
        for (qint64 y = firstRow; y <= lastRow; ++y) {
            plot(left, y, pen);
            plot(right, y, pen);
        }
        return;
    }
    const Vertex corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i)
        line(corners[i], corners[(i + 1) % 4], width, pen);
}

void TImageRasterizer::Polygon(const QVector<QPoint>& points, int width, QRgb pen, QRgb brush)
{
    std::vector<Vertex> vertices;
    vertices.reserve(points.size());
    for (const QPoint& point : points)
        vertices.push_back(vertex(point));
    fillPolygon(vertices.data(), qsizetype(vertices.size()), brush);
    for (std::size_t i = 0; i < vertices.size(); ++i)
        line(vertices[i], vertices[(i + 1) % vertices.size()], width, pen);
}

void TImageRasterizer::fillPolygon(const Vertex* points, qsizetype count, QRgb brush)
{
    if (count < 3)
        return;
    qint64 top = points[0].y;
    qint64 bottom = top;
    for (qsizetype i = 1; i < count; ++i) {
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    top = std::max<qint64>(top, 0);
    bottom = std::min<qint64>(bottom, m_height);
    for (qint64 y = top; y < bottom; ++y) {
        m_crossings.clear();
        for (qsizetype i = 0; i < count; ++i) {
            const Vertex a = points[i];
            const Vertex b = points[(i + 1) % count];
            if (std::min(a.y, b.y) > y || std::max(a.y, b.y) <= y)
                continue;
            // The first whole x at or right of the edge on this row, kept
            // within a pixel of the picture so that it fits in 64 bits.
            const Wide numerator = Wide(b.x - a.x) * (y - a.y);
            const qint64 denominator = b.y - a.y;
            const Wide offset = denominator > 0 ? numerator : -numerator;
            const Wide crossing =
                a.x + ceilDivide(offset, denominator > 0 ? denominator : -denominator);
            m_crossings.push_back(qint64(std::clamp<Wide>(crossing, -1, m_width)));
        }
        std::sort(m_crossings.begin(), m_crossings.end());
        for (std::size_t i = 0; i + 1 < m_crossings.size(); i += 2)
            span(y, m_crossings[i], m_crossings[i + 1] - 1, brush);
    }
}

void TImageRasterizer::plot(qint64 x, qint64 y, QRgb color)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        reinterpret_cast<QRgb*>(m_bits + y * m_bytesPerLine)[x] = color;
}

void TImageRasterizer::span(qint64 y, qint64 left, qint64 right, QRgb color)
{
    if (y < 0 || y >= m_height)
        return;
    left = std::max<qint64>(left, 0);
    right = std::min<qint64>(right, m_width - 1);
    if (left > right)
        return;
    QRgb* row = reinterpret_cast<QRgb*>(m_bits + y * m_bytesPerLine);
    std::fill(row + left, row + right + 1, color);
}

void TImageRasterizer::dot(Vertex centre, int width, QRgb color)
{
    const qint64 x = centre.x;
    const qint64 y = centre.y;
    if (width == 2) {
        span(y - 1, x - 1, x, color);
        span(y, x - 1, x, color);
        return;
    }
    // Width 3, the widest drawn here.
    span(y - 1, x, x, color);
    span(y, x - 1, x + 1, color);
    span(y + 1, x, x, color);
}
