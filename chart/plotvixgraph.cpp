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

double PlotvixGraphPrivate::pictureRatio() const
{
    return zoom * q->devicePixelRatioF();
}

QSize PlotvixGraphPrivate::layoutSize() const
{
    return (QSizeF(q->size()) / zoom).toSize();
}

QImage PlotvixGraphPrivate::newPicture() const
{
    const double ratio = pictureRatio();
    const QSize layout = layoutSize();
    QImage blank(std::ceil(layout.width() * ratio), std::ceil(layout.height() * ratio),
                 QImage::Format_RGB32);
    blank.setDevicePixelRatio(ratio);
    blank.fill(Qt::white);
    return blank;
}

void PlotvixGraphPrivate::clearGraph()
{
    hasNegatives = false;
    data.Header.clear();
    data.XAxisHeader.clear();
    data.SeriesCount = 1;
    data.PointCount = 0;
    data.YLegendCount = properties.defaultYLegends;
    data.ZeroOffset = 0;
    data.ScaleStep = 1.0;
    data.SeriesLegends.fill(QString());
    values.clear();
    data.Averages.fill(0.0);
    pointDates.fill(QDate());
    stepSeries.fill(false);
    screenDateAxis.reset();
    // A feeding labels a few points: only those need their number again.
    for (int p = 1; p <= MaxPoints; ++p)
        if (renamedPoints[std::size_t(p)])
            SetDecimalText(data.PointLabels[p], p);
    renamedPoints.reset();
}

void PlotvixGraphPrivate::setValue(int series, int point, double value)
{
    if (series < 1 || series > MaxSeries || point < 1 || point > MaxPoints)
        return;
    if (!(value > -1.0))
        hasNegatives = true;
    values.setValue(series, point, value);
    if (properties.autoUpdateGraph)
        drawGraph();
}

void PlotvixGraphPrivate::updateGraph()
{
    hasNegatives =
        ComputeScale(data, values, properties.defaultGraphType, properties.defaultYLegends);
    ComputeAverages(data, values);
    drawGraph();
}

