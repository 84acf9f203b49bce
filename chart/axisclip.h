#pragma once

#include <QPoint>

#include <cstdint>
#include <optional>

// A line of the chart between two points whose y may lie far beyond the
// plot (a y in 64 bits, as a value's y can be).
struct ChartSegment
{
    int x1 = 0;
    std::int64_t y1 = 0;
    int x2 = 0;
    std::int64_t y2 = 0;
};

struct ClippedSegment
{
    QPoint from;
    QPoint to;
};

// The part of the segment between the rows top and bottom, both included,
// its ends rounded to the nearest pixel; none when the segment lies wholly
// above or below them.
std::optional<ClippedSegment> ClipToRows(const ChartSegment& segment, int top, int bottom);
