#include "plotvixgraph.h"

#include "chartdrawing.h"
#include "chartmath.h"
#include "chartscale.h"
#include "dialogs.h"
#include "plotvixgraph_p.h"

#include <QPaintEvent>
#include <QPainter>

void PlotvixGraphPrivate::ClearGraph()
{
    HasNegatives = false;
    Data.Header.clear();
    Data.XAxisHeader.clear();
    Data.SeriesCount = 1;
    Data.PointCount = 0;
    Data.YLegendCount = Properties.DefaultYLegends;
    Data.ZeroOffset = 0;
    Data.ScaleStep = 1.0;
    Data.SeriesLegends.fill(QString());
    Values.clear();
    Data.Averages.fill(0.0);
    for (int p = 1; p <= MaxPoints; ++p)
        Data.PointLabels[p] = QString::number(p);
}

void PlotvixGraphPrivate::SetValue(int series, int point, double value)
{
    if (series < 1 || series > MaxSeries || point < 1 || point > MaxPoints)
        return;
    if (!(value > -1.0))
        HasNegatives = true;
    Values.setValue(series, point, value);
    if (Properties.AutoUpdateGraph)
        DrawGraph();
}

void PlotvixGraphPrivate::UpdateGraph()
{
    HasNegatives =
        ComputeScale(Data, Values, Properties.DefaultGraphType, Properties.DefaultYLegends);
    ComputeAverages(Data, Values);
    DrawGraph();
}

void PlotvixGraphPrivate::DrawGraph()
{
    Colors.Refresh();
    bool supported = true;
    if (Printing) {
        supported = ChartDrawing(*this, PageCanvas).DrawGraph();
    } else {
        // Before the first ResizeGraph the picture takes the widget's size.
        if (Picture.isNull() && !q->size().isEmpty()) {
            Picture = QImage(q->size(), QImage::Format_RGB32);
            Picture.fill(Qt::white);
        }
        q->update();
        TCanvasSession session(PictureCanvas, &Picture);
        supported = ChartDrawing(*this, PictureCanvas).DrawGraph();
    }
    if (!supported)
        ShowMessage(QStringLiteral("DefaultGraphType not supported"));
}

void PlotvixGraphPrivate::RestoreSavedScale()
{
    Data.ZeroOffset = SavedZeroOffset;
    Data.ScaleStep = SavedScaleStep;
    Data.YLegendCount = SavedYLegendCount;
}

void PlotvixGraphPrivate::ResizeGraph()
{
    const QSize size = q->size();
    Picture = QImage(size, QImage::Format_RGB32);
    Picture.fill(Qt::white);
    Data.PlotHeight = size.height() - 2 * Data.PlotTop;
    const long double width = Properties.ShowLegend
                                  ? size.width() - 1.5L * Data.PlotLeft - Properties.LegendWidth
                                  : size.width() - 0.5L * Data.PlotLeft;
    Data.PlotWidth = RoundToInt(width);
    if (Data.PlotWidth < 10)
        Data.PlotWidth = 10;
    if (Data.PlotHeight < 10)
        Data.PlotHeight = 10;
    q->update();
    DrawGraph();
}

TPlotvixGraph::TPlotvixGraph(QWidget* parent)
    : QWidget(parent), d(std::make_unique<PlotvixGraphPrivate>(this))
{
    resize(25, 25);
    d->ClearGraph();

    // A chart that is placed and never fed shows four demonstration series.
    d->Data.Header = QStringLiteral("Header");
    d->Data.XAxisHeader = QStringLiteral("x-axis header");
    d->Data.SeriesLegends.fill(QStringLiteral("Series Legend"));
    for (int j = 1; j <= 25; ++j) {
        d->Values.setValue(1, j, double(3.65L * j));
        d->Values.setValue(2, j, 0.5 * j);
        d->Values.setValue(3, j, 100 - 3 * j);
        d->Values.setValue(4, j, double(13.2L * (j % 3)));
    }
    FillYLegends(d->Data);
    try {
        d->UpdateGraph();
    } catch (const Exception&) {
        // A bad colour in the scheme file must not stop the window that places
        // the chart from being made: the same error comes back at the first
        // drawing asked for, where the window's error box shows it.
    }
}

