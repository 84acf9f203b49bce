#include "historychart.h"

#include "conversions.h"
#include "errors.h"
#include "fonts.h"
#include "indications.h"
#include "plotvixgraph.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cmath>

namespace {

constexpr int lowerBoundSeries = 1;
constexpr int inrSeries = 2;
constexpr int upperBoundSeries = 3;
// The chart holds at most 100 points.
constexpr int mostPoints = 100;
constexpr int fontPoints = 8;

// Room around the plot, in the chart's pixels: the axis values on the left,
// above the top one an INR the scale leaves a little over it. The dates stand
// in the plot's last division.
constexpr int roomLeft = 30;
constexpr int roomTop = 16;
constexpr int roomRight = 8;
constexpr int roomBelow = 4;

} // namespace

HistoryChart::HistoryChart(const QList<InrResult>& results, const QString& target)
    : m_graph(std::make_unique<TPlotvixGraph>())
{
    // The main window's settings for its chart.
    m_graph->SetDefaultGraphType(7);
    m_graph->SetDefaultYLegends(5);
    m_graph->SetMouseEdit(false);
    m_graph->SetMouseInfo(false);
    m_graph->SetLegendWidth(0);
    m_graph->SetThickLineWidth(2);
    m_graph->SetAxisLineWidth(2);
    m_graph->SetHeaderFontSize(fontPoints);
    m_graph->SetLegendFontSize(fontPoints);
    m_graph->SetAxisFontSize(fontPoints);
    m_graph->SetHeaderFontColor(clBlack);

    // The latest results the chart holds, oldest first.
    QList<const InrResult*> shown;
    for (const InrResult& result : results) {
        if (shown.size() == mostPoints)
            break;
        shown.prepend(&result);
    }

    const TargetRange range = TargetRangeOf(target);
    m_graph->ClearGraph();
    for (const InrResult* result : shown) {
        double inr = 0;
        try {
            inr = StrToFloat(result->inr);
        } catch (const EConvertError&) {
            // A value edited by hand in the history: the other results still show.
            continue;
        }
        const int point = ++m_pointCount;
        m_graph->SetValue(lowerBoundSeries, point, range.lower);
        m_graph->SetValue(inrSeries, point, inr);
        m_graph->SetValue(upperBoundSeries, point, range.upper);
        // The date without its year: 13/12/2004 gives 13/12.
        const QString& date = result->sampleDate;
        m_labels << date.left(std::max(0, int(date.size()) - 5));
        m_graph->SetPointLabel(point, m_labels.last());
    }
    m_graph->SetShowLegend(false);
    if (m_pointCount > 0)
        m_graph->UpdateGraph();
}

HistoryChart::~HistoryChart() = default;

void HistoryChart::paint(QPainter& painter, const QRectF& area) const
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
    labelEveryNth(axisLength / slotCount, picture.logicalDpiY());
    if (!m_graph->DrawOnSurface(&picture, plot))
        return;

    painter.save();
    // Nothing of the chart strays out of its area, its white ground included.
    painter.setClipRect(area, Qt::IntersectClip);
    // Played on the page, the picture scales itself from its resolution to the page's.
    painter.drawPicture(area.topLeft(), picture);
    painter.restore();
}

void HistoryChart::labelEveryNth(int slotWidth, int dotsPerInch) const
{
    // Past 50 points the chart itself labels every tenth.
    if (m_pointCount >= 50)
        return;
    const QFontMetrics metrics(MakePointFont(QStringLiteral("Arial"), fontPoints, dotsPerInch));
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral("00/00  "));
    const int step = std::max(1, int(std::ceil(double(labelWidth) / std::max(1, slotWidth))));
    // Counted from the newest, whose date always shows.
    for (int point = 1; point <= m_pointCount; ++point)
        m_graph->SetPointLabel(point, (m_pointCount - point) % step == 0 ? m_labels[point - 1]
                                                                         : QString());
}

QColor HistoryChart::lowerBoundColor() const
{
    return ToQColor(m_graph->SeriesColor(lowerBoundSeries));
}

QColor HistoryChart::inrColor() const
{
    return ToQColor(m_graph->SeriesColor(inrSeries));
}

QColor HistoryChart::upperBoundColor() const
{
    return ToQColor(m_graph->SeriesColor(upperBoundSeries));
}
