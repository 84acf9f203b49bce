#include "canvas.h"

#include "fineline.h"
#include "fonts.h"
#include "imagerasterizer.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace {

constexpr int screenResolution = 96;
constexpr double pi = 3.14159265358979323846;

double rayAngle(const QPointF& centre, int x, int y)
{
    // Degrees counter-clockwise from three o'clock, y growing downwards.
    return std::atan2(centre.y() - y, x - centre.x()) * 180.0 / pi;
}

// Bounds on what a canvas keeps of its fonts, far above what a chart uses.
constexpr std::size_t keptFontsLimit = 32;
constexpr int keptTextsLimit = 1024;

// A row of pixels that a text sets, from the top-left corner of its box.
struct TextRun
{
    int row = 0;
    int left = 0;
    int length = 0;
};

// A text measured or drawn in a font: its width and, once drawn on an image,
// its glyphs as shaped for the font, with their positions from the left end
// of the baseline, and the pixels those glyphs set.
struct KeptText
{
    int width = 0;
    bool shaped = false;
    QList<QGlyphRun> glyphs;
    bool traced = false;
    // None when the glyphs are not all of one colour: they are then drawn
    // through QPainter.
    std::optional<std::vector<TextRun>> runs;
    // Shaped in the font of a finer image, for its ratio (none yet: 0).
    double fineRatio = 0;
    QList<QGlyphRun> fineGlyphs;
};

// A font made once for a name, size and resolution, with the texts measured
// and drawn in it: a chart selects the same few fonts and measures and draws
// the same texts at every drawing, and building the font and shaping a text
// again cost more than the rest of drawing it.
struct CanvasFont
{
    CanvasFont(const QFont& font, const QPaintDevice* device)
        : font(font), metrics(font, device), height(metrics.height())
    {
    }
    // The font at the size of a finer image's device pixels, and a text's
    // glyphs shaped in it.
    const QFont& fineFont(double ratio);
    const QList<QGlyphRun>& fineGlyphs(const QString& text, double ratio, QPaintDevice* device);
    KeptText& text(const QString& text);
    const QList<QGlyphRun>& glyphs(const QString& text, QPaintDevice* device);
    const std::optional<std::vector<TextRun>>& runs(const QString& text, QPaintDevice* device);

    QFont font;
    QFontMetrics metrics;
    int height; // asked at every text: the metrics look the font up again each time
    QFont fine;
    double fineRatio = 0;
    QHash<QString, KeptText> texts;
};

const QFont& CanvasFont::fineFont(double ratio)
{
    if (ratio != fineRatio) {
        fine = font;
        fine.setPixelSize(int(std::lround(font.pixelSize() * ratio)));
        fineRatio = ratio;
    }
    return fine;
}

KeptText& CanvasFont::text(const QString& text)
{
    auto kept = texts.find(text);
    if (kept != texts.end())
        return *kept;
    if (texts.size() >= keptTextsLimit)
        texts.clear();
    KeptText measured;
    measured.width = metrics.horizontalAdvance(text);
    return *texts.insert(text, measured);
}

// The glyphs of a text laid out as QPainter::drawText lays out a text at a
// point: one line, left to right, from the point on; their positions from
// the left end of the baseline.
QList<QGlyphRun> shapedGlyphs(const QString& text, const QFont& font, QPaintDevice* device)
{
    QTextLayout layout(text, font, device);
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QPointF baseline(0, line.ascent());
    QList<QGlyphRun> glyphs = layout.glyphRuns();
    for (QGlyphRun& run : glyphs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position -= baseline;
        run.setPositions(positions);
    }
    return glyphs;
}

const QList<QGlyphRun>& CanvasFont::glyphs(const QString& text, QPaintDevice* device)
{
    KeptText& kept = this->text(text);
    if (!kept.shaped) {
        kept.glyphs = shapedGlyphs(text, font, device);
        kept.shaped = true;
    }
    return kept.glyphs;
}

