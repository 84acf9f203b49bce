#include "chartscale.h"

#include "chartmath.h"
#include "graphtype.h"

#include <array>
#include <charconv>

void SetDecimalText(QString& text, std::int64_t value)
{
    std::array<char, 24> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    const QLatin1String decimal(digits.data(), end);
    if (text != decimal)
        text = decimal;
}

void FillYLegends(GraphData& data)
{
    for (int k = 1; k <= MaxYLegends; ++k) {
        const long double step =
            (k - 1 - data.ZeroOffset) * static_cast<long double>(data.ScaleStep);
        SetDecimalText(data.YLegends[k], RoundEven(step));
    }
}

bool ComputeScale(GraphData& data, const ValueTable& values, int defaultGraphType,
                  int defaultYLegends)
{
    data.GraphType = defaultGraphType;

    // Cells that were never set hold 0 and take part in the minimum and maximum.
    // The order of the scan changes none of the results: the counters are
    // the highest indices in use, and a minimum or maximum differs at most by
    // the sign of a zero, which no result below can show.
    double max = -99999999.0;
    double min = 99999999.0;
    int pointsInUse = 0;
    int seriesInUse = 0;
    for (int s = 1; s <= values.storedSeries(); ++s) {
        const double* points = values.pointsOf(s);
        for (int p = 1; p <= MaxPoints; ++p) {
            const double v = points[p - 1];
            if (v < min)
                min = v;
            if (v != 0 && p > pointsInUse)
                pointsInUse = p;
            if (v != 0)
                seriesInUse = s;
            if (v > max)
                max = v;
        }
    }
    if (values.storedSeries() < MaxSeries) {
        // The series not stored hold 0.
        if (0.0 < min)
            min = 0.0;
        if (0.0 > max)
            max = 0.0;
    }

    data.ScaleStep = double(RoundEven(Divide(1.1L * max, defaultYLegends)));
    if (GraphTypeOf(data) == GraphType::StackedBars) {
        const long double stacked = Divide(Divide((long double)max + min, 1.9L), defaultYLegends);
        data.ScaleStep = double(RoundEven(stacked * seriesInUse));
    }
    const bool hasNegatives = min < 0;
    if (hasNegatives) {
        data.ScaleStep =
            double(RoundEven(Divide(((long double)max - min) * 1.1L, defaultYLegends)));
        if (data.ScaleStep == 0)
            data.ScaleStep = 1;
        SetGraphType(data, GraphType::Lines); // negative values are always drawn as lines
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
    // Each point's sum adds series 1, 2, ... in turn as a 64-bit value; the
    // table is walked series by series, as it is stored. The series not
    // stored add 0, which changes no sum: a sum that starts at +0 is never -0.
    std::array<double, MaxPoints> sums{};
    for (int s = 1; s <= values.storedSeries(); ++s) {
        const double* points = values.pointsOf(s);
        for (std::size_t p = 0; p < sums.size(); ++p)
            sums[p] += points[p];
    }
    for (int p = 1; p <= MaxPoints; ++p) {
        const double sum = sums[std::size_t(p - 1)];
        data.Averages[p] = data.SeriesCount == 0 ? 0.0 : double(Divide(sum, data.SeriesCount));
    }
}
