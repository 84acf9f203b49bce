#pragma once

#include "graphdata.h"

#include <cstdint>

// Sets the text to the decimal text of the value, and leaves it alone when it
// reads so already: a drawing fills all 31 Y-axis texts, and a feeding all
// 100 point labels, with texts that seldom change.
void SetDecimalText(QString& text, std::int64_t value);

// Writes the 31 Y-axis texts: text k is round((k - 1 - ZeroOffset) * ScaleStep).
void FillYLegends(GraphData& data);

// Works out GraphType, ScaleStep, ZeroOffset, YLegendCount, SeriesCount and
// PointCount from the values and fills the Y-axis texts. Returns whether the
// values hold a negative minimum. Throws EZeroDivide or EInvalidOp when
// defaultYLegends is 0, after GraphType has been set.
bool ComputeScale(GraphData& data, const ValueTable& values, int defaultGraphType,
                  int defaultYLegends);

// Averages[p]: the sum of the 100 values at point p over SeriesCount, or 0
// without series in use.
void ComputeAverages(GraphData& data, const ValueTable& values);
