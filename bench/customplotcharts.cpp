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
    for (int s = 1; s <= data.seriesCount; ++s) {
        QCPGraph* graph = plot.addGraph();
        graph->setName(QStringLiteral("%1.").arg(s));
        graph->setPen(QPen(SeriesColor(s), look.lineWidth));
        if (markers)
            graph->setScatterStyle(
                QCPScatterStyle(QCPScatterStyle::ssDiamond, SeriesColor(s), Qt::white, 7));
    }
}

void AddGroupedBars(QCustomPlot& plot, const ChartData& data)
{
    // As wide as the chart's bars: a group fills all but half a bar of a slot.
    const double barWidth = data.seriesCount == 1 ? 1 / 1.1 : 1 / (data.seriesCount + 0.5);
    auto* group = new QCPBarsGroup(&plot);
    group->setSpacing(0);
    for (int s = 1; s <= data.seriesCount; ++s) {
        auto* bars = new QCPBars(plot.xAxis, plot.yAxis);
        bars->setName(QStringLiteral("%1.").arg(s));
        bars->setWidth(barWidth);
        bars->setPen(QPen(Qt::black));
        bars->setBrush(SeriesColor(s));
        bars->setBarsGroup(group);
    }
}
} // namespace

CustomPlotChart::CustomPlotChart(const ChartData& data, PlotKind kind, const PlotLook& look,
                                 QSize size, Polylines polylines)
    : m_plot(std::make_unique<QCustomPlot>()),
      m_header(new QCPTextElement(m_plot.get(), data.header, PlotFont(look.headerPoints))),
      m_pointCount(data.pointCount)
{
    QCustomPlot& plot = *m_plot;
    plot.resize(size);
    plot.setNotAntialiasedElements(QCP::aeAll);
    plot.setPlottingHint(QCP::phFastPolylines, polylines == Polylines::Fast);

    plot.plotLayout()->insertRow(0);
    plot.plotLayout()->addElement(0, 0, m_header);
    SetUpAxis(plot.xAxis, look);
    SetUpAxis(plot.yAxis, look);
    if (!data.pointLabels.isEmpty())
        plot.xAxis->setTicker(QSharedPointer<QCPAxisTickerText>::create());

    if (kind == PlotKind::GroupedBars)
        AddGroupedBars(plot, data);
    else
        AddLines(plot, data, look, kind == PlotKind::LinesWithMarkers);

    plot.legend->setVisible(look.legend);
    plot.legend->setFont(PlotFont(look.legendPoints));
    plot.legend->setTextColor(ToQColor(clNavy));
    Feed(data);
}

// Defined here because the unique_ptr needs the complete QCustomPlot to delete it, and the header
// only declares that class.
CustomPlotChart::~CustomPlotChart() = default;

void CustomPlotChart::FitAxes()
{
    m_plot->rescaleAxes();
    // Like the chart: one slot beyond the outer points, values from zero up.
    m_plot->xAxis->setRange(0, m_pointCount + 1);
    m_plot->yAxis->setRangeLower(0);
}

void CustomPlotChart::Replot()
{
    FitAxes();
    m_plot->replot(QCustomPlot::rpQueuedRefresh);
}

void CustomPlotChart::Feed(const ChartData& data)
{
    QCustomPlot& plot = *m_plot;
    const QVector<double> keys = Keys(data);
    for (int s = 1; s <= data.seriesCount; ++s) {
        const QVector<double> values = SeriesValues(data, s);
        if (auto* bars = qobject_cast<QCPBars*>(plot.plottable(s - 1)))
            bars->setData(keys, values, true);
        else if (auto* graph = qobject_cast<QCPGraph*>(plot.plottable(s - 1)))
            graph->setData(keys, values, true);
    }
    if (auto ticker = plot.xAxis->ticker().dynamicCast<QCPAxisTickerText>()) {
        QMap<double, QString> ticks;
        for (int p = 1; p <= data.pointLabels.size(); ++p)
            ticks.insert(p, data.pointLabels[p - 1]);
        ticker->setTicks(ticks);
    }
    m_header->setText(data.header);
}

void CustomPlotChart::ReplotAndRepaint()
{
    FitAxes();
    m_plot->replot(QCustomPlot::rpImmediateRefresh);
}

QWidget* CustomPlotChart::widget() const
{
    return m_plot.get();
}

QImage CustomPlotChart::picture() const
{
    return m_plot->grab().toImage();
}
