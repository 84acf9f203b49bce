// The answers to mouse presses: editing the header and the x-axis caption,
// the information box of the point and series under the mouse, and the drag
// of the boundary between plot and legend.

#include "plotvixgraph.h"

#include "chartmath.h"
#include "chartprimitives.h"
#include "dialogs.h"
#include "graphtype.h"
#include "plotvixgraph_p.h"
#include "valuetext.h"

#include <QGuiApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>

namespace {

const QString caption = QStringLiteral("PlotvixGraph");
const QString noValues = QStringLiteral("No values here!");

// The box drawn over the finished chart, in the font the drawing left selected.
class MouseInfoBox : public ChartPrimitives
{
public:
    using ChartPrimitives::ChartPrimitives;
    void draw(int x, int y, int point, int series);
};

void MouseInfoBox::draw(int x, int y, int point, int series)
{
    int width = measureTextWidth(noValues);
    const int line = RoundToInt(1.07L * measureTextHeight(noValues));
    if (point == 0) {
        drawBox(0, x + 3, y + 3, x + width + 8, y + line + 3);
        drawBox(-1, x, y, x + width + 5, y + line);
        drawText(x + 2, y, noValues);
        return;
    }

    QStringList lines{m_data.PointLabels[point]};
    int rows = 1;
    if (series == 0) {
        // Every series at this point; only the label competes for the width.
        lines << QStringLiteral("-");
        for (int s = 1; s <= m_data.SeriesCount; ++s)
            lines << QString::number(s) + QStringLiteral(" : ") +
                         ValueText(m_values.value(s, point));
        rows = m_data.SeriesCount;
        width = std::max(width, measureTextWidth(lines[0]));
    } else {
        lines << m_data.SeriesLegends[series] << ValueText(m_values.value(series, point));
        width = std::max({width, measureTextWidth(lines[0]), measureTextWidth(lines[1])});
    }
    const int boxWidth = width + 25;
    const int boxHeight = (rows + 2) * line + 4;
    drawBox(0, x + 3, y + 3, x + boxWidth + 3, y + boxHeight + 3);
    drawBox(-2, x, y, x + boxWidth, y + boxHeight);
    for (int k = 0; k < lines.size(); ++k)
        drawText(x + 2, y + k * line, lines[k]);
}

} // namespace

void PlotvixGraphPrivate::mouseDown(int x, int y)
{
    if (properties.mouseEdit) {
        if (y < data.PlotTop)
            editHeader();
        if (y > data.PlotTop + data.PlotHeight)
            editXAxisHeader();
    }
    if (!properties.mouseInfo)
        return;

    resizing = false;
    downX = x;
    const int left = data.PlotLeft;
    const int top = data.PlotTop;
    const int width = data.PlotWidth;
    if (y <= top || y >= top + data.PlotHeight || x <= left || x >= left + width + 10)
        return;
    if (x > left + width - 5) {
        // The band around the plot's right edge drags the legend boundary.
        resizing = true;
        QGuiApplication::setOverrideCursor(Qt::SizeHorCursor);
        return;
    }
    const GraphType type = GraphTypeOf(data);
    if (type == GraphType::Pie || type == GraphType::DeviationBars)
        return;
    if (hitTest(x))
        showMouseInfo(x, y, hitPoint, hitSeries);
}

bool PlotvixGraphPrivate::hitTest(int x)
{
    // The slot in which the layout places the points.
    const int left = data.PlotLeft;
    const int slot = RoundToInt(Divide(data.PlotWidth - left, data.PointCount + 1.0L));
    if (slot <= 0)
        return false; // a plot too narrow for its points has nothing under the mouse
    const int point =
        screenDateAxis ? nearestDatedPoint(x) : RoundToInt((long double)(x - left) / slot);
    const int pointX = screenDateAxis ? screenDateAxis->x(pointDates[point]) : left + slot * point;
    int series = hitSeries; // lines and markers keep the series of the last press
    const GraphType type = GraphTypeOf(data);
    if (type == GraphType::GroupedBars || type == GraphType::GroupedBarsWithAverage) {
        const int offset = RoundToInt(slot / 2.0L) + x - pointX;
        const bool single = data.SeriesCount == 1;
        const int bar =
            single ? RoundToInt(slot / 1.1L) : RoundToInt(slot / (data.SeriesCount + 0.5L));
        if (bar <= 0)
            return false;
        series = RoundToInt((long double)offset / bar + (single ? 0.1L : 0.5L));
    } else if (type == GraphType::StackedBars || type == GraphType::Lines ||
               type == GraphType::PercentageBars) {
        series = 0;
    }
    hitPoint = point > data.PointCount || point < 0 ? 0 : point;
    hitSeries = series > data.SeriesCount ? 0 : series;
    return true;
}

int PlotvixGraphPrivate::nearestDatedPoint(int x) const
{
    int nearest = 1;
    for (int p = 2; p <= data.PointCount; ++p) {
        if (std::abs(screenDateAxis->x(pointDates[p]) - x) <
            std::abs(screenDateAxis->x(pointDates[nearest]) - x))
            nearest = p;
    }
    return nearest;
}

void PlotvixGraphPrivate::showMouseInfo(int x, int y, int point, int series)
{
    // The box goes over the finished chart.
    flushPainting();
    colors.refresh();
    q->update();
    {
        TCanvasSession session(pictureCanvas, &picture);
        MouseInfoBox(*this, pictureCanvas).draw(x, y, point, series);
    }
    infoShown = true;
}

void PlotvixGraphPrivate::mouseUp(int x)
{
    // Whoever changed it, the cursor is the default one after a release.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (resizing) {
        // Dragging right widens the plot and narrows the legend, within bounds:
        // a plot of at least 10 pixels and no negative legend.
        int shift = downX - x;
        shift = std::min(shift, data.PlotWidth - 10);
        shift = std::max(shift, -properties.legendWidth);
        properties.legendWidth += shift;
        data.PlotWidth -= shift;
        drawGraph();
    }
    if (infoShown) {
        drawGraph();
        infoShown = false;
    }
    resizing = false;
}

void PlotvixGraphPrivate::editHeader()
{
    const QString answer = InputBox(caption, data.Header + QStringLiteral("->"), data.Header);
    data.Header = ChartText(answer);
    drawGraph();
}

void PlotvixGraphPrivate::editXAxisHeader()
{
    const QString answer =
        InputBox(caption, data.XAxisHeader + QStringLiteral("->"), data.XAxisHeader);
    data.XAxisHeader = ChartText(answer);
    drawGraph();
}

void TPlotvixGraph::mousePressEvent(QMouseEvent* event)
{
    // Every button acts alike.
    event->accept();
    // In the pixels of the layout, which a zoom enlarges.
    const QPoint at = (event->position() / d->zoom).toPoint();
    d->mouseDown(at.x(), at.y());
}

void TPlotvixGraph::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    d->mouseUp((event->position() / d->zoom).toPoint().x());
}
