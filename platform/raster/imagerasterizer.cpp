#include "imagerasterizer.h"

#include "gdiellipse.h"
#include "pieoutline.h"
#include "widepen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Products of two coordinate differences of the whole int range need more
// than 64 bits.
__extension__ using Wide = __int128;

// The first whole number at or above numerator / denominator (denominator > 0).
template <typename Number> Number ceilDivide(Number numerator, Number denominator)
{
    return numerator >= 0 ? (numerator + denominator - 1) / denominator
                          : -(-numerator / denominator);
}

// Whether a product of the two stays far within 64 bits, whose arithmetic is
// much cheaper; only shapes near the int range's ends need more.
bool smallProduct(qint64 a, qint64 b)
{
    constexpr qint64 small = qint64(1) << 30;
    return a > -small && a < small && b > -small && b < small;
}

// The first whole number at or above a * b / denominator (denominator > 0).
qint64 ceilOfProduct(qint64 a, qint64 b, qint64 denominator)
{
    // Walks mostly start where their shape does: spared a division.
    if (a == 0 || b == 0)
        return 0;
    if (smallProduct(a, b) && denominator < (qint64(1) << 30))
        return ceilDivide<qint64>(a * b, denominator);
    return qint64(ceilDivide<Wide>(Wide(a) * b, denominator));
}

// The nearest whole number to a * b / denominator (denominator > 0), the
// smaller one when two are as near.
qint64 roundHalfDown(qint64 a, qint64 b, qint64 denominator)
{
    if (a == 0 || b == 0)
        return 0;
    if (smallProduct(a, b) && denominator < (qint64(1) << 30))
        return ceilDivide<qint64>(2 * a * b - denominator, 2 * denominator);
    return qint64(ceilDivide<Wide>(2 * Wide(a) * b - denominator, 2 * Wide(denominator)));
}

// The sign of ax * by - ay * bx.
int crossSign(qint64 ax, qint64 ay, qint64 bx, qint64 by)
{
    if (smallProduct(ax, by) && smallProduct(ay, bx)) {
        const qint64 cross = ax * by - ay * bx;
        return cross > 0 ? 1 : cross < 0 ? -1 : 0;
    }
    const Wide cross = Wide(ax) * by - Wide(ay) * bx;
    return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

// A run of pixels of one colour. gcc does not vectorize std::fill of 32-bit
// words at -O2, and a picture's background is rows of hundreds of them: four
// pixels a store at least, the last store overlapping the one before.
void fillPixels(QRgb* pixels, qint64 count, QRgb color)
{
    // White and black, whose four bytes are alike, take the C library's
    // widest stores.
    if (count >= 8 && color == (color & 0xff) * 0x01010101u) {
        std::memset(pixels, int(color & 0xff), std::size_t(count) * sizeof(QRgb));
        return;
    }
#ifdef __SSE2__
    if (count >= 8) {
        const __m128i four = _mm_set1_epi32(int(color));
        QRgb* const end = pixels + count;
        for (; end - pixels >= 8; pixels += 8) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), four);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + 4), four);
        }
        if (end - pixels > 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(end - 4), four);
        return;
    }
#endif
    std::fill(pixels, pixels + count, color);
}

// A steep line's rows are 2 to 4 pixels long: two stores of a pair of
// pixels, overlapping when the row is 3 pixels long, write any of them.
void fillRow(QRgb* pixels, qint64 count, QRgb color)
{
    if (count >= 2 && count <= 4) {
        const quint64 pair = quint64(color) << 32 | color;
        std::memcpy(pixels, &pair, sizeof pair);
        std::memcpy(pixels + count - 2, &pair, sizeof pair);
    } else if (count > 0) {
        fillPixels(pixels, count, color);
    }
}

// The index after i going round a polygon (a remainder would cost a division
// per edge).
std::size_t following(std::size_t i, std::size_t count)
{
    return i + 1 == count ? 0 : i + 1;
}

