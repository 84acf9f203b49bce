/*
 * Draws the benchmark data with QCustomPlot in the look of the Tromblo chart. The constructor does
 * the set-up once: header, axes, tick labels, then lines or bars, then the legend. Fitting the
 * axes is left to Replot, which can be called repeatedly on the same plot. Points and series are
 * counted from 1, and a point's number is its x key, which ties together values, tick labels and
 * the x range.
 */
#include "customplotcharts.h"

#include "tcolor.h"

#include <qcustomplot.h>

#include <array>

namespace {
// The default colours of the Tromblo chart's series, grey beyond the tenth.
QColor SeriesColor(int series)
{
    static const std::array<TColor, 10> colors{clLime,  clBlue,   clRed,  clGreen, clMaroon,
                                               clOlive, clSilver, clTeal, clBlack, clAqua};
    // Series 1 takes clLime at index 0, series 10 clAqua at index 9, and series 11 is the first to
    // turn grey.
    if (series > int(colors.size()))
        return ToQColor(0x888888);
    return ToQColor(colors[std::size_t(series - 1)]);
}

QFont PlotFont(int points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The keys rise from 1 to pointCount, so they are sorted by construction; both setData calls rely
// on that.
QVector<double> Keys(const ChartData& data)
{
    QVector<double> keys;
    for (int p = 1; p <= data.pointCount; ++p)
        keys.append(p);
    return keys;
}

QVector<double> SeriesValues(const ChartData& data, int series)
{
    QVector<double> values;
    for (int p = 1; p <= data.pointCount; ++p)
        values.append(data.value(series, p));
    return values;
}

void SetUpAxis(QCPAxis* axis, const PlotLook& look)
{
    const QColor navy = ToQColor(clNavy);
    axis->setBasePen(QPen(Qt::black, look.axisLineWidth));
    axis->setTickLabelFont(PlotFont(look.axisPoints));
    axis->setTickLabelColor(navy);
    axis->grid()->setPen(QPen(Qt::black, 1, Qt::DotLine));
}

void AddLines(QCustomPlot& plot, const ChartData& data, const PlotLook& look, bool markers)
{
    const QVector<double> keys = Keys(data);
    for (int s = 1; s <= data.seriesCount; ++s) {
        QCPGraph* graph = plot.addGraph();
        graph->setName(QStringLiteral("%1.").arg(s));
        graph->setPen(QPen(SeriesColor(s), look.lineWidth));
        if (markers)
            graph->setScatterStyle(
                QCPScatterStyle(QCPScatterStyle::ssDiamond, SeriesColor(s), Qt::white, 7));
        // The last argument promises sorted keys, so QCustomPlot skips sorting; keys in another
        // order would be drawn wrongly.
        graph->setData(keys, SeriesValues(data, s), true);
    }
}

void AddGroupedBars(QCustomPlot& plot, const ChartData& data)
{
    const QVector<double> keys = Keys(data);
    // As wide as the chart's bars: a group fills all but half a bar of a slot.
    const double barWidth = data.seriesCount == 1 ? 1 / 1.1 : 1 / (data.seriesCount + 0.5);
    // The plot is the group's parent and deletes it. With three series a bar is 1 / 3.5 = 0.286
    // wide and the group 0.857 of a slot.
    auto* group = new QCPBarsGroup(&plot);
    group->setSpacing(0);
    for (int s = 1; s <= data.seriesCount; ++s) {
        // Constructing the bars on the plot's axes registers them with the plot, which then owns
        // them.
        auto* bars = new QCPBars(plot.xAxis, plot.yAxis);
        bars->setName(QStringLiteral("%1.").arg(s));
        bars->setWidth(barWidth);
        bars->setPen(QPen(Qt::black));
        bars->setBrush(SeriesColor(s));
        bars->setBarsGroup(group);
        bars->setData(keys, SeriesValues(data, s), true);
    }
}
} // namespace

CustomPlotChart::CustomPlotChart(const ChartData& data, PlotKind kind, const PlotLook& look,
                                 QSize size, Polylines polylines)
    : m_plot(std::make_unique<QCustomPlot>()), m_pointCount(data.pointCount)
{
    QCustomPlot& plot = *m_plot;
    plot.resize(size);
    plot.setNotAntialiasedElements(QCP::aeAll);
    plot.setPlottingHint(QCP::phFastPolylines, polylines == Polylines::Fast);

    // The new row moves the axis rectangle down to row 1; without it cell 0, 0 would be taken.
    plot.plotLayout()->insertRow(0);
    plot.plotLayout()->addElement(
        0, 0, new QCPTextElement(&plot, data.header, PlotFont(look.headerPoints)));
    SetUpAxis(plot.xAxis, look);
    SetUpAxis(plot.yAxis, look);
    if (!data.pointLabels.isEmpty()) {
        auto ticker = QSharedPointer<QCPAxisTickerText>::create();
        for (int p = 1; p <= data.pointLabels.size(); ++p)
            ticker->addTick(p, data.pointLabels[p - 1]);
        plot.xAxis->setTicker(ticker);
    }

    if (kind == PlotKind::GroupedBars)
        AddGroupedBars(plot, data);
    else
        AddLines(plot, data, look, kind == PlotKind::LinesWithMarkers);

    plot.legend->setVisible(look.legend);
    plot.legend->setFont(PlotFont(look.legendPoints));
    plot.legend->setTextColor(ToQColor(clNavy));
}

// Defined here because the unique_ptr needs the complete QCustomPlot to delete it, and the header
// only declares that class.
CustomPlotChart::~CustomPlotChart() = default;

void CustomPlotChart::Replot()
{
    // Must come first, as it sets both ranges anew. With five points x then becomes 0 to 6, while
    // y keeps its fitted upper end.
    m_plot->rescaleAxes();
    // Like the chart: one slot beyond the outer points, values from zero up.
    m_plot->xAxis->setRange(0, m_pointCount + 1);
    m_plot->yAxis->setRangeLower(0);
    m_plot->replot(QCustomPlot::rpQueuedRefresh);
}

QImage CustomPlotChart::picture() const
{
    return m_plot->grab().toImage();
}