TPlotvixGraph::~TPlotvixGraph() = default;

void TPlotvixGraph::ClearGraph()
{
    d->ClearGraph();
}

void TPlotvixGraph::SetValue(int series, int point, double value)
{
    d->SetValue(series, point, value);
}

void TPlotvixGraph::SetHeader(const QString& text)
{
    d->Data.Header = ChartText(text);
    if (d->Properties.AutoUpdateGraph)
        d->DrawGraph();
}

void TPlotvixGraph::SetPointLabel(int point, const QString& text)
{
    if (point < 1 || point > MaxPoints)
        return;
    d->Data.PointLabels[point] = ChartText(text);
    if (d->Properties.AutoUpdateGraph)
        d->DrawGraph();
}

void TPlotvixGraph::UpdateGraph()
{
    d->UpdateGraph();
}

void TPlotvixGraph::DrawGraph()
{
    d->DrawGraph();
}

void TPlotvixGraph::ShowBars()
{
    d->RestoreSavedScale();
    d->Data.GraphType = 1;
    d->DrawGraph();
}

void TPlotvixGraph::ShowLines()
{
    d->RestoreSavedScale();
    d->Data.GraphType = 7;
    d->DrawGraph();
}

void TPlotvixGraph::ResizeGraph()
{
    d->ResizeGraph();
}

void TPlotvixGraph::PrintGraph()
{
    d->PrintGraph();
}

const QImage& TPlotvixGraph::picture() const
{
    return d->Picture;
}

const GraphData& TPlotvixGraph::data() const
{
    return d->Data;
}

double TPlotvixGraph::value(int series, int point) const
{
    return d->Values.value(series, point);
}

bool TPlotvixGraph::HasNegatives() const
{
    return d->HasNegatives;
}

int TPlotvixGraph::HitPoint() const
{
    return d->HitPoint;
}

int TPlotvixGraph::HitSeries() const
{
    return d->HitSeries;
}

QString TPlotvixGraph::IniFileName() const
{
    return d->Colors.fileName();
}

void TPlotvixGraph::SetIniFileName(const QString& fileName)
{
    d->Colors.setFileName(fileName);
}

TColor TPlotvixGraph::SeriesColor(int series) const
{
    // A series' colour index is its number.
    return d->Colors.SchemeColor(d->Properties.ColorScheme, series);
}

void TPlotvixGraph::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), d->Picture, event->rect());
}

// The published properties: each reads and writes its value, which acts at
// the next drawing.
#define CHART_PROPERTY(Type, Name)                                                                 \
    Type TPlotvixGraph::Name() const                                                               \
    {                                                                                              \
        return d->Properties.Name;                                                                 \
    }                                                                                              \
    void TPlotvixGraph::Set##Name(Type value)                                                      \
    {                                                                                              \
        d->Properties.Name = value;                                                                \
    }

CHART_PROPERTY(int, ColorScheme)
CHART_PROPERTY(int, DefaultGraphType)
CHART_PROPERTY(int, DefaultYLegends)
CHART_PROPERTY(bool, AutoUpdateGraph)
CHART_PROPERTY(bool, MouseEdit)
CHART_PROPERTY(bool, MouseInfo)
CHART_PROPERTY(bool, ShowLegend)
CHART_PROPERTY(int, LegendWidth)
CHART_PROPERTY(int, ThickLineWidth)
CHART_PROPERTY(int, AxisLineWidth)
CHART_PROPERTY(int, HeaderFontSize)
CHART_PROPERTY(int, LegendFontSize)
CHART_PROPERTY(int, AxisFontSize)
CHART_PROPERTY(TColor, HeaderFontColor)
CHART_PROPERTY(TColor, LegendFontColor)
CHART_PROPERTY(TColor, AxisFontColor)
