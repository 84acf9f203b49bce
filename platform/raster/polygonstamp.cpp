#include "polygonstamp.h"

#include "imagerasterizer.h"

#include <QImage>
#include <QVector>

#include <algorithm>
#include <cstring>

namespace {
// Room around the corners for the outline: a 3-pixel pen reaches 2 pixels
// beyond them.
constexpr qint64 margin = 4;
// Larger shapes are drawn as they come: a stamp pays off on small ones.
constexpr qint64 largestSide = 64;
// The colours the stamp is drawn in, to tell its outline from its inside.
constexpr QRgb insideMark = 1;
constexpr QRgb outlineMark = 2;
} // namespace

bool TPolygonStamp::draw(uchar* bits, qsizetype bytesPerLine, int width, int height,
                         const std::vector<TRasterPoint>& points, int penWidth, QRgb pen,
                         QRgb brush)
{
    if (points.size() < 3)
        return false;
    qint64 left = points.front().x;
    qint64 top = points.front().y;
    qint64 right = left;
    qint64 bottom = top;
    for (const TRasterPoint& point : points) {
        left = std::min(left, point.x);
        top = std::min(top, point.y);
        right = std::max(right, point.x);
        bottom = std::max(bottom, point.y);
    }
    if (right - left > largestSide || bottom - top > largestSide || left - margin < 0 ||
        top - margin < 0 || right + margin >= width || bottom + margin >= height)
        return false;
    const bool sameShape =
        penWidth == m_penWidth && points.size() == m_shape.size() &&
        std::equal(points.begin(), points.end(), m_shape.begin(),
                   [&](TRasterPoint a, TRasterPoint b) {
                       return a.x - left + margin == b.x && a.y - top + margin == b.y;
                   });
    if (!sameShape) {
        // Drawn as it comes the first time; its stamp is made if it comes back.
        m_shape.clear();
        for (const TRasterPoint& point : points)
            m_shape.push_back({point.x - left + margin, point.y - top + margin});
        m_penWidth = penWidth;
        m_recorded = false;
        return false;
    }
    if (!m_recorded)
        record(int(right - left + 2 * margin + 1), int(bottom - top + 2 * margin + 1));
    if (pen != m_pen || brush != m_brush)
        colour(pen, brush);
    uchar* const origin = bits + (top - margin) * bytesPerLine + (left - margin) * 4;
    for (const Run& run : m_runs)
        std::memcpy(reinterpret_cast<QRgb*>(origin + run.row * bytesPerLine) + run.left,
                    m_pixels.data() + run.start, std::size_t(run.count) * sizeof(QRgb));
    return true;
}

void TPolygonStamp::record(int stampWidth, int stampHeight)
{
    QImage stamp(stampWidth, stampHeight, QImage::Format_ARGB32);
    stamp.fill(0);
    QVector<QPoint> corners;
    for (const TRasterPoint& point : m_shape)
        corners.append(QPoint(int(point.x), int(point.y)));
    TRasterPen outline;
    outline.width = m_penWidth;
    outline.color = outlineMark;
    TImageRasterizer(stamp).polygon(corners, outline, insideMark);
    m_runs.clear();
    m_outline.clear();
    for (int y = 0; y < stampHeight; ++y) {
        const QRgb* const row = reinterpret_cast<const QRgb*>(stamp.constScanLine(y));
        for (int x = 0; x < stampWidth;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            // The set pixels side by side, of either kind: one copy.
            const int first = x;
            for (; x < stampWidth && row[x] != 0; ++x)
                m_outline.push_back(row[x] == outlineMark);
            m_runs.push_back({y, first, x - first, m_outline.size() - std::size_t(x - first)});
        }
    }
    m_pixels.assign(m_outline.size(), 0);
    colour(m_pen, m_brush);
    m_recorded = true;
}

void TPolygonStamp::colour(QRgb pen, QRgb brush)
{
    for (std::size_t i = 0; i < m_outline.size(); ++i)
        m_pixels[i] = m_outline[i] ? pen : brush;
    m_pen = pen;
    m_brush = brush;
}
