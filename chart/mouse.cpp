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
    void Draw(int x, int y, int point, int series);
};

void MouseInfoBox::Draw(int x, int y, int point, int series)
{
    int width = MeasureTextWidth(noValues);
    const int line = RoundToInt(1.07L * MeasureTextHeight(noValues));
    if (point == 0) {
        DrawBox(0, x + 3, y + 3, x + width + 8, y + line + 3);
        DrawBox(-1, x, y, x + width + 5, y + line);
        DrawText(x + 2, y, noValues);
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
        width = std::max(width, MeasureTextWidth(lines[0]));
    } else {
        lines << m_data.SeriesLegends[series] << ValueText(m_values.value(series, point));
        width = std::max({width, MeasureTextWidth(lines[0]), MeasureTextWidth(lines[1])});
    }
    const int boxWidth = width + 25;
    const int boxHeight = (rows + 2) * line + 4;
    DrawBox(0, x + 3, y + 3, x + boxWidth + 3, y + boxHeight + 3);
    DrawBox(-2, x, y, x + boxWidth, y + boxHeight);
    for (int k = 0; k < lines.size(); ++k)
        DrawText(x + 2, y + k * line, lines[k]);
}

} // namespace

void PlotvixGraphPrivate::MouseDown(int x, int y)
{
    if (Properties.MouseEdit) {
        if (y < Data.PlotTop)
            EditHeader();
        if (y > Data.PlotTop + Data.PlotHeight)
            EditXAxisHeader();
    }
    if (!Properties.MouseInfo)
        return;

    Resizing = false;
    DownX = x;
    const int left = Data.PlotLeft;
    const int top = Data.PlotTop;
    const int width = Data.PlotWidth;
    if (y <= top || y >= top + Data.PlotHeight || x <= left || x >= left + width + 10)
        return;
    if (x > left + width - 5) {
        // The band around the plot's right edge drags the legend boundary.
        Resizing = true;
        QGuiApplication::setOverrideCursor(Qt::SizeHorCursor);
        return;
    }
    const GraphType type = GraphTypeOf(Data);
    if (type == GraphType::Pie || type == GraphType::DeviationBars)
        return;
    if (HitTest(x))
        ShowMouseInfo(x, y, HitPoint, HitSeries);
}

bool PlotvixGraphPrivate::HitTest(int x)
{
    // The slot in which the layout places the points.
    const int left = Data.PlotLeft;
    const int slot = RoundToInt(Divide(Data.PlotWidth - left, Data.PointCount + 1.0L));
    if (slot <= 0)
        return false; // a plot too narrow for its points has nothing under the mouse
    const int point =
        ScreenDateAxis ? NearestDatedPoint(x) : RoundToInt((long double)(x - left) / slot);
    const int pointX = ScreenDateAxis ? ScreenDateAxis->x(PointDates[point]) : left + slot * point;
    int series = HitSeries; // lines and markers keep the series of the last press
    const GraphType type = GraphTypeOf(Data);
    if (type == GraphType::GroupedBars || type == GraphType::GroupedBarsWithAverage) {
        const int offset = RoundToInt(slot / 2.0L) + x - pointX;
        const bool single = Data.SeriesCount == 1;
        const int bar =
            single ? RoundToInt(slot / 1.1L) : RoundToInt(slot / (Data.SeriesCount + 0.5L));
        if (bar <= 0)
            return false;
        series = RoundToInt((long double)offset / bar + (single ? 0.1L : 0.5L));
    } else if (type == GraphType::StackedBars || type == GraphType::Lines ||
               type == GraphType::PercentageBars) {
        series = 0;
    }
    HitPoint = point > Data.PointCount || point < 0 ? 0 : point;
    HitSeries = series > Data.SeriesCount ? 0 : series;
    return true;
}

int PlotvixGraphPrivate::NearestDatedPoint(int x) const
{
    int nearest = 1;
    for (int p = 2; p <= Data.PointCount; ++p) {
        if (std::abs(ScreenDateAxis->x(PointDates[p]) - x) <
            std::abs(ScreenDateAxis->x(PointDates[nearest]) - x))
            nearest = p;
    }
    return nearest;
}

void PlotvixGraphPrivate::ShowMouseInfo(int x, int y, int point, int series)
{
    // The box goes over the finished chart.
    FlushPainting();
    Colors.Refresh();
    q->update();
    {
        TCanvasSession session(PictureCanvas, &Picture);
        MouseInfoBox(*this, PictureCanvas).Draw(x, y, point, series);
    }
    InfoShown = true;
}

void PlotvixGraphPrivate::MouseUp(int x)
{
    // Whoever changed it, the cursor is the default one after a release.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (Resizing) {
        // Dragging right widens the plot and narrows the legend, within bounds:
        // a plot of at least 10 pixels and no negative legend.
        int shift = DownX - x;
        shift = std::min(shift, Data.PlotWidth - 10);
        shift = std::max(shift, -Properties.LegendWidth);
        Properties.LegendWidth += shift;
        Data.PlotWidth -= shift;
        DrawGraph();
    }
    if (InfoShown) {
        DrawGraph();
        InfoShown = false;
    }
    Resizing = false;
}

void PlotvixGraphPrivate::EditHeader()
{
    const QString answer = InputBox(caption, Data.Header + QStringLiteral("->"), Data.Header);
    Data.Header = ChartText(answer);
    DrawGraph();
}

void PlotvixGraphPrivate::EditXAxisHeader()
{
    const QString answer =
        InputBox(caption, Data.XAxisHeader + QStringLiteral("->"), Data.XAxisHeader);
    Data.XAxisHeader = ChartText(answer);
    DrawGraph();
}

void TPlotvixGraph::mousePressEvent(QMouseEvent* event)
{
    // Every button acts alike.
    event->accept();
    // In the pixels of the layout, which a zoom enlarges.
    const QPoint at = (event->position() / d->Zoom).toPoint();
    d->MouseDown(at.x(), at.y());
}

void TPlotvixGraph::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    d->MouseUp((event->position() / d->Zoom).toPoint().x());
}
