#include "reportchart.h"

#include "followupchart.h"
#include "historyreader.h"
#include "indications.h"
#include "inrchartfeeding.h"
#include "plotvixgraph.h"
#include "timeinrange.h"

#include <QPainter>
#include <QPicture>

namespace {

// Room around the plot, in the chart's pixels: the axis values on the left,
// above the top one an INR the scale leaves a little over it. The dates stand
// in the plot's last division.
constexpr int roomLeft = 30;
constexpr int roomTop = 16;
constexpr int roomRight = 8;
constexpr int roomBelow = 4;

} // namespace

ReportChart::ReportChart(const QList<InrResult>& results, const QString& target,
                         const QString& colourSchemeFile)
    : m_graph(std::make_unique<TPlotvixGraph>())
{
    m_graph->SetIniFileName(colourSchemeFile);
    SetUpAsFollowUpChart(*m_graph);

    // The results whose date and INR can be read, one point a day as the
    // figures count them, each between the bounds of the target in force at
    // it.
    QList<RecordedResult> readable;
    for (const InrResult& result : results) {
        // Read as the history window reads them, so that the chart keeps
        // every result that the table shows.
        const std::optional<QDate> sampled = HistoryDateValue(result.sampleDate);
        const std::optional<double> inr = HistoryInrValue(result.inr);
        if (sampled && inr)
            readable.append({*sampled, *inr, result});
    }
    const QList<DailyTest> tests = OneTestPerDay(readable);
    if (tests.isEmpty())
        return;
    QList<InrChartPoint> points;
    points.reserve(tests.size());
    for (const DailyTest& test : tests)
        points.append({TargetRangeOf(test.target.isEmpty() ? target : test.target), test.day, {}});
    const qsizetype first = FeedInrChart(
        *m_graph, points, [&tests](qsizetype i) { return tests[i].inr; }, QString());
    m_pointCount = int(tests.size() - first);
    for (qsizetype i = first; i < tests.size(); ++i)
        m_resultCount += tests[i].results;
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
    return ToQColor(m_graph->seriesColor(LowerBoundSeries));
}

QColor ReportChart::inrColor() const
{
    return ToQColor(m_graph->seriesColor(InrSeries));
}

QColor ReportChart::upperBoundColor() const
{
    return ToQColor(m_graph->seriesColor(UpperBoundSeries));
}