TRasterPoint vertex(QPoint point)
{
    return {point.x(), point.y()};
}

TRasterPoint moved(TRasterPoint point, QPoint offset)
{
    return {point.x + offset.x(), point.y + offset.y()};
}

} // namespace

TImageRasterizer::TImageRasterizer(QImage& image, TPolygonStamp* stamp)
    : m_bits(image.bits()), m_bytesPerLine(image.bytesPerLine()), m_width(image.width()),
      m_height(image.height()), m_stamp(stamp)
{
}

bool TImageRasterizer::canDraw(const QImage& image)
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

bool TImageRasterizer::canDrawWidth(int width)
{
    // Wider round pens have dots of GDI's ellipse, not drawn here.
    return width <= 3;
}

bool TImageRasterizer::canDrawPie(int x1, int y1, int x2, int y2)
{
    return std::abs(qint64(x2) - x1) <= largestWalkedSide &&
           std::abs(qint64(y2) - y1) <= largestWalkedSide;
}

template <typename PlotPixel>
void TImageRasterizer::walkLine(TRasterPoint from, TRasterPoint to, PlotPixel plotPixel) const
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
    if (first > last)
        return;
    // Across the line, the pixel nearest to across * i / length, walked step
    // by step as a fraction: its offset, and how far it lies past the exact
    // value in 1 / (2 * length), below 2 * length.
    const qint64 twiceLength = 2 * length;
    qint64 offset = roundHalfDown(across, first, length);
    // Below 2 * length: the low 64 bits of the products suffice.
    qint64 excess = qint64(quint64(offset) * quint64(twiceLength) -
                           2 * quint64(across) * quint64(first) + quint64(length));
    const qint64 offsetStep = ceilDivide(across, length);
    const qint64 excessStep = offsetStep * twiceLength - 2 * across;
    for (qint64 i = first; i <= last; ++i) {
        const qint64 along = start + i * step;
        const qint64 beside = acrossStart + offset;
        if (alongX)
            plotPixel(along, beside, i);
        else
            plotPixel(beside, along, i);
        offset += offsetStep;
        excess += excessStep;
        const bool carry = excess >= twiceLength;
        offset -= carry;
        excess -= carry ? twiceLength : 0;
    }
}

void TImageRasterizer::line(QPoint from, QPoint to, const TRasterPen& pen)
{
    if (pen.gaps)
        dottedLine(vertex(from), vertex(to), pen, 0);
    else
        line(vertex(from), vertex(to), pen.width, pen.color);
}

void TImageRasterizer::line(TRasterPoint from, TRasterPoint to, int width, QRgb pen)
{
    if (width <= 1) {
        if (from == to)
            return;
        walkLine(from, to, [&](qint64 x, qint64 y, qint64) {
            if (TRasterPoint{x, y} != to)
                plot(x, y, pen);
        });
        return;
    }
    if (from != to) {
        const TWidePenSides sides = WidePenSides(to.x - from.x, to.y - from.y, width);
        const TRasterPoint body[] = {moved(from, sides.first), moved(to, sides.first),
                                     moved(to, sides.second), moved(from, sides.second)};
        // The body's corners all turn the way its length turns to its width.
        const QPoint across = sides.second - sides.first;
        fillConvex(body, 4, pen, crossSign(to.x - from.x, to.y - from.y, across.x(), across.y()));
    }
    dot(from, width, pen);
    dot(to, width, pen);
}

void TImageRasterizer::dottedLine(TRasterPoint from, TRasterPoint to, const TRasterPen& pen,
                                  qint64 phase)
{
    if (from == to)
        return;
    if (from.x == to.x || from.y == to.y) {
        straightDottedLine(from, to, pen, phase);
        return;
    }
    const qint64 period = pen.dash + pen.gap;
    walkLine(from, to, [&](qint64 x, qint64 y, qint64 step) {
        if (TRasterPoint{x, y} != to)
            plot(x, y, (phase + step) % period < pen.dash ? pen.color : *pen.gaps);
    });
}

