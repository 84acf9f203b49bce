#include "imagerasterizer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The nearest whole number to numerator / denominator (denominator > 0), the
// smaller one when two are as near.
int roundHalfDown(int numerator, int denominator)
{
    const int twice = 2 * numerator - denominator;
    const int twiceDenominator = 2 * denominator;
    // ceil(twice / twiceDenominator) for either sign of twice.
    return twice >= 0 ? (twice + twiceDenominator - 1) / twiceDenominator
                      : -(-twice / twiceDenominator);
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

bool TImageRasterizer::CanDrawLine(QPoint from, QPoint to, int width)
{
    // A wide pen's dot swept along the line's pixels is GDI's wide line only
    // when the line runs along an axis; GDI draws a sloped one as a polygon.
    return width <= 1 || (width <= 3 && (from.x() == to.x() || from.y() == to.y()));
}

template <typename PlotPixel>
void TImageRasterizer::walkLine(QPoint from, QPoint to, PlotPixel plotPixel) const
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const int length = std::max(std::abs(dx), std::abs(dy));
    if (length == 0) {
        plotPixel(from.x(), from.y(), 0);
        return;
    }
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const int stepX = dx > 0 ? 1 : -1;
    const int stepY = dy > 0 ? 1 : -1;
    for (int step = 0; step <= length; ++step) {
        if (alongX)
            plotPixel(from.x() + step * stepX, from.y() + roundHalfDown(dy * step, length), step);
        else
            plotPixel(from.x() + roundHalfDown(dx * step, length), from.y() + step * stepY, step);
    }
}

void TImageRasterizer::Line(QPoint from, QPoint to, int width, QRgb pen)
{
    if (width <= 1) {
        if (from == to)
            return;
        walkLine(from, to, [&](int x, int y, int) {
            if (QPoint(x, y) != to)
                plot(x, y, pen);
        });
        return;
    }
    walkLine(from, to, [&](int x, int y, int) { dot(x, y, width, pen); });
}

void TImageRasterizer::DottedLine(QPoint from, QPoint to, QRgb pen, QRgb gaps)
{
    if (from == to)
        return;
    walkLine(from, to, [&](int x, int y, int step) {
        if (QPoint(x, y) != to)
            plot(x, y, step % 6 < 3 ? pen : gaps);
    });
}

bool TImageRasterizer::CanDrawRectangle(int width)
{
    return width <= 3;
}

void TImageRasterizer::Rectangle(int x1, int y1, int x2, int y2, int width, QRgb pen, QRgb brush)
{
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    const int right = std::max(x1, x2) - 1;
    const int bottom = std::max(y1, y2) - 1;
    if (width <= 1 && (right <= left || bottom <= top))
        return;
    for (int y = top + 1; y < bottom; ++y)
        span(y, left + 1, right - 1, brush);
    if (width <= 1) {
        span(top, left, right, pen);
        span(bottom, left, right, pen);
        for (int y = top + 1; y < bottom; ++y) {
            plot(left, y, pen);
            plot(right, y, pen);
        }
        return;
    }
    const QPoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i)
        Line(corners[i], corners[(i + 1) % 4], width, pen);
}

bool TImageRasterizer::CanDrawPolygon(int width)
{
    return width <= 1;
}

void TImageRasterizer::Polygon(const QVector<QPoint>& points, QRgb pen, QRgb brush)
{
    fillPolygon(points, brush);
    for (qsizetype i = 0; i < points.size(); ++i)
        Line(points[i], points[(i + 1) % points.size()], 1, pen);
}

void TImageRasterizer::fillPolygon(const QVector<QPoint>& points, QRgb brush)
{
    if (points.size() < 3)
        return;
    int top = points.first().y();
    int bottom = top;
    for (const QPoint& point : points) {
        top = std::min(top, point.y());
        bottom = std::max(bottom, point.y());
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, m_height);
    std::vector<int> crossings;
    for (int y = top; y < bottom; ++y) {
        crossings.clear();
        for (qsizetype i = 0; i < points.size(); ++i) {
            const QPoint a = points[i];
            const QPoint b = points[(i + 1) % points.size()];
            if (std::min(a.y(), b.y()) > y || std::max(a.y(), b.y()) <= y)
                continue;
            // The first whole x at or right of the edge on this row.
            const long long numerator = static_cast<long long>(b.x() - a.x()) * (y - a.y());
            const int denominator = b.y() - a.y();
            const long long offset = denominator > 0 ? numerator : -numerator;
            const long long down = denominator > 0 ? denominator : -denominator;
            const long long ceiling = offset >= 0 ? (offset + down - 1) / down : -(-offset / down);
            crossings.push_back(a.x() + static_cast<int>(ceiling));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            span(y, crossings[i], crossings[i + 1] - 1, brush);
    }
}

void TImageRasterizer::plot(int x, int y, QRgb color)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        reinterpret_cast<QRgb*>(m_bits + y * m_bytesPerLine)[x] = color;
}

void TImageRasterizer::span(int y, int left, int right, QRgb color)
{
    if (y < 0 || y >= m_height)
        return;
    left = std::max(left, 0);
    right = std::min(right, m_width - 1);
    if (left > right)
        return;
    QRgb* row = reinterpret_cast<QRgb*>(m_bits + y * m_bytesPerLine);
    std::fill(row + left, row + right + 1, color);
}

void TImageRasterizer::dot(int x, int y, int width, QRgb color)
{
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
