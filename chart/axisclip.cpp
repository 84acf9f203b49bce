#include "axisclip.h"

#include "chartmath.h"

#include <algorithm>

std::optional<ClippedSegment> ClipToRows(const ChartSegment& segment, int top, int bottom)
{
    const long double y1 = segment.y1;
    const long double y2 = segment.y2;
    if ((y1 < top && y2 < top) || (y1 > bottom && y2 > bottom))
        return std::nullopt;
    // Where along the segment, from 0 at its start to 1 at its end, it
    // crosses the row y.
    const auto at = [&](long double y) { return (y - y1) / (y2 - y1); };
    const auto point = [&](long double t) {
        return QPoint(RoundToInt(segment.x1 + t * (segment.x2 - segment.x1)),
                      RoundToInt(y1 + t * (y2 - y1)));
    };
    long double from = 0;
    long double to = 1;
    if (y1 != y2) {
        const long double atTop = at(top);
        const long double atBottom = at(bottom);
        from = std::max(from, std::min(atTop, atBottom));
        to = std::min(to, std::max(atTop, atBottom));
    }
    // The ends that lie within the rows stay exactly where they are.
    const QPoint start = from == 0 ? QPoint(segment.x1, int(segment.y1)) : point(from);
    const QPoint end = to == 1 ? QPoint(segment.x2, int(segment.y2)) : point(to);
    return ClippedSegment{start, end};
}