void TImageRasterizer::straightDottedLine(TRasterPoint from, TRasterPoint to, const TRasterPen& pen,
                                          qint64 phase)
{
    // The grid's lines: every pixel on one row or column, walked by pointer
    // with the pattern's place counted, as walkLine would plot them.
    const bool alongX = from.y == to.y;
    const qint64 start = alongX ? from.x : from.y;
    const qint64 stop = alongX ? to.x : to.y;
    const qint64 across = alongX ? from.y : from.x;
    if (across < 0 || across >= (alongX ? m_height : m_width))
        return;
    const qint64 step = stop > start ? 1 : -1;
    const qint64 size = alongX ? m_width : m_height;
    // Steps 0 to length - 1: the end pixel is not drawn.
    const qint64 length = std::abs(stop - start);
    const qint64 first = std::max<qint64>(step > 0 ? -start : start - (size - 1), 0);
    const qint64 last = std::min(step > 0 ? size - 1 - start : start, length - 1);
    if (first > last)
        return;
    const qsizetype pixelStride = alongX ? qsizetype(sizeof(QRgb)) : m_bytesPerLine;
    const qsizetype stride = step * pixelStride;
    const qint64 firstAlong = start + first * step;
    uchar* pixel = alongX ? m_bits + across * m_bytesPerLine + firstAlong * qsizetype(sizeof(QRgb))
                          : m_bits + firstAlong * m_bytesPerLine + across * qsizetype(sizeof(QRgb));
    const qint64 period = pen.dash + pen.gap;
    qint64 place = (phase + first) % period;
    for (qint64 i = first; i <= last; ++i, pixel += stride) {
        *reinterpret_cast<QRgb*>(pixel) = place < pen.dash ? pen.color : *pen.gaps;
        place = place + 1 == period ? 0 : place + 1;
    }
}

void TImageRasterizer::outline(const TRasterPoint* points, std::size_t count, const TRasterPen& pen,
                               const qint64* lengths)
{
    qint64 phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const TRasterPoint from = points[i];
        const TRasterPoint to = points[following(i, count)];
        if (!pen.gaps) {
            line(from, to, pen.width, pen.color);
            continue;
        }
        dottedLine(from, to, pen, phase);
        const qint64 length =
            lengths ? lengths[i] : std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        phase = (phase + length) % (pen.dash + pen.gap);
    }
}

void TImageRasterizer::rectangle(int x1, int y1, int x2, int y2, const TRasterPen& pen, QRgb brush)
{
    const qint64 left = std::min(x1, x2);
    const qint64 top = std::min(y1, y2);
    const qint64 right = qint64(std::max(x1, x2)) - 1;
    const qint64 bottom = qint64(std::max(y1, y2)) - 1;
    if (right < left || bottom < top)
        return;
    const qint64 firstRow = std::max<qint64>(top + 1, 0);
    const qint64 lastRow = std::min<qint64>(bottom - 1, m_height - 1);
    for (qint64 y = firstRow; y <= lastRow; ++y)
        span(y, left + 1, right - 1, brush);
    // A one-pixel pen, but for the dotted one, sets every pixel of the
    // outline of a rectangle at least two pixels wide and high. Narrower,
    // the outline goes there and back over the same pixels: one pixel draws
    // nothing.
    if (pen.width <= 1 && !pen.gaps && right > left && bottom > top) {
        span(top, left, right, pen.color);
        span(bottom, left, right, pen.color);
        for (qint64 y = firstRow; y <= lastRow; ++y) {
            plot(left, y, pen.color);
            plot(right, y, pen.color);
        }
        return;
    }
    const TRasterPoint corners[] = {{right, top}, {left, top}, {left, bottom}, {right, bottom}};
    outline(corners, 4, pen);
}