const QList<QGlyphRun>& CanvasFont::fineGlyphs(const QString& text, double ratio,
                                               QPaintDevice* device)
{
    const QFont& fine = fineFont(ratio);
    KeptText& kept = this->text(text);
    if (kept.fineRatio != ratio) {
        kept.fineGlyphs = shapedGlyphs(text, fine, device);
        kept.fineRatio = ratio;
    }
    return kept.fineGlyphs;
}

const std::optional<std::vector<TextRun>>& CanvasFont::runs(const QString& text,
                                                            QPaintDevice* device)
{
    KeptText& kept = this->text(text);
    if (kept.traced)
        return kept.runs;
    const QList<QGlyphRun>& glyphs = this->glyphs(text, device);
    kept.traced = true;
    // The glyphs drawn once in black on white, as TextOut's painter draws
    // them, with a text's height of room on every side of its box for glyphs
    // that reach beyond it.
    // Glyphs land on whole pixels, so they set the same pixels, moved, at
    // any whole position.
    const int margin = metrics.height();
    QImage picture(kept.width + 2 * margin, 3 * margin, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setPen(Qt::black);
    for (const QGlyphRun& run : glyphs)
        painter.drawGlyphRun(QPointF(margin, margin + metrics.ascent()), run);
    painter.end();

    std::vector<TextRun> runs;
    const QRgb ink = qRgb(0, 0, 0);
    const QRgb paper = qRgb(255, 255, 255);
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width();) {
            if (pixels[x] == paper) {
                ++x;
                continue;
            }
            if (pixels[x] != ink)
                return kept.runs; // shaded glyphs: left to QPainter
            const int left = x;
            while (x < picture.width() && pixels[x] == ink)
                ++x;
            runs.push_back({y - margin, left - margin, x - left});
        }
    }
    kept.runs = std::move(runs);
    return kept.runs;
}

// Sets the pixels of the runs, placed from (x, y), that lie in the picture.
void FillRuns(QImage& picture, int x, int y, const std::vector<TextRun>& runs, QRgb color)
{
    uchar* const bits = picture.bits();
    const qsizetype bytesPerLine = picture.bytesPerLine();
    const int width = picture.width();
    const int height = picture.height();
    for (const TextRun& run : runs) {
        const int row = y + run.row;
        const int left = std::max(x + run.left, 0);
        const int right = std::min(x + run.left + run.length, width);
        if (row < 0 || row >= height || left >= right)
            continue;
        QRgb* const pixels = reinterpret_cast<QRgb*>(bits + row * bytesPerLine);
        std::fill(pixels + left, pixels + right, color);
    }
}

} // namespace

struct TCanvas::Private
{
    QPainter painter;
    QPaintDevice* device = nullptr;
    // On an image, the shapes are drawn straight into its pixels.
    std::optional<TImageRasterizer> rasterizer;
    // Kept from one drawing to the next: a chart's markers are one shape.
    TPolygonStamp polygonStamp;
    // An image of more device pixels than logical ones (a HiDPI screen's
    // picture): QPainter draws on it in logical pixels, scaled to the device.
    bool highResolution = false;

    TColor penColor = clBlack;
    int penWidth = 1;
    TPenStyle penStyle = TPenStyle::Solid;
    QPoint penPos;
    TColor brushColor = clWhite;
    QString fontName = QStringLiteral("MS Sans Serif");
    int fontSize = 8;
    TColor fontColor = clWindowText;

    // The fonts made so far, and the one of the current name, size and
    // resolution (none until it is asked for).
    std::map<std::tuple<QString, int, int>, CanvasFont> fonts;
    CanvasFont* currentFont = nullptr;

    int resolution() const { return device ? device->logicalDpiY() : screenResolution; }
    CanvasFont& font();
    QPen pen() const;
    TRasterPen rasterPen() const;
};

CanvasFont& TCanvas::Private::font()
{
    if (currentFont)
        return *currentFont;
    const int dotsPerInch = resolution();
    const auto key = std::make_tuple(fontName, fontSize, dotsPerInch);
    auto kept = fonts.find(key);
    if (kept == fonts.end()) {
        if (fonts.size() >= keptFontsLimit)
            fonts.clear();
        // Whole-pixel glyphs and advances, as the old platform drew unsmoothed text.
        QFont made = MakePointFont(fontName, fontSize, dotsPerInch);
        made.setHintingPreference(QFont::PreferFullHinting);
        kept = fonts.emplace(key, CanvasFont(made, device)).first;
    }
    currentFont = &kept->second;
    return *currentFont;
}

