#include "fineline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// floor() of a value from -2 to a little over an image's width or height,
// in one conversion: a bias makes it positive, where truncating is flooring.
int floorOf(double value)
{
    constexpr double bias = 1 << 20;
    return int(value + bias) - int(bias);
}

// Where the row at height y meets the disc of radius r around the centre,
// joined to the span [left, right] (empty when left > right).
void joinDisc(QPointF centre, double r, double y, double& left, double& right)
{
    const double dy = y - centre.y();
    if (dy > r || dy < -r)
        return;
    const double half = std::sqrt(r * r - dy * dy);
    if (left > right) {
        left = centre.x() - half;
        right = centre.x() + half;
        return;
    }
    left = std::min(left, centre.x() - half);
    right = std::max(right, centre.x() + half);
}

} // namespace

void FillFineLine(QImage& image, QPointF from, QPointF to, double width, bool roundEnds, QRgb color)
{
    const double r = width / 2;
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    if (length == 0 && !roundEnds)
        return;
    const int top = std::max(0, int(std::floor(std::min(from.y(), to.y()) - r)));
    const int bottom =
        std::min(image.height() - 1, int(std::floor(std::max(from.y(), to.y()) + r)) + 1);
    if (top > bottom)
        return;
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const int lastColumn = image.width() - 1;
    if (!roundEnds && (along.x() == 0 || along.y() == 0)) {
        // Along a row or a column: a rectangle, the pixels whose centres
        // it covers.
        const QRectF band =
            QRectF(from, to).normalized().adjusted(along.y() == 0 ? 0 : -r, along.x() == 0 ? 0 : -r,
                                                   along.y() == 0 ? 0 : r, along.x() == 0 ? 0 : r);
        const double height = image.height();
        const double width = lastColumn + 2.0;
        const int left = std::max(0, -floorOf(0.5 - std::clamp(band.left(), -1.0, width)));
        const int right =
            std::min(lastColumn, floorOf(std::clamp(band.right(), -1.0, width) - 0.5));
        const int first = std::max(top, -floorOf(0.5 - std::clamp(band.top(), -1.0, height + 2)));
        const int last =
            std::min(bottom, floorOf(std::clamp(band.bottom(), -1.0, height + 2) - 0.5));
        for (int row = first; row <= last && left <= right; ++row) {
            auto* pixels = reinterpret_cast<QRgb*>(bits + row * bytesPerLine);
            std::fill(pixels + left, pixels + right + 1, color);
        }
        return;
    }
    // A point lies on the line when its distance along it is 0 to length
    // and across it at most r; the ends add a disc of radius r. Each bound
    // is a pair of parallel edges, met by a row at an x that moves by a
    // fixed step from row to row, unless the edges run along the rows.
    const QPointF unit = length > 0 ? along / length : QPointF(1, 0);
    const double centre = top + 0.5 - from.y(); // of the first row's pixels
    const bool lengthwiseCrosses = unit.x() != 0;
    const bool crosswiseCrosses = unit.y() != 0;
    const double lengthwiseStep = lengthwiseCrosses ? -unit.y() / unit.x() : 0;
    const double crosswiseStep = crosswiseCrosses ? unit.x() / unit.y() : 0;
    double lengthwiseA = 0, lengthwiseB = 0, crosswiseA = 0, crosswiseB = 0;
    if (lengthwiseCrosses) {
        lengthwiseA = from.x() + lengthwiseStep * centre;
        lengthwiseB = from.x() + length / unit.x() + lengthwiseStep * centre;
    }
    if (crosswiseCrosses) {
        // The normal (-uy, ux): -r <= -uy (x - x0) + ux y' <= r.
        crosswiseA = from.x() + r / unit.y() + crosswiseStep * centre;
        crosswiseB = from.x() - r / unit.y() + crosswiseStep * centre;
    }
    if (lengthwiseA > lengthwiseB)
        std::swap(lengthwiseA, lengthwiseB);
    if (crosswiseA > crosswiseB)
        std::swap(crosswiseA, crosswiseB);
    // The rows whose span is the crosswise band's alone: for a point of the
    // row at distance s across the line, the distance along it is
    // (dy - s ux) / uy, within 0 to length for every |s| <= r when the
    // centre's is within r |ux / uy| of both ends; the ends' discs add
    // nothing there.
    int middleFirst = 1;
    int middleLast = 0;
    if (crosswiseCrosses) {
        const double margin = r * std::abs(unit.x() / unit.y());
        if (length - margin >= margin) {
            const double low = unit.y() * (unit.y() > 0 ? margin : length - margin);
            const double high = unit.y() * (unit.y() > 0 ? length - margin : margin);
            // Rows whose centres' dy lie within [low, high].
            middleFirst = int(std::ceil(from.y() + low - 0.5));
            middleLast = int(std::floor(from.y() + high - 0.5));
        }
    }
    const double discTop = std::min(from.y(), to.y()) - r;
    const double discBottom = std::max(from.y(), to.y()) + r;
    const int fastFirst = std::max(middleFirst, top);
    const int fastLast = std::min(middleLast, bottom);
    for (int row = top; row <= bottom; ++row) {
        if (row == fastFirst && fastFirst <= fastLast) {
            // The middle rows in fixed point, 32 bits of fraction: a row is
            // two additions and two shifts, not a chain of roundings.
            const int rows = fastLast - fastFirst + 1;
            const double lastA = crosswiseA + crosswiseStep * (rows - 1);
            const double lastB = crosswiseB + crosswiseStep * (rows - 1);
            constexpr double reach = double(1 << 30);
            if (std::max({std::abs(crosswiseA), std::abs(crosswiseB), std::abs(lastA),
                          std::abs(lastB)}) < reach) {
                constexpr double one = 4294967296.0; // 2^32
                const auto fixed = [](double value) {
                    return std::int64_t(std::llround(value * one));
                };
                // The pixels whose centres lie on the span: from ceil(a - 0.5)
                // to floor(b - 0.5).
                std::int64_t a = fixed(crosswiseA - 0.5);
                std::int64_t b = fixed(crosswiseB - 0.5);
                const std::int64_t step = fixed(crosswiseStep);
                uchar* line = bits + qsizetype(fastFirst) * bytesPerLine;
                for (int i = 0; i < rows; ++i, a += step, b += step, line += bytesPerLine) {
                    const int first = std::max(0, int((a + (std::int64_t(1) << 32) - 1) >> 32));
                    const int last = std::min(lastColumn, int(b >> 32));
                    if (first <= last) {
                        auto* pixels = reinterpret_cast<QRgb*>(line);
                        std::fill(pixels + first, pixels + last + 1, color);
                    }
                }
                crosswiseA += crosswiseStep * rows;
                crosswiseB += crosswiseStep * rows;
                lengthwiseA += lengthwiseStep * rows;
                lengthwiseB += lengthwiseStep * rows;
                row = fastLast;
                continue;
            }
        }
        const double y = row + 0.5;
        const double dy = y - from.y();
        double left = -1e9;
        double right = 1e9;
        if (lengthwiseCrosses) {
            left = lengthwiseA > left ? lengthwiseA : left;
            right = lengthwiseB < right ? lengthwiseB : right;
        } else if (unit.y() * dy < 0 || unit.y() * dy > length) {
            right = left - 1;
        }
        if (crosswiseCrosses) {
            left = crosswiseA > left ? crosswiseA : left;
            right = crosswiseB < right ? crosswiseB : right;
        } else if (unit.x() * dy < -r || unit.x() * dy > r) {
            right = left - 1;
        }
        lengthwiseA += lengthwiseStep;
        lengthwiseB += lengthwiseStep;
        crosswiseA += crosswiseStep;
        crosswiseB += crosswiseStep;
        if (left > right)
            left = 1, right = 0;
        if (roundEnds && y >= discTop && y <= discBottom) {
            joinDisc(from, r, y, left, right);
            joinDisc(to, r, y, left, right);
        }
        if (left > right)
            continue;
        // The pixels whose centres lie on the span, within the image.
        left = std::clamp(left, -1.0, lastColumn + 2.0);
        right = std::clamp(right, -1.0, lastColumn + 2.0);
        const int first = std::max(0, -floorOf(0.5 - left)); // ceil(left - 0.5)
        const int last = std::min(lastColumn, floorOf(right - 0.5));
        if (first > last)
            continue;
        auto* pixels = reinterpret_cast<QRgb*>(bits + row * bytesPerLine);
        std::fill(pixels + first, pixels + last + 1, color);
    }
}