void TImageRasterizer::polygon(const QVector<QPoint>& points, const TRasterPen& pen, QRgb brush)
{
    m_points.clear();
    for (const QPoint& point : points)
        m_points.push_back(vertex(point));
    if (m_stamp && !pen.gaps &&
        m_stamp->draw(m_bits, m_bytesPerLine, m_width, m_height, m_points, pen.width, pen.color,
                      brush))
        return;
    polygon(m_points, pen, brush);
}

void TImageRasterizer::pie(int x1, int y1, int x2, int y2, QPoint start, QPoint end,
                           const TRasterPen& pen, QRgb brush)
{
    // The arc is kept a few pixels beyond the picture, out of reach of the
    // widest pen drawn here.
    constexpr qint64 margin = 4;
    const TPieOutline pie = PieOutline(
        std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), vertex(start),
        vertex(end), {-margin, -margin, m_width - 1 + margin, m_height - 1 + margin});
    if (pie.corners.size() < 2)
        return;
    fillPolygon(pie.corners.data(), pie.corners.size(), brush);
    outline(pie.corners.data(), pie.corners.size(), pen, pie.lengths.data());
}

void TImageRasterizer::polygon(const std::vector<TRasterPoint>& points, const TRasterPen& pen,
                               QRgb brush)
{
    // A polygon of one point has no edge, not even for a wide pen's dot.
    if (points.size() < 2)
        return;
    fillPolygon(points.data(), points.size(), brush);
    outline(points.data(), points.size(), pen);
}

void TImageRasterizer::Edge::startAt(qint64 row)
{
    const qint64 dx = lower.x - upper.x;
    height = lower.y - upper.y;
    const qint64 offset = ceilOfProduct(dx, row - upper.y, height);
    crossing = upper.x + offset;
    // offset * height - dx * (row - upper.y), below height: the low 64 bits suffice.
    excess = qint64(quint64(offset) * quint64(height) - quint64(dx) * quint64(row - upper.y));
    // A steep edge's step is 0 or 1 (-1 at 45 degrees leftwards), spared a
    // division.
    step = std::abs(dx) <= height ? qint64(dx > 0) - qint64(dx == -height) : ceilDivide(dx, height);
    stepExcess = step * height - dx;
}

void TImageRasterizer::fillPolygon(const TRasterPoint* points, std::size_t count, QRgb brush)
{
    if (count < 3)
        return;
    if (descendsOnce(points, count)) {
        fillConvex(points, count, brush, turning(points, count));
        return;
    }
    // The edges that cross rows, from the top down; each row takes the
    // crossings of the edges that span it.
    m_edges.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const TRasterPoint a = points[i];
        const TRasterPoint b = points[following(i, count)];
        if (a.y != b.y)
            m_edges.push_back(a.y < b.y ? Edge{a, b} : Edge{b, a});
    }
    std::sort(m_edges.begin(), m_edges.end(),
              [](const Edge& a, const Edge& b) { return a.upper.y < b.upper.y; });
    qint64 bottom = 0;
    for (const Edge& edge : m_edges)
        bottom = std::max(bottom, edge.lower.y);
    bottom = std::min<qint64>(bottom, m_height);
    std::size_t next = 0;
    std::vector<Edge>& active = m_active;
    active.clear();
    for (qint64 y = m_edges.empty() ? 0 : std::max<qint64>(m_edges.front().upper.y, 0); y < bottom;
         ++y) {
        while (next < m_edges.size() && m_edges[next].upper.y <= y) {
            active.push_back(m_edges[next++]);
            active.back().startAt(y);
        }
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [y](const Edge& edge) { return edge.lower.y <= y; }),
                     active.end());
        m_crossings.clear();
        for (Edge& edge : active) {
            m_crossings.push_back(edge.crossing);
            edge.nextRow();
        }
        std::sort(m_crossings.begin(), m_crossings.end());
        for (std::size_t i = 0; i + 1 < m_crossings.size(); i += 2)
            span(y, m_crossings[i], m_crossings[i + 1] - 1, brush);
    }
}

