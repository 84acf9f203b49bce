#pragma once

#include <QString>

#include <array>
#include <vector>

// An array indexed from 1 to N, as the chart numbers its series, points and
// axis divisions.
template <typename T, int N> class OneBasedArray
{
public:
    T& operator[](int index) { return m_items[std::size_t(index - 1)]; }
    const T& operator[](int index) const { return m_items[std::size_t(index - 1)]; }
    static constexpr int size() { return N; }
    void fill(const T& value) { m_items.fill(value); }

private:
    std::array<T, N> m_items{};
};

constexpr int MaxSeries = 100;
constexpr int MaxPoints = 100;
constexpr int MaxYLegends = 31;
constexpr int MaxTextLength = 70;

// The chart's record: what it shows and where the plot lies.
struct GraphData
{
    int GraphType = 1; // the kind of chart, 1 to 9, as GraphType in graphtype.h names it
    QString Header;
    QString XAxisHeader;
    int PointCount = 0;
    int YLegendCount = 0;
    int SeriesCount = 0;
    OneBasedArray<double, MaxPoints> Averages;
    OneBasedArray<QString, MaxPoints> PointLabels;
    OneBasedArray<QString, MaxYLegends> YLegends;
    OneBasedArray<QString, MaxSeries> SeriesLegends;
    double ScaleStep = 1.0;
    int ZeroOffset = 0;
    int PlotLeft = 45;
    int PlotTop = 40;
    int PlotWidth = 360;
    int PlotHeight = 250;
    int MarkerSize = 3;
};

// The chart's values, series by point; 0 means no value. Only the series up
// to the highest one set since the last clear are stored, each with its 100
// points, in the order the table is indexed: the series above hold 0. A scan
// or a copy then costs what the series in use cost, not all 10,000 cells.
class ValueTable
{
public:
    double value(int series, int point) const
    {
        const std::size_t at = index(series, point);
        return at < m_values.size() ? m_values[at] : 0.0;
    }
    void setValue(int series, int point, double value)
    {
        const std::size_t at = index(series, point);
        if (at >= m_values.size())
            m_values.resize(std::size_t(series) * MaxPoints, 0.0);
        m_values[at] = value;
    }
    void clear() { m_values.clear(); }

    // Series 1 to storedSeries() are stored; every value above is 0.
    int storedSeries() const { return int(m_values.size() / MaxPoints); }
    // Points 1 to 100 of a stored series.
    const double* pointsOf(int series) const { return m_values.data() + index(series, 1); }

private:
    static std::size_t index(int series, int point)
    {
        return std::size_t(series - 1) * MaxPoints + std::size_t(point - 1);
    }
    std::vector<double> m_values;
};

// The first 70 characters of a text, the most the chart keeps of any text.
inline QString ChartText(const QString& text)
{
    return text.left(MaxTextLength);
}
