#include "plotvixgraph.h"

#include "chartdrawing.h"
#include "chartmath.h"
#include "chartscale.h"
#include "dialogs.h"
#include "graphtype.h"
#include "plotvixgraph_p.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

double PlotvixGraphPrivate::PictureRatio() const
{
    return Zoom * q->devicePixelRatioF();
}

QSize PlotvixGraphPrivate::LayoutSize() const
{
    return (QSizeF(q->size()) / Zoom).toSize();
}

QImage PlotvixGraphPrivate::NewPicture() const
{
    const double ratio = PictureRatio();
    const QSize layout = LayoutSize();
    QImage picture(std::ceil(layout.width() * ratio), std::ceil(layout.height() * ratio),
                   QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    return picture;
}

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
    PointDates.fill(QDate());
    StepSeries.fill(false);
    ScreenDateAxis.reset();
    // A feeding labels a few points: only those need their number again.
    for (int p = 1; p <= MaxPoints; ++p)
        if (RenamedPoints[std::size_t(p)])
            SetDecimalText(Data.PointLabels[p], p);
    RenamedPoints.reset();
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
    if (Printing) {
        if (!ChartDrawing(*this, PageCanvas).DrawGraph())
            ShowMessage(QStringLiteral("DefaultGraphType not supported"));
        return;
    }
    if (Picture.isNull()) {
        // Drawings made without a picture left no pixel.
        PendingPainting.reset();
        // Before the first ResizeGraph the picture takes the widget's size.
        if (!LayoutSize().isEmpty()) {
            Picture = NewPicture();
            MarkOpaqueWhenCovered();
        }
    }
    q->update();

    // The pixels wait until someone looks at the picture or draws on it: a
    // feeding draws twice (UpdateGraph, then ShowBars or ShowLines) and only
    // the last one needs painting. Everything else a drawing does - the
    // layout and the scale it writes back, the colours it reads, its errors
    // and its message - happens now: the same drawing runs on the picture's
    // canvas without a surface, which measures texts and paints nothing.
    // Held by pointer, so that handing it on to the painting moves no text.
    auto beforeDrawing = std::make_unique<ChartState>(*this);
    bool supported = true;
    try {
        supported = ChartDrawing(*this, PictureCanvas, DrawingPass::Measuring).DrawGraph();
    } catch (...) {
        // The drawing stops where it failed, with what it painted so far in
        // the picture, over the drawing before it.
        FlushPainting();
        try {
            PaintOnPicture(*beforeDrawing);
        } catch (...) {
            // the same failure, at the same step
        }
        throw;
    }
    if (PendingPainting && !ClearsWholePicture(*beforeDrawing))
        FlushPainting();
    KeepColorsOfNow(*beforeDrawing);
    PendingPainting = std::move(beforeDrawing);
    if (!supported)
        ShowMessage(QStringLiteral("DefaultGraphType not supported"));
}

void PlotvixGraphPrivate::KeepColorsOfNow(ChartState& state) const
{
    // The painting must show the colours this drawing looked up (all of
    // them kept by now) and the palette as it is now.
    state.Colors = Colors;
    state.Colors.FixKeptSystemColors();
    ChartProperties& properties = state.Properties;
    properties.HeaderFontColor = ColorToRGB(properties.HeaderFontColor);
    properties.LegendFontColor = ColorToRGB(properties.LegendFontColor);
    properties.AxisFontColor = ColorToRGB(properties.AxisFontColor);
}

void PlotvixGraphPrivate::FlushPainting()
{
    if (!PendingPainting)
        return;
    const std::unique_ptr<ChartState> state = std::move(PendingPainting);
    PaintOnPicture(*state);
}

void PlotvixGraphPrivate::PaintOnPicture(ChartState& state)
{
    // The drawing writes its layout into this copy, which is then dropped:
    // the chart itself holds that layout already.
    TCanvasSession session(PictureCanvas, &Picture);
    ChartDrawing(state, PictureCanvas).DrawGraph();
}

bool PlotvixGraphPrivate::ClearsWholePicture(const ChartState& state) const
{
    // A drawing begins by filling this rectangle with the background colour;
    // when it covers the picture, nothing of an earlier drawing can show.
    const GraphData& data = state.Data;
    const QSize layout = Picture.deviceIndependentSize().toSize();
    return 3 * data.PlotLeft + data.PlotWidth + state.Properties.LegendWidth >= layout.width() &&
           5 * data.PlotTop + data.PlotHeight >= layout.height();
}