// The edges of a convex polygon from its top vertex down to its bottom one,
// one way round.
class TImageRasterizer::Chain
{
public:
    Chain(const TRasterPoint* points, std::size_t count, std::size_t top, std::size_t step)
        : m_points(points), m_count(count), m_at(top), m_step(step)
    {
    }
    // The chain's edge that spans a row, at that row; rows taken in order.
    Edge& edgeAt(qint64 row)
    {
        while (!m_started || m_edge.lower.y <= row) {
            const TRasterPoint upper = m_points[m_at];
            m_at += m_step;
            if (m_at >= m_count)
                m_at -= m_count;
            const TRasterPoint lower = m_points[m_at];
            if (upper.y == lower.y)
                continue; // a flat edge crosses no row
            m_edge = Edge{upper, lower};
            m_edge.startAt(row);
            m_started = true;
        }
        return m_edge;
    }

private:
    const TRasterPoint* m_points;
    std::size_t m_count;
    std::size_t m_at;
    std::size_t m_step;
    Edge m_edge;
    bool m_started = false;
};

bool TImageRasterizer::descendsOnce(const TRasterPoint* points, std::size_t count)
{
    // Going round, the edges turn from down to up (or back) only twice: every
    // row then crosses two edges, as a convex polygon's rows do.
    int turns = 0;
    int previous = 0;
    int first = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const qint64 dy = points[following(i, count)].y - points[i].y;
        const int direction = dy > 0 ? 1 : dy < 0 ? -1 : 0;
        if (direction == 0)
            continue;
        if (first == 0)
            first = direction;
        else if (direction != previous)
            ++turns;
        previous = direction;
    }
    if (previous != first)
        ++turns;
    return turns <= 2;
}

int TImageRasterizer::turning(const TRasterPoint* points, std::size_t count)
{
    // Each edge that has a length turns from the one before it, a corner
    // given twice passed over: a turn at it still counts.
    const auto edge = [&](std::size_t i) {
        const TRasterPoint to = points[following(i, count)];
        return TRasterPoint{to.x - points[i].x, to.y - points[i].y};
    };
    const TRasterPoint none{0, 0};
    TRasterPoint before = none;
    for (std::size_t i = count; i-- > 0 && before == none;)
        before = edge(i);
    int turn = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const TRasterPoint after = edge(i);
        if (after == none)
            continue;
        const int sign = crossSign(before.x, before.y, after.x, after.y);
        if (sign != 0 && turn != 0 && sign != turn)
            return 0;
        if (sign != 0)
            turn = sign;
        before = after;
    }
    return turn;
}

void TImageRasterizer::fillConvex(const TRasterPoint* points, std::size_t count, QRgb brush,
                                  int turn)
{
    std::size_t top = 0;
    std::size_t bottom = 0;
    bool insideColumns = true;
    for (std::size_t i = 0; i < count; ++i) {
        if (points[i].y < points[top].y)
            top = i;
        if (points[i].y > points[bottom].y)
            bottom = i;
        insideColumns = insideColumns && points[i].x >= 0 && points[i].x <= m_width;
    }
    // Of a polygon that turns one way only, one chain is the left side of
    // every row: clockwise on the screen, the chain that goes forward from
    // the top is the right one.
    Chain forward(points, count, top, 1);
    Chain backward(points, count, top, count - 1);
    const qint64 end = std::min<qint64>(points[bottom].y, m_height);
    qint64 y = std::max<qint64>(points[top].y, 0);
    while (y < end) {
        Edge& a = forward.edgeAt(y);
        Edge& b = backward.edgeAt(y);
        const qint64 stop = std::min({end, a.lower.y, b.lower.y});
        if (turn != 0 && insideColumns)
            fillInside(turn > 0 ? b : a, turn > 0 ? a : b, y, stop, brush);
        else
            fillBetween(a, b, y, stop, brush);
        y = stop;
    }
}

