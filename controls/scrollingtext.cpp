#include "scrollingtext.h"

#include "errors.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QtMath>

#include <algorithm>

#include <cstdint>
#include <cstdlib>

namespace {

// Rounds num / den to the nearest integer, an exact half away from zero.
std::int64_t roundedQuotient(std::int64_t num, std::int64_t den)
{
    // Adding half the divisor before dividing rounds the magnitude, with everything doubled to
    // stay in integers: 5 / 2 gives 12 / 4 = 3, and -5 / 2 gives -3. The divisor must be positive.
    const std::int64_t magnitude = (2 * std::llabs(num) + den) / (2 * den);
    return num < 0 ? -magnitude : magnitude;
}

int channel(TColor color, int shift)
{
    return int((color >> shift) & 0xFF);
}

// Pixels the text moves at each arrow key, read by hand.
constexpr int readingStep = 20;

// To a screen reader, the control is a line of text: its whole text, not only
// the part on show.
class AccessibleScrollingText : public QAccessibleWidget
{
public:
    explicit AccessibleScrollingText(TALScrollingText* control)
        : QAccessibleWidget(control, QAccessible::StaticText)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? static_cast<const TALScrollingText*>(widget())->Text() : name;
        }
        // The tooltip holds the same text: said once is enough.
        if (t == QAccessible::Description)
            return widget()->accessibleDescription();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* accessibleScrollingText(const QString& className, QObject* object)
{
    if (className == QLatin1String("TALScrollingText") && object->isWidgetType())
        return new AccessibleScrollingText(static_cast<TALScrollingText*>(object));
    return nullptr;
}

// An image of a size in the control's pixels, at the screen's device pixel
// ratio, so that its letters are drawn at the screen's resolution.
QImage screenImage(int width, int height, qreal ratio, QImage::Format format)
{
    QImage image(qCeil(width * ratio), qCeil(height * ratio), format);
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

TALScrollingText::TALScrollingText(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this))
{
    // Every pixel is painted from the frame: no background to fill first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    [[maybe_unused]] static const bool accessible =
        (QAccessible::installFactory(accessibleScrollingText), true);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(m_text);
    connect(m_timer, &QTimer::timeout, this, &TALScrollingText::ScrollTick);
    resize(50, 18);
    SetSpeed(50);
    m_position = -width();
    buildBitmaps();
}

void TALScrollingText::SetText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setToolTip(text);
    buildBitmaps();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void TALScrollingText::SetSpeed(int speed)
{
    if (speed == m_speed)
        return;
    m_speed = speed;
    // A timer of no interval never fires.
    if (speed > 0)
        m_timer->start(speed);
    else
        m_timer->stop();
}

void TALScrollingText::SetBackgroundColor(TColor color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    buildBitmaps();
}

void TALScrollingText::SetEdgeFadeWidth(int width)
{
    if (width == m_edgeFadeWidth)
        return;
    m_edgeFadeWidth = width;
    buildBitmaps();
}

void TALScrollingText::SetLayout(TTextLayout layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    buildBitmaps();
}

void TALScrollingText::SetTextDirection(TTextDirection direction)
{
    if (direction == m_textDirection)
        return;
    m_textDirection = direction;
    m_position = startPosition();
    buildBitmaps();
}

void TALScrollingText::SetPixelJump(int pixels)
{
    m_pixelJump = pixels;
}

void TALScrollingText::setVisible(bool visible)
{
    // Enabled follows only a real change of visibility, so showing a visible control again does
    // not undo a separate setEnabled(false).
    if (visible != m_visible) {
        m_visible = visible;
        setEnabled(visible);
    }
    QWidget::setVisible(visible);
}

void TALScrollingText::Loaded()
{
    buildBitmaps();
    m_position = startPosition();
}

int TALScrollingText::startPosition() const
{
    return m_textDirection == tdLeftToRight ? width() - m_stripWidth : 0;
}

int TALScrollingText::firstReadingPosition() const
{
    // The text's first letter just inside the fade.
    return std::max(0, m_edgeFadeWidth) - width();
}

int TALScrollingText::lastReadingPosition() const
{
    // Its last letter just inside the fade at the other edge, or the beginning
    // when the whole text fits.
    return std::min(firstReadingPosition(),
                    2 * width() - m_stripWidth - std::max(0, m_edgeFadeWidth));
}

void TALScrollingText::setReducedMotion(bool on)
{
    if (on == m_reducedMotion)
        return;
    m_reducedMotion = on;
    if (on) {
        m_position = firstReadingPosition();
        update();
    }
}

bool TALScrollingText::standsStill() const
{
    return m_reducedMotion || hasFocus();
}

void TALScrollingText::ScrollTick()
{
    // Only the control's own Enabled counts, not its parent's.
    if (!isEnabledTo(parentWidget()) || standsStill())
        return;
    const int end = width() - m_stripWidth;
    if (m_textDirection == tdLeftToRight) {
        m_position += m_pixelJump;
        if (m_position >= 0)
            m_position = end;
    } else {
        m_position -= m_pixelJump;
        if (end >= m_position)
            m_position = 0;
    }
    repaint();
}

TColor TALScrollingText::FadeColor(TColor startColor, TColor endColor, int colorIndex,
                                   int colorCount)
{
    if (colorIndex < 1 || colorIndex > colorCount)
        throw ERangeError(QStringLiteral("ColorIndex can't be less than 1 or greater than ") +
                          QString::number(colorCount));
    const TColor start = ColorToRGB(startColor);
    // A single step has no distance to divide by: colorCount - 1 would be 0.
    if (colorCount == 1)
        return start;
    const TColor end = ColorToRGB(endColor);
    TColor result = 0;
    // The three bytes are blended separately. From 0 to 255 in 4 steps, index 2 gives 0 + 255 / 3
    // = 85; index 1 gives the start and index 4 the end exactly. Results stay between the two
    // ends, so no byte spills into the next.
    for (const int shift : {0, 8, 16}) {
        const std::int64_t from = channel(start, shift);
        const std::int64_t step = std::int64_t(colorIndex - 1) * (channel(end, shift) - from);
        result |= TColor(from + roundedQuotient(step, colorCount - 1)) << shift;
    }
    return result;
}

TColor TALScrollingText::fontColor() const
{
    // The colour of the font whether or not the control is enabled: a paused
    // banner is not greyed.
    return FromQColor(palette().color(QPalette::Active, QPalette::WindowText));
}

QFont TALScrollingText::stripFont() const
{
    QFont letters = font();
    // Letters must be exactly the key colour to be left open: no smoothed edges.
    letters.setStyleStrategy(QFont::NoAntialias);
    return letters;
}

// The pictures follow the text, the size, the colours and the font. Each
// change marks them out of date, and the next paint makes them, so that the
// run of changes that sets the control up makes them once. The strip's width,
// which the positions follow, is known at once.
void TALScrollingText::buildBitmaps()
{
    m_bitmapsOutOfDate = true;
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0) {
        m_stripWidth = 0;
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const int stripWidth = QFontMetrics(stripFont()).horizontalAdvance(m_text) + 2 * w;
    m_stripWidth = qRound(qCeil(stripWidth * ratio) / ratio);
}

void TALScrollingText::makeBitmaps()
{
    m_bitmapsOutOfDate = false;
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0) {
        m_strip = m_backdrop = m_frame = QImage();
        return;
    }
    const TColor textColor = fontColor();
    const TColor background = ColorToRGB(m_backgroundColor);

