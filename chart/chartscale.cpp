#include "chartscale.h"

#include "chartmath.h"

void FillYLegends(GraphData& data)
{
    for (int k = 1; k <= MaxYLegends; ++k) {
        const long double step =
            (k - 1 - data.ZeroOffset) * static_cast<long double>(data.ScaleStep);
        data.YLegends[k] = QString::number(RoundEven(step));
    }
}

bool ComputeScale(GraphData& data, const ValueTable& values, int defaultGraphType,
                  int defaultYLegends)
{
    data.GraphType = defaultGraphType;

    // Cells that were never set hold 0 and take part in the minimum and maximum.
    double max = -99999999.0;
    double min = 99999999.0;
    int pointsInUse = 0;
    int seriesInUse = 0;
    for (int p = 1; p <= MaxPoints; ++p) {
        for (int s = 1; s <= MaxSeries; ++s) {
            const double v = values.value(s, p);
            if (v < min)
                min = v;
            if (v != 0 && p > pointsInUse)
                pointsInUse = p;
            if (v != 0 && s > seriesInUse)
                seriesInUse = s;
            if (v > max)
                max = v;
        }
    }

    data.ScaleStep = double(RoundEven(Divide(1.1L * max, defaultYLegends)));
    if (data.GraphType == 2) {
        const long double stacked = Divide(Divide((long double)max + min, 1.9L), defaultYLegends);
        data.ScaleStep = double(RoundEven(stacked * seriesInUse));
    }
    const bool hasNegatives = min < 0;
    if (hasNegatives) {
        data.ScaleStep =
            double(RoundEven(Divide(((long double)max - min) * 1.1L, defaultYLegends)));
        if (data.ScaleStep == 0)
            data.ScaleStep = 1;
        data.GraphType = 3; // negative values are always drawn as lines
        data.ZeroOffset = RoundToInt(Divide(-(long double)min, data.ScaleStep));
    }
    if (data.ScaleStep == 0) {
        data.ScaleStep = 1;
        data.YLegendCount = RoundToInt((long double)seriesInUse * max);
    }
    if (data.YLegendCount == 0)
        data.YLegendCount = 1;
    data.SeriesCount = seriesInUse;
    data.PointCount = pointsInUse;
    FillYLegends(data);
    return hasNegatives;
}

void ComputeAverages(GraphData& data, const ValueTable& values)
{
    for (int p = 1; p <= MaxPoints; ++p) {
        double sum = 0;
        for (int s = 1; s <= MaxSeries; ++s)
            sum += values.value(s, p);
        data.Averages[p] = data.SeriesCount == 0 ? 0.0 : double(Divide(sum, data.SeriesCount));
    }
}