namespace {

// An edge that moves at most one pixel a row, walked a run of rows at a time:
// its crossing stays put for rows at a stretch, and the rows between two
// moves of either edge all have the same ends.
class SteepWalk
{
public:
    // excess: as the edge's, how far right of the edge the crossing is, in
    // 1 / height.
    SteepWalk(qint64 crossing, qint64 excess, qint64 dx, qint64 height)
        : m_crossing(crossing), m_excess(excess), m_dx(dx)
    {
        if (dx == 0) {
            // Never moves: no remainder reaches the slope.
            m_rows = std::numeric_limits<qint64>::max();
            m_slope = std::numeric_limits<qint64>::max();
            return;
        }
        // The crossing moves on the first row where the edge passes it
        // (leftwards: reaches the pixel before it), after `ahead / |dx|`
        // rows that do not: ahead is what is left of the edge's excess
        // before it wraps.
        m_slope = std::abs(dx);
        const qint64 ahead = dx > 0 ? excess : height - 1 - excess;
        m_rows = ahead / m_slope + 1;
        m_aheadRemainder = ahead % m_slope;
        m_wholeRun = height / m_slope;
        m_runRemainder = height % m_slope;
        m_wrap = dx > 0 ? height : -height;
        m_direction = dx > 0 ? 1 : -1;
    }

    qint64 crossing() const { return m_crossing; }
    qint64 excess() const { return m_excess; }
    // Before the crossing moves, the row it moves on included.
    qint64 rows() const { return m_rows; }

    // As many rows as nextRow walks one by one, at most the rows to the
    // move. Without a branch: which side moves first follows the slopes'
    // fractions, which no branch predictor guesses.
    void advance(qint64 count)
    {
        // On the move, the excess wraps back and the crossing moves one
        // pixel along the edge.
        const bool move = count == m_rows;
        m_excess -= count * m_dx;
        m_excess += move ? m_wrap : 0;
        m_crossing += move ? m_direction : 0;
        // After a move, ahead is the remainder before it less |dx| plus
        // height: the next run is height / |dx| rows, one more when the
        // remainders add up to |dx| (never without a move: the remainder
        // stays below |dx|). Spared a division per move.
        m_aheadRemainder += move ? m_runRemainder : 0;
        const bool carry = m_aheadRemainder >= m_slope;
        m_aheadRemainder -= carry ? m_slope : 0;
        m_rows += (move ? m_wholeRun : 0) + carry - count;
    }

private:
    qint64 m_crossing;
    qint64 m_excess;
    qint64 m_dx;
    qint64 m_rows = 0;
    qint64 m_slope = 0;          // |dx|
    qint64 m_aheadRemainder = 0; // ahead % |dx|
    qint64 m_wholeRun = 0;       // height / |dx|
    qint64 m_runRemainder = 0;   // height % |dx|
    qint64 m_wrap = 0;           // the excess's move on a move of the crossing ...
    qint64 m_direction = 0;      // ... and the crossing's
};

// The same run of pixels on count rows, one below the other.
void fillRows(uchar* row, qsizetype bytesPerLine, qint64 left, qint64 length, qint64 count,
              QRgb color)
{
    if (length < 2 || length > 4) {
        for (; count > 0; --count, row += bytesPerLine)
            fillRow(reinterpret_cast<QRgb*>(row) + left, length, color);
        return;
    }
    // The rows of a steep line, the length tested once for the run: as
    // few stores a row as its length takes.
    const quint64 pair = quint64(color) << 32 | color;
    uchar* pixels = row + left * qsizetype(sizeof(QRgb));
    if (length == 2) {
        for (; count > 0; --count, pixels += bytesPerLine)
            std::memcpy(pixels, &pair, sizeof pair);
    } else if (length == 3) {
        for (; count > 0; --count, pixels += bytesPerLine) {
            std::memcpy(pixels, &pair, sizeof pair);
            std::memcpy(pixels + sizeof pair, &color, sizeof color);
        }
    } else {
        for (; count > 0; --count, pixels += bytesPerLine) {
            std::memcpy(pixels, &pair, sizeof pair);
            std::memcpy(pixels + sizeof pair, &pair, sizeof pair);
        }
    }
}

} // namespace