    // The strip: the text once, between two blanks of the control's width.
    const QFont letters = stripFont();
    const QFontMetrics metrics(letters);
    const int textWidth = metrics.horizontalAdvance(m_text);
    const qreal ratio = devicePixelRatioF();
    m_strip = screenImage(textWidth + 2 * w, h, ratio, QImage::Format_ARGB32_Premultiplied);
    m_strip.fill(ToQColor(background));
    const TColor key = (textColor == clGreen || background == clGreen) ? clRed : clGreen;
    int y = 0;
    if (m_layout == tlCenter)
        y = h / 2 - metrics.height() / 2;
    else if (m_layout == tlBottom)
        y = h - metrics.height();
    {
        QPainter painter(&m_strip);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(letters);
        painter.setPen(ToQColor(key));
        painter.drawText(QPoint(w, y + metrics.ascent()), m_text);
    }
    // Open the letters once here, so that each tick draws the strip as it is.
    const QRgb keyPixel = ToQColor(key).rgb();
    for (int row = 0; row < m_strip.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(m_strip.scanLine(row));
        for (int x = 0; x < m_strip.width(); ++x) {
            if (line[x] == keyPixel)
                line[x] = 0;
        }
    }

    // The backdrop: the font colour, fading into the background at the edges.
    m_backdrop = screenImage(w, h, ratio, QImage::Format_RGB32);
    m_backdrop.fill(ToQColor(textColor));
    {
        QPainter painter(&m_backdrop);
        for (int i = 0; i < m_edgeFadeWidth; ++i) {
            const QColor fade = ToQColor(FadeColor(background, textColor, i + 1, m_edgeFadeWidth));
            painter.fillRect(i, 0, 1, h, fade);
            painter.fillRect(w - 1 - i, 0, 1, h, fade);
        }
    }

    m_frame = screenImage(w, h, ratio, QImage::Format_RGB32);
}

void TALScrollingText::paintEvent(QPaintEvent*)
{
    // Moved to a screen of another pixel ratio: made again for it.
    if (!m_frame.isNull() && m_frame.devicePixelRatio() != devicePixelRatioF())
        buildBitmaps();
    if (m_bitmapsOutOfDate)
        makeBitmaps();
    if (m_frame.isNull())
        return;
    {
        QPainter frame(&m_frame);
        frame.setCompositionMode(QPainter::CompositionMode_Source);
        frame.drawImage(0, 0, m_backdrop);
        frame.setCompositionMode(QPainter::CompositionMode_SourceOver);
        frame.drawImage(m_position, 0, m_strip);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_frame);
    if (hasFocus()) {
        // The focus shows as a dotted frame in the text's colour.
        painter.setPen(QPen(ToQColor(fontColor()), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TALScrollingText::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void TALScrollingText::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TALScrollingText::keyPressEvent(QKeyEvent* event)
{
    int position = std::clamp(m_position, lastReadingPosition(), firstReadingPosition());
    switch (event->key()) {
    case Qt::Key_Right:
        position -= readingStep;
        break;
    case Qt::Key_Left:
        position += readingStep;
        break;
    case Qt::Key_Home:
        position = firstReadingPosition();
        break;
    case Qt::Key_End:
        position = lastReadingPosition();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    m_position = std::clamp(position, lastReadingPosition(), firstReadingPosition());
    update();
}

void TALScrollingText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    buildBitmaps();
}

void TALScrollingText::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        buildBitmaps();
}