bool IsConvex(const QPolygonF& polygon)
{
    const qsizetype count = polygon.size();
    int turn = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const QPointF a = polygon[i];
        const QPointF b = polygon[(i + 1) % count];
        const QPointF c = polygon[(i + 2) % count];
        const double cross = (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
        if (cross == 0)
            continue;
        const int sign = cross > 0 ? 1 : -1;
        if (turn != 0 && sign != turn)
            return false;
        turn = sign;
    }
    return true;
}

void FillFineConvexPolygon(QImage& image, const QPolygonF& polygon, QRgb color)
{
    if (polygon.size() < 3)
        return;
    const QRectF bounds = polygon.boundingRect();
    const int top = std::max(0, int(std::floor(bounds.top())));
    const int bottom = std::min(image.height() - 1, int(std::ceil(bounds.bottom())));
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const int lastColumn = image.width() - 1;
    const qsizetype count = polygon.size();
    for (int row = top; row <= bottom; ++row) {
        const double y = row + 0.5;
        double left = 1e9;
        double right = -1e9;
        for (qsizetype i = 0; i < count; ++i) {
            const QPointF a = polygon[i];
            const QPointF b = polygon[(i + 1) % count];
            if ((y < a.y() && y < b.y()) || (y > a.y() && y > b.y()) || a.y() == b.y())
                continue;
            const double x = a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (left > right)
            continue;
        left = std::clamp(left, -1.0, lastColumn + 2.0);
        right = std::clamp(right, -1.0, lastColumn + 2.0);
        const int first = std::max(0, -floorOf(0.5 - left));
        const int last = std::min(lastColumn, floorOf(right - 0.5));
        if (first > last)
            continue;
        auto* pixels = reinterpret_cast<QRgb*>(bits + row * bytesPerLine);
        std::fill(pixels + first, pixels + last + 1, color);
    }
}