void TImageRasterizer::fillInside(Edge& left, Edge& right, qint64 y, qint64 stop, QRgb brush)
{
    const qint64 leftDx = left.lower.x - left.upper.x;
    const qint64 rightDx = right.lower.x - right.upper.x;
    if (std::abs(leftDx) <= left.height && std::abs(rightDx) <= right.height) {
        // The sides of steep lines: their rows are walked a run at a time.
        SteepWalk a(left.crossing, left.excess, leftDx, left.height);
        SteepWalk b(right.crossing, right.excess, rightDx, right.height);
        const qsizetype bytesPerLine = m_bytesPerLine;
        uchar* row = m_bits + y * bytesPerLine;
        while (y < stop) {
            const qint64 count = std::min({stop - y, a.rows(), b.rows()});
            fillRows(row, bytesPerLine, a.crossing(), b.crossing() - a.crossing(), count, brush);
            row += count * bytesPerLine;
            y += count;
            a.advance(count);
            b.advance(count);
        }
        left.crossing = a.crossing();
        left.excess = a.excess();
        right.crossing = b.crossing();
        right.excess = b.excess();
        return;
    }
    // Walked on copies, which stay in registers while the pixels are written
    // (an int of the rasterizer could be one of them, as far as the compiler
    // knows).
    Edge leftCopy = left;
    Edge rightCopy = right;
    const qsizetype bytesPerLine = m_bytesPerLine;
    uchar* row = m_bits + y * bytesPerLine;
    for (; y < stop; ++y, row += bytesPerLine) {
        fillRow(reinterpret_cast<QRgb*>(row) + leftCopy.crossing,
                rightCopy.crossing - leftCopy.crossing, brush);
        leftCopy.nextRow();
        rightCopy.nextRow();
    }
    left = leftCopy;
    right = rightCopy;
}

void TImageRasterizer::fillBetween(Edge& a, Edge& b, qint64 y, qint64 stop, QRgb brush)
{
    Edge first = a;
    Edge second = b;
    const qint64 width = m_width;
    const qsizetype bytesPerLine = m_bytesPerLine;
    uchar* row = m_bits + y * bytesPerLine;
    for (; y < stop; ++y, row += bytesPerLine) {
        const qint64 left = std::max<qint64>(std::min(first.crossing, second.crossing), 0);
        const qint64 right = std::min(std::max(first.crossing, second.crossing), width);
        fillRow(reinterpret_cast<QRgb*>(row) + left, right - left, brush);
        first.nextRow();
        second.nextRow();
    }
    a = first;
    b = second;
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
    fillPixels(row + left, right + 1 - left, color);
}

void TImageRasterizer::dot(TRasterPoint centre, int width, QRgb color)
{
    const qint64 x = centre.x;
    const qint64 y = centre.y;
    if (x >= 1 && y >= 1 && x + 1 < m_width && y + 1 < m_height) {
        // Wholly inside, as the lines of a chart's plot are: written
        // without the spans' clipping.
        uchar* const row = m_bits + y * m_bytesPerLine;
        QRgb* const above = reinterpret_cast<QRgb*>(row - m_bytesPerLine) + x;
        QRgb* const at = reinterpret_cast<QRgb*>(row) + x;
        if (width == 2) {
            above[-1] = above[0] = color;
            at[-1] = at[0] = color;
            return;
        }
        above[0] = color;
        at[-1] = at[0] = at[1] = color;
        reinterpret_cast<QRgb*>(row + m_bytesPerLine)[x] = color;
        return;
    }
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
