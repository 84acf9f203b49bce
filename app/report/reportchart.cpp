#include "reportchart.h"

#include "followupchart.h"
#include "historyreader.h"
#include "indications.h"
#include "plotvixgraph.h"
#include "timeinrange.h"

#include <QPainter>
#include <QPicture>

namespace {

constexpr int lowerBoundSeries = 1;
constexpr int inrSeries = 2;
constexpr int upperBoundSeries = 3;
// The chart holds at most 100 points.
constexpr int mostPoints = 100;

// Room around the plot, in the chart's pixels: the axis values on the left,
// above the top one an INR the scale leaves a little over it. The dates stand
// in the plot's last division.
constexpr int roomLeft = 30;
constexpr int roomTop = 16;
constexpr int roomRight = 8;
constexpr int roomBelow = 4;

} // namespace

ReportChart::ReportChart(const QList<InrResult>& results, const QString& target)
    : m_graph(std::make_unique<TPlotvixGraph>())
{
    SetUpAsFollowUpChart(*m_graph);

    // The results of the latest days the chart holds whose date and INR can
    // be read, one point a day as the figures count them, each between the
    // bounds of the target in force at it.
    QList<RecordedResult> shown;
    QList<QDate> days;
    for (const InrResult& result : results) {
        // Read as the history window reads them, so that the chart keeps
        // every result that the table shows.
        const std::optional<QDate> sampled = HistoryDateValue(result.sampleDate);
        const std::optional<double> inr = HistoryInrValue(result.inr);
        if (!sampled || !inr)
            continue;
        if (!days.contains(*sampled)) {
            if (days.size() == mostPoints)
                break;
            days << *sampled;
        }
        shown.append({*sampled, *inr, result});
    }
    m_resultCount = int(shown.size());

    m_graph->ClearGraph();
    for (const DailyTest& test : OneTestPerDay(shown)) {
        const TargetRange range = TargetRangeOf(test.target.isEmpty() ? target : test.target);
        const int point = ++m_pointCount;
        m_graph->SetValue(lowerBoundSeries, point, range.lower);
        m_graph->SetValue(inrSeries, point, test.inr);
        m_graph->SetValue(upperBoundSeries, point, range.upper);
        m_graph->setPointDate(point, test.day);
    }
    ShowTargetAsSteps(*m_graph);
    m_graph->SetShowLegend(false);
    if (m_pointCount > 0)
        m_graph->UpdateGraph();
}

ReportChart::~ReportChart() = default;

void ReportChart::paint(QPainter& painter, const QRectF& area) const
{
    if (m_pointCount == 0)
        return;
    // The chart draws in whole pixels of its surface: a picture at the
    // screen's resolution, which the page scales, so that its lines have the
    // weight they have on the screen and its texts their size in points.
    QPicture picture;
    const qreal scale = qreal(painter.device()->logicalDpiY()) / picture.logicalDpiY();
    const QSize size = (area.size() / scale).toSize();
    picture.setBoundingRect(QRect(QPoint(0, 0), size));

    // The x axis runs from PlotLeft over PlotWidth - PlotLeft pixels, a whole
    // number of them for each point and one more slot.
    const int slotCount = m_pointCount + 1;
    const int axisLength = (size.width() - roomLeft - roomRight) / slotCount * slotCount;
    const QRect plot(roomLeft, roomTop, roomLeft + axisLength, size.height() - roomTop - roomBelow);
    if (axisLength <= 0 || plot.height() <= 0)
        return;
    if (!m_graph->drawOnSurface(&picture, plot))
        return;

    painter.save();
    // Nothing of the chart strays out of its area, its white ground included.
    painter.setClipRect(area, Qt::IntersectClip);
    // Played on the page, the picture scales itself from its resolution to the page's.
    painter.drawPicture(area.topLeft(), picture);
    painter.restore();
}

QColor ReportChart::lowerBoundColor() const
{
    return ToQColor(m_graph->seriesColor(lowerBoundSeries));
}

QColor ReportChart::inrColor() const
{
    return ToQColor(m_graph->seriesColor(inrSeries));
}

QColor ReportChart::upperBoundColor() const
{
    return ToQColor(m_graph->seriesColor(upperBoundSeries));
}
