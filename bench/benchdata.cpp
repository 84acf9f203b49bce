/*
 * Builds the inputs of the chart benchmarks: a small chart with set figures and a table of a
 * chosen size with generated ones. Both fill the values series by series, the order in which
 * ChartData::value looks them up.
 */
#include "benchdata.h"

#include <random>

ChartData WindowChartData()
{
    ChartData data;
    data.seriesCount = 3;
    data.pointCount = 5;
    const double lowerNorm = 2.0;
    const double upperNorm = 3.0;
    const double inr[] = {2.1, 2.6, 3.4, 1.8, 2.9};
    // The order of the three loops makes the norms series 1 and 3 and the INR series 2: value(2,
    // 3) reads index 5 + 2 = 7, which holds 3.4.
    for (int p = 0; p < data.pointCount; ++p)
        data.values.push_back(lowerNorm);
    for (double value : inr)
        data.values.push_back(value);
    for (int p = 0; p < data.pointCount; ++p)
        data.values.push_back(upperNorm);
    data.pointLabels = {QStringLiteral("01/12"), QStringLiteral("02/12"), QStringLiteral("03/12"),
                        QStringLiteral("04/12"), QStringLiteral("05/12")};
    data.header = QStringLiteral("Jeanne Martin");
    return data;
}

ChartData RandomChartData(int seriesCount, int pointCount)
{
    ChartData data;
    data.seriesCount = seriesCount;
    data.pointCount = pointCount;
    data.header = QStringLiteral("%1 séries de %2 valeurs").arg(seriesCount).arg(pointCount);
    // minstd_rand, unlike the distributions, gives the same sequence with every
    // standard library; values from 1.00 to 99.99, never 0 (which means no value).
    std::minstd_rand generator(20041201);
    data.values.reserve(std::size_t(seriesCount * pointCount));
    // A remainder of 0 gives 1.00 and one of 9899 gives 99.99.
    for (int i = 0; i < seriesCount * pointCount; ++i)
        data.values.push_back(1.0 + double(generator() % 9900) / 100.0);
    return data;
}