void PlotvixGraphPrivate::MarkOpaqueWhenCovered()
{
    // Where the picture covers the whole widget, what lies beneath it never
    // shows: Qt then neither erases the widget nor paints its parents there
    // first. A widget larger than its picture lets its parent show around it.
    const QSizeF shown = Picture.deviceIndependentSize() * Zoom;
    const bool covered = shown.width() >= q->width() && shown.height() >= q->height();
    q->setAttribute(Qt::WA_OpaquePaintEvent, covered);
}

void PlotvixGraphPrivate::RestoreSavedScale()
{
    Data.ZeroOffset = SavedZeroOffset;
    Data.ScaleStep = SavedScaleStep;
    Data.YLegendCount = SavedYLegendCount;
}

void PlotvixGraphPrivate::ResizeGraph()
{
    const QSize size = LayoutSize();
    // The new picture replaces the old one, pending painting and all.
    PendingPainting.reset();
    Picture = NewPicture();
    MarkOpaqueWhenCovered();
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
    d->RenamedPoints.set(std::size_t(point));
    if (d->Properties.AutoUpdateGraph)
        d->DrawGraph();
}

void TPlotvixGraph::SetPointDate(int point, const QDate& date)
{
    if (point < 1 || point > MaxPoints)
        return;
    d->PointDates[point] = date;
    if (d->Properties.AutoUpdateGraph)
        d->DrawGraph();
}

QDate TPlotvixGraph::PointDate(int point) const
{
    return point < 1 || point > MaxPoints ? QDate() : d->PointDates[point];
}

void TPlotvixGraph::SetSeriesSteps(int series, bool steps)
{
    if (series < 1 || series > MaxSeries)
        return;
    d->StepSeries[series] = steps;
}

bool TPlotvixGraph::SeriesSteps(int series) const
{
    return series >= 1 && series <= MaxSeries && d->StepSeries[series];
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
    SetGraphType(d->Data, GraphType::GroupedBars);
    d->DrawGraph();
}

void TPlotvixGraph::ShowLines()
{
    d->RestoreSavedScale();
    SetGraphType(d->Data, GraphType::LinesWithMarkers);
    d->DrawGraph();
}

void TPlotvixGraph::ResizeGraph()
{
    d->ResizeGraph();
}

const QImage& TPlotvixGraph::picture() const
{
    d->FlushPainting();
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

double TPlotvixGraph::MinimumContrast() const
{
    return d->Colors.minimumContrast();
}

void TPlotvixGraph::SetMinimumContrast(double ratio)
{
    d->Colors.setMinimumContrast(ratio);
}

TColor TPlotvixGraph::SeriesColor(int series) const
{
    // A series' colour index is its number.
    return d->Colors.SchemeColor(d->Properties.ColorScheme, series);
}

void TPlotvixGraph::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    d->MarkOpaqueWhenCovered();
}

void TPlotvixGraph::paintEvent(QPaintEvent* event)
{
    d->FlushPainting();
    QPainter painter(this);
    if (d->Picture.devicePixelRatio() == 1.0 && d->Zoom == 1.0) {
        painter.drawImage(event->rect().topLeft(), d->Picture, event->rect());
    } else {
        // Device pixel for device pixel, in the area being painted.
        painter.scale(d->Zoom, d->Zoom);
        painter.drawImage(QPoint(0, 0), d->Picture);
    }
    if (!d->Picture.isNull() && d->Picture.devicePixelRatio() != d->PictureRatio()) {
        // Moved to a screen of another pixel ratio: drawn again for it, from the
        // event loop, as a resize would.
        QMetaObject::invokeMethod(
            this,
            [this]() {
                try {
                    d->ResizeGraph();
                } catch (const Exception&) {
                    // the next drawing asked for raises it where it is shown
                }
            },
            Qt::QueuedConnection);
    }
}

double TPlotvixGraph::Zoom() const
{
    return d->Zoom;
}

void TPlotvixGraph::SetZoom(double zoom)
{
    if (zoom == d->Zoom || !(zoom > 0))
        return;
    d->Zoom = zoom;
    ResizeGraph();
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
CHART_PROPERTY(bool, ClipToAxis)
CHART_PROPERTY(bool, ZeroIsNoValue)
CHART_PROPERTY(int, LegendWidth)
CHART_PROPERTY(int, ThickLineWidth)
CHART_PROPERTY(int, AxisLineWidth)
CHART_PROPERTY(int, HeaderFontSize)
CHART_PROPERTY(int, LegendFontSize)
CHART_PROPERTY(int, AxisFontSize)
CHART_PROPERTY(TColor, HeaderFontColor)
CHART_PROPERTY(TColor, LegendFontColor)
CHART_PROPERTY(TColor, AxisFontColor)