void PlotvixGraphPrivate::drawGraph()
{
    colors.refresh();
    if (printing) {
        if (!ChartDrawing(*this, pageCanvas).drawGraph())
            ShowMessage(QStringLiteral("DefaultGraphType not supported"));
        return;
    }
    if (picture.isNull()) {
        // Drawings made without a picture left no pixel.
        pendingPainting.reset();
        // Before the first ResizeGraph the picture takes the widget's size.
        if (!layoutSize().isEmpty()) {
            picture = newPicture();
            markOpaqueWhenCovered();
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
        supported = ChartDrawing(*this, pictureCanvas, DrawingPass::Measuring).drawGraph();
    } catch (...) {
        // The drawing stops where it failed, with what it painted so far in
        // the picture, over the drawing before it.
        flushPainting();
        try {
            paintOnPicture(*beforeDrawing);
        } catch (...) {
            // the same failure, at the same step
        }
        throw;
    }
    if (pendingPainting && !clearsWholePicture(*beforeDrawing))
        flushPainting();
    keepColorsOfNow(*beforeDrawing);
    pendingPainting = std::move(beforeDrawing);
    if (!supported)
        ShowMessage(QStringLiteral("DefaultGraphType not supported"));
}

void PlotvixGraphPrivate::keepColorsOfNow(ChartState& state) const
{
    // The painting must show the colours this drawing looked up (all of
    // them kept by now) and the palette as it is now.
    state.colors = colors;
    state.colors.fixKeptSystemColors();
    ChartProperties& properties = state.properties;
    properties.headerFontColor = ColorToRGB(properties.headerFontColor);
    properties.legendFontColor = ColorToRGB(properties.legendFontColor);
    properties.axisFontColor = ColorToRGB(properties.axisFontColor);
}

void PlotvixGraphPrivate::flushPainting()
{
    if (!pendingPainting)
        return;
    const std::unique_ptr<ChartState> state = std::move(pendingPainting);
    paintOnPicture(*state);
}

void PlotvixGraphPrivate::paintOnPicture(ChartState& state)
{
    // The drawing writes its layout into this copy, which is then dropped:
    // the chart itself holds that layout already.
    TCanvasSession session(pictureCanvas, &picture);
    ChartDrawing(state, pictureCanvas).drawGraph();
}

bool PlotvixGraphPrivate::clearsWholePicture(const ChartState& state) const
{
    // A drawing begins by filling this rectangle with the background colour;
    // when it covers the picture, nothing of an earlier drawing can show.
    const GraphData& data = state.data;
    const QSize layout = picture.deviceIndependentSize().toSize();
    return 3 * data.PlotLeft + data.PlotWidth + state.properties.legendWidth >= layout.width() &&
           5 * data.PlotTop + data.PlotHeight >= layout.height();
}

void PlotvixGraphPrivate::markOpaqueWhenCovered()
{
    // Where the picture covers the whole widget, what lies beneath it never
    // shows: Qt then neither erases the widget nor paints its parents there
    // first. A widget larger than its picture lets its parent show around it.
    const QSizeF shown = picture.deviceIndependentSize() * zoom;
    const bool covered = shown.width() >= q->width() && shown.height() >= q->height();
    q->setAttribute(Qt::WA_OpaquePaintEvent, covered);
}

void PlotvixGraphPrivate::restoreSavedScale()
{
    data.ZeroOffset = savedZeroOffset;
    data.ScaleStep = savedScaleStep;
    data.YLegendCount = savedYLegendCount;
}

void PlotvixGraphPrivate::resizeGraph()
{
    const QSize size = layoutSize();
    // The new picture replaces the old one, pending painting and all.
    pendingPainting.reset();
    picture = newPicture();
    markOpaqueWhenCovered();
    data.PlotHeight = size.height() - 2 * data.PlotTop;
    const long double width = properties.showLegend
                                  ? size.width() - 1.5L * data.PlotLeft - properties.legendWidth
                                  : size.width() - 0.5L * data.PlotLeft;
    data.PlotWidth = RoundToInt(width);
    if (data.PlotWidth < 10)
        data.PlotWidth = 10;
    if (data.PlotHeight < 10)
        data.PlotHeight = 10;
    q->update();
    drawGraph();
}

TPlotvixGraph::TPlotvixGraph(QWidget* parent)
    : QWidget(parent), d(std::make_unique<PlotvixGraphPrivate>(this))
{
    resize(25, 25);
    d->clearGraph();

    // A chart that is placed and never fed shows four demonstration series.
    d->data.Header = QStringLiteral("Header");
    d->data.XAxisHeader = QStringLiteral("x-axis header");
    d->data.SeriesLegends.fill(QStringLiteral("Series Legend"));
    for (int j = 1; j <= 25; ++j) {
        d->values.setValue(1, j, double(3.65L * j));
        d->values.setValue(2, j, 0.5 * j);
        d->values.setValue(3, j, 100 - 3 * j);
        d->values.setValue(4, j, double(13.2L * (j % 3)));
    }
    FillYLegends(d->data);
    try {
        d->updateGraph();
    } catch (const Exception&) {
        // A bad colour in the scheme file must not stop the window that places
        // the chart from being made: the same error comes back at the first
        // drawing asked for, where the window's error box shows it.
    }
}

TPlotvixGraph::~TPlotvixGraph() = default;

void TPlotvixGraph::ClearGraph()
{
    d->clearGraph();
}

void TPlotvixGraph::SetValue(int series, int point, double value)
{
    d->setValue(series, point, value);
}

void TPlotvixGraph::SetHeader(const QString& text)
{
    d->data.Header = ChartText(text);
    if (d->properties.autoUpdateGraph)
        d->drawGraph();
}

void TPlotvixGraph::SetPointLabel(int point, const QString& text)
{
    if (point < 1 || point > MaxPoints)
        return;
    d->data.PointLabels[point] = ChartText(text);
    d->renamedPoints.set(std::size_t(point));
    if (d->properties.autoUpdateGraph)
        d->drawGraph();
}

void TPlotvixGraph::setPointDate(int point, const QDate& date)
{
    if (point < 1 || point > MaxPoints)
        return;
    d->pointDates[point] = date;
    if (d->properties.autoUpdateGraph)
        d->drawGraph();
}

QDate TPlotvixGraph::pointDate(int point) const
{
    return point < 1 || point > MaxPoints ? QDate() : d->pointDates[point];
}

void TPlotvixGraph::setSeriesSteps(int series, bool steps)
{
    if (series < 1 || series > MaxSeries)
        return;
    d->stepSeries[series] = steps;
}

bool TPlotvixGraph::seriesSteps(int series) const
{
    return series >= 1 && series <= MaxSeries && d->stepSeries[series];
}

void TPlotvixGraph::UpdateGraph()
{
    d->updateGraph();
}

void TPlotvixGraph::DrawGraph()
{
    d->drawGraph();
}

void TPlotvixGraph::ShowBars()
{
    d->restoreSavedScale();
    SetGraphType(d->data, GraphType::GroupedBars);
    d->drawGraph();
}

void TPlotvixGraph::ShowLines()
{
    d->restoreSavedScale();
    SetGraphType(d->data, GraphType::LinesWithMarkers);
    d->drawGraph();
}

void TPlotvixGraph::ResizeGraph()
{
    d->resizeGraph();
}

const QImage& TPlotvixGraph::picture() const
{
    d->flushPainting();
    return d->picture;
}

const GraphData& TPlotvixGraph::data() const
{
    return d->data;
}

double TPlotvixGraph::value(int series, int point) const
{
    return d->values.value(series, point);
}

bool TPlotvixGraph::HasNegatives() const
{
    return d->hasNegatives;
}

int TPlotvixGraph::HitPoint() const
{
    return d->hitPoint;
}

int TPlotvixGraph::HitSeries() const
{
    return d->hitSeries;
}

QString TPlotvixGraph::IniFileName() const
{
    return d->colors.fileName();
}

void TPlotvixGraph::SetIniFileName(const QString& fileName)
{
    d->colors.setFileName(fileName);
}

double TPlotvixGraph::minimumContrast() const
{
    return d->colors.minimumContrast();
}

void TPlotvixGraph::setMinimumContrast(double ratio)
{
    d->colors.setMinimumContrast(ratio);
}

TColor TPlotvixGraph::seriesColor(int series) const
{
    // A series' colour index is its number.
    return d->colors.schemeColor(d->properties.colorScheme, series);
}

void TPlotvixGraph::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    d->markOpaqueWhenCovered();
}

