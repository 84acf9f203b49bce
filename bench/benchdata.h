#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The values, point labels and header that both charts of a benchmark draw.
struct ChartData
{
    int seriesCount = 0;
    int pointCount = 0;
    std::vector<double> values; // series by series, each pointCount long
    QStringList pointLabels;    // empty: the points are numbered
    QString header;

    // Series and point count from 1, as the chart counts them.
    double value(int series, int point) const
    {
        return values[std::size_t((series - 1) * pointCount + point - 1)];
    }
};

// What the follow-up window feeds its chart: the lower norm, five INR results
// and the upper norm over five dates.
ChartData WindowChartData();

// A full table of positive values, the same at every run.
ChartData RandomChartData(int seriesCount, int pointCount);
