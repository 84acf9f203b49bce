#pragma once

#include "graphdata.h"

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
