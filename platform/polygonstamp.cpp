#include "polygonstamp.h"

#include "imagerasterizer.h"

#include <QImage>
#include <QVector>

#include <algorithm>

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

bool TPolygonStamp::Draw(uchar* bits, qsizetype bytesPerLine, int width, int height,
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
        std::equal(points.begin(), points.end(), m_shape.begin(), [&](TRasterPoint a, TRasterPoint b) {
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
    uchar* const origin = bits + (top - margin) * bytesPerLine + (left - margin) * 4;
    for (const Run& run : m_runs) {
        QRgb* const pixels = reinterpret_cast<QRgb*>(origin + run.row * bytesPerLine) + run.left;
        std::fill(pixels, pixels + run.count, run.pen ? pen : brush);
    }
    return true;
}

void TPolygonStamp::record(int stampWidth, int stampHeight)
{
    QImage stamp(stampWidth, stampHeight, QImage::Format_ARGB32);
    stamp.fill(0);
    QVector<QPoint> corners;
    for (const TRasterPoint& point : m_shape)
        corners.append(QPoint(int(point.x), int(point.y)));
    TImageRasterizer(stamp).Polygon(corners, m_penWidth, outlineMark, insideMark);
    m_runs.clear();
    for (int y = 0; y < stampHeight; ++y) {
        const QRgb* const row = reinterpret_cast<const QRgb*>(stamp.constScanLine(y));
        for (int x = 0; x < stampWidth;) {
            const QRgb mark = row[x];
            int end = x + 1;
            while (end < stampWidth && row[end] == mark)
                ++end;
            if (mark != 0)
                m_runs.push_back({y, x, end - x, mark == outlineMark});
            x = end;
        }
    }
    m_recorded = true;
}