QPen TCanvas::Private::pen() const
{
    const QColor color = ToQColor(penColor);
    if (penWidth > 1)
        return QPen(color, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // A flat cap leaves out the end point of a one-pixel line.
    const Qt::PenStyle style = penStyle == TPenStyle::Dot    ? Qt::DotLine
                               : penStyle == TPenStyle::Dash ? Qt::DashLine
                                                             : Qt::SolidLine;
    return QPen(color, 1, style, Qt::FlatCap, Qt::MiterJoin);
}

TRasterPen TCanvas::Private::rasterPen() const
{
    TRasterPen made{penWidth, ToQColor(penColor).rgb(), {}};
    // Its gaps take the brush colour, as the old canvas's background was.
    if (penStyle != TPenStyle::Solid && penWidth <= 1)
        made.gaps = ToQColor(brushColor).rgb();
    if (penStyle == TPenStyle::Dash) {
        made.dash = 18;
        made.gap = 6;
    }
    return made;
}

TCanvas::TCanvas() : d(std::make_unique<Private>()) {}

TCanvas::~TCanvas()
{
    End();
}

bool TCanvas::Begin(QPaintDevice* device)
{
    End();
    // An empty surface takes no painting; measuring still works, at 96 dpi.
    if (!device || device->width() <= 0 || device->height() <= 0 || !d->painter.begin(device))
        return false;
    d->device = device;
    d->currentFont = nullptr; // the resolution may differ
    d->painter.setRenderHint(QPainter::Antialiasing, false);
    d->painter.setRenderHint(QPainter::TextAntialiasing, false);
    d->painter.setBackgroundMode(Qt::OpaqueMode);
    // Taken once the painter has made the image its own, so that both write
    // the same pixels.
    QImage* image = device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    d->highResolution = image && image->devicePixelRatio() != 1.0;
    if (image && !d->highResolution && TImageRasterizer::canDraw(*image))
        d->rasterizer.emplace(*image, &d->polygonStamp);
    return true;
}

void TCanvas::End()
{
    if (d->painter.isActive())
        d->painter.end();
    d->rasterizer.reset();
    d->highResolution = false;
    d->device = nullptr;
    d->currentFont = nullptr;
}

bool TCanvas::IsActive() const
{
    return d->painter.isActive();
}

int TCanvas::Resolution() const
{
    return d->resolution();
}

TColor TCanvas::PenColor() const
{
    return d->penColor;
}

void TCanvas::SetPenColor(TColor color)
{
    d->penColor = color;
}

int TCanvas::PenWidth() const
{
    return d->penWidth;
}

void TCanvas::SetPenWidth(int width)
{
    d->penWidth = width;
}

TPenStyle TCanvas::PenStyle() const
{
    return d->penStyle;
}

void TCanvas::SetPenStyle(TPenStyle style)
{
    d->penStyle = style;
}

QPoint TCanvas::PenPos() const
{
    return d->penPos;
}

TColor TCanvas::BrushColor() const
{
    return d->brushColor;
}

void TCanvas::SetBrushColor(TColor color)
{
    d->brushColor = color;
}

QString TCanvas::FontName() const
{
    return d->fontName;
}

void TCanvas::SetFontName(const QString& name)
{
    if (name == d->fontName)
        return;
    d->fontName = name;
    d->currentFont = nullptr;
}

int TCanvas::FontSize() const
{
    return d->fontSize;
}

void TCanvas::SetFontSize(int points)
{
    if (points == d->fontSize)
        return;
    d->fontSize = points;
    d->currentFont = nullptr;
}

TColor TCanvas::FontColor() const
{
    return d->fontColor;
}

void TCanvas::SetFontColor(TColor color)
{
    d->fontColor = color;
}

void TCanvas::MoveTo(int x, int y)
{
    d->penPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint from = d->penPos;
    const QPoint to(x, y);
    d->penPos = to;
    if (!IsActive())
        return;
    if (d->rasterizer && TImageRasterizer::canDrawWidth(d->penWidth)) {
        d->rasterizer->line(from, to, d->rasterPen());
        return;
    }
    if (d->highResolution) {
        // From the centre of the first pixel to that of the last, in device
        // pixels, as wide as the pen on the picture's finer grid.
        auto* image = static_cast<QImage*>(d->device);
        const double ratio = image->devicePixelRatio();
        const QPointF start = (QPointF(from) + QPointF(0.5, 0.5)) * ratio;
        const QPointF end = (QPointF(to) + QPointF(0.5, 0.5)) * ratio;
        const QRgb pen = ToQColor(d->penColor).rgb();
        if (d->penStyle == TPenStyle::Solid || d->penWidth > 1) {
            FillFineLine(*image, start, end, std::max(d->penWidth, 1) * ratio, d->penWidth > 1,
                         pen);
            return;
        }
        // Dotted (3 pixels of the pen, 3 of the brush) or dashed (18 and 6),
        // along the line: the line in the brush, then the dots or dashes.
        FillFineLine(*image, start, end, ratio, false, ToQColor(d->brushColor).rgb());
        const TRasterPen pattern = d->rasterPen();
        const double length = std::hypot(end.x() - start.x(), end.y() - start.y());
        const double dash = pattern.dash * ratio;
        for (double at = 0; at < length; at += (pattern.dash + pattern.gap) * ratio) {
            const QPointF dashStart = start + (end - start) * (at / length);
            const QPointF dashEnd = start + (end - start) * (std::min(at + dash, length) / length);
            FillFineLine(*image, dashStart, dashEnd, ratio, false, pen);
        }
        return;
    }
    if (to == from)
        return;
    d->painter.setPen(d->pen());
    d->painter.setBackground(ToQColor(d->brushColor)); // the gaps of a dotted pen
    if (d->penWidth > 1) {
        // Centred on the pixels of the line, as a wide pen was on the old platform.
        const QPointF centre(0.5, 0.5);
        d->painter.drawLine(QPointF(from) + centre, QPointF(to) + centre);
    } else {
        d->painter.drawLine(from, to);
    }
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (!IsActive())
        return;
    if (d->rasterizer && TImageRasterizer::canDrawWidth(d->penWidth)) {
        d->rasterizer->rectangle(x1, y1, x2, y2, d->rasterPen(), ToQColor(d->brushColor).rgb());
        return;
    }
    const QRect area = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                             QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
    if (area.isEmpty())
        return;
    const int frame = std::max(d->penWidth, 1);
    d->painter.fillRect(area, ToQColor(d->penColor));
    const QRect inside = area.adjusted(frame, frame, -frame, -frame);
    if (!inside.isEmpty())
        d->painter.fillRect(inside, ToQColor(d->brushColor));
}

void TCanvas::Polygon(const QVector<QPoint>& points)
{
    if (!IsActive() || points.isEmpty())
        return;
    if (d->rasterizer && TImageRasterizer::canDrawWidth(d->penWidth)) {
        d->rasterizer->polygon(points, d->rasterPen(), ToQColor(d->brushColor).rgb());
        return;
    }
    QPen pen = d->pen();
    pen.setStyle(Qt::SolidLine);
    d->painter.setPen(pen);
    d->painter.setBrush(ToQColor(d->brushColor));
    if (d->highResolution) {
        // The corners on the centres of their logical pixels, as the lines.
        QPolygonF centred{QPolygon(points)};
        centred.translate(0.5, 0.5);
        auto* image = static_cast<QImage*>(d->device);
        const double ratio = image->devicePixelRatio();
        const QPolygonF fine = QTransform::fromScale(ratio, ratio).map(centred);
        if (!IsConvex(fine)) {
            d->painter.drawPolygon(centred);
            return;
        }
        // Filled, then outlined by the pen, straight into the device pixels.
        FillFineConvexPolygon(*image, fine, ToQColor(d->brushColor).rgb());
        const QRgb outline = ToQColor(d->penColor).rgb();
        for (qsizetype i = 0; i < fine.size(); ++i)
            FillFineLine(*image, fine[i], fine[(i + 1) % fine.size()],
                         std::max(d->penWidth, 1) * ratio, true, outline);
        return;
    }
    d->painter.drawPolygon(points.constData(), int(points.size()));
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (!IsActive())
        return;
    if (d->rasterizer && TImageRasterizer::canDrawWidth(d->penWidth) &&
        TImageRasterizer::canDrawPie(x1, y1, x2, y2)) {
        d->rasterizer->pie(x1, y1, x2, y2, QPoint(x3, y3), QPoint(x4, y4), d->rasterPen(),
                           ToQColor(d->brushColor).rgb());
        return;
    }
    // The ellipse covers x1..x2-1 and y1..y2-1, as a rectangle does; its
    // sides may exceed the range of int.
    const QRectF bounds(std::min(x1, x2), std::min(y1, y2), std::abs(double(x2) - x1) - 1,
                        std::abs(double(y2) - y1) - 1);
    if (bounds.width() < 0 || bounds.height() < 0)
        return;
    const QPointF centre = bounds.center();
    const double start = rayAngle(centre, x3, y3);
    double span = std::fmod(rayAngle(centre, x4, y4) - start + 720.0, 360.0);
    if (span == 0.0)
        span = 360.0; // both points on one ray: the whole ellipse
    QPainterPath wedge(centre);
    wedge.arcTo(bounds, start, span);
    wedge.closeSubpath();
    QPen pen = d->pen();
    pen.setStyle(Qt::SolidLine);
    d->painter.setPen(pen);
    d->painter.setBrush(ToQColor(d->brushColor));
    d->painter.drawPath(wedge);
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    if (!IsActive() || text.isEmpty())
        return;
    CanvasFont& font = d->font();
    const int width = font.text(text).width;
    const int height = font.height;
    if (d->rasterizer) {
        const auto& runs = font.runs(text, d->device);
        if (runs) {
            // The box, then the pixels the glyphs set.
            const QRgb brush = ToQColor(d->brushColor).rgb();
            d->rasterizer->rectangle(x, y, x + width, y + height, {1, brush, {}}, brush);
            FillRuns(*static_cast<QImage*>(d->device), x, y, *runs, ToQColor(d->fontColor).rgb());
            return;
        }
    }
    d->painter.fillRect(QRect(x, y, width, height), ToQColor(d->brushColor));
    d->painter.setPen(ToQColor(d->fontColor));
    const QPoint baseline(x, y + font.metrics.ascent());
    if (d->painter.paintEngine()->type() == QPaintEngine::Raster && !d->highResolution) {
        // The glyphs shaped at the first drawing, put where drawText puts them.
        for (const QGlyphRun& run : font.glyphs(text, d->device))
            d->painter.drawGlyphRun(baseline, run);
        return;
    }
    d->painter.setBackgroundMode(Qt::TransparentMode);
    if (d->highResolution) {
        // Laid out and drawn in the device pixels of the finer image, with
        // the font of that size: its letters hinted on the finer grid and
        // spaced by its own advances (the whole-pixel advances of the coarse
        // size, enlarged, would run letters into each other).
        const double ratio = static_cast<QImage*>(d->device)->devicePixelRatio();
        const QFont& fine = font.fineFont(ratio);
        d->painter.setFont(fine);
        d->painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        const QPoint fineBaseline(int(std::lround(x * ratio)),
                                  int(std::lround(y * ratio)) + QFontMetrics(fine).ascent());
        for (const QGlyphRun& run : font.fineGlyphs(text, ratio, d->device))
            d->painter.drawGlyphRun(fineBaseline, run);
        d->painter.setWorldTransform(QTransform());
        d->painter.setBackgroundMode(Qt::OpaqueMode);
        return;
    }
    // A printer keeps Qt's own text drawing, which hands it the text itself.
    d->painter.setFont(font.font);
    d->painter.drawText(baseline, text);
    d->painter.setBackgroundMode(Qt::OpaqueMode);
}

int TCanvas::TextWidth(const QString& text) const
{
    return d->font().text(text).width;
}

int TCanvas::TextHeight(const QString&) const
{
    // The old canvas measured every text, even an empty one, at the font's full height.
    return d->font().height;
}