void TPlotvixGraph::paintEvent(QPaintEvent* event)
{
    d->flushPainting();
    QPainter painter(this);
    if (d->picture.devicePixelRatio() == 1.0 && d->zoom == 1.0) {
        painter.drawImage(event->rect().topLeft(), d->picture, event->rect());
    } else {
        // Device pixel for device pixel, in the area being painted.
        painter.scale(d->zoom, d->zoom);
        painter.drawImage(QPoint(0, 0), d->picture);
    }
    if (!d->picture.isNull() && d->picture.devicePixelRatio() != d->pictureRatio()) {
        // Moved to a screen of another pixel ratio: drawn again for it, from the
        // event loop, as a resize would.
        QMetaObject::invokeMethod(
            this,
            [this]() {
                try {
                    d->resizeGraph();
                } catch (const Exception&) {
                    // the next drawing asked for raises it where it is shown
                }
            },
            Qt::QueuedConnection);
    }
}

double TPlotvixGraph::zoom() const
{
    return d->zoom;
}

void TPlotvixGraph::setZoom(double zoom)
{
    if (zoom == d->zoom || !(zoom > 0))
        return;
    d->zoom = zoom;
    ResizeGraph();
}

// The published properties: each reads and writes its value, which acts at
// the next drawing.
#define CHART_PROPERTY(Type, Name, field)                                                          \
    Type TPlotvixGraph::Name() const                                                               \
    {                                                                                              \
        return d->properties.field;                                                                \
    }                                                                                              \
    void TPlotvixGraph::Set##Name(Type value)                                                      \
    {                                                                                              \
        d->properties.field = value;                                                               \
    }

CHART_PROPERTY(int, ColorScheme, colorScheme)
CHART_PROPERTY(int, DefaultGraphType, defaultGraphType)
CHART_PROPERTY(int, DefaultYLegends, defaultYLegends)
CHART_PROPERTY(bool, AutoUpdateGraph, autoUpdateGraph)
CHART_PROPERTY(bool, MouseEdit, mouseEdit)
CHART_PROPERTY(bool, MouseInfo, mouseInfo)
CHART_PROPERTY(bool, ShowLegend, showLegend)
CHART_PROPERTY(int, LegendWidth, legendWidth)
CHART_PROPERTY(int, ThickLineWidth, thickLineWidth)
CHART_PROPERTY(int, AxisLineWidth, axisLineWidth)
CHART_PROPERTY(int, HeaderFontSize, headerFontSize)
CHART_PROPERTY(int, LegendFontSize, legendFontSize)
CHART_PROPERTY(int, AxisFontSize, axisFontSize)
CHART_PROPERTY(TColor, HeaderFontColor, headerFontColor)
CHART_PROPERTY(TColor, LegendFontColor, legendFontColor)
CHART_PROPERTY(TColor, AxisFontColor, axisFontColor)

bool TPlotvixGraph::clipToAxis() const
{
    return d->properties.clipToAxis;
}

void TPlotvixGraph::setClipToAxis(bool on)
{
    d->properties.clipToAxis = on;
}

bool TPlotvixGraph::zeroIsNoValue() const
{
    return d->properties.zeroIsNoValue;
}

void TPlotvixGraph::setZeroIsNoValue(bool on)
{
    d->properties.zeroIsNoValue = on;
}
