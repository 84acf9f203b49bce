#pragma once

#include "tcolor.h"

#include <QImage>
#include <QString>
#include <QWidget>

class QTimer;

enum TTextLayout
{
    tlTop,
    tlCenter,
    tlBottom
};
enum TTextDirection
{
    tdLeftToRight,
    tdRightToLeft
};

// A ticker: one line of text that scrolls through the control at a steady
// pace and fades into the background colour over a few pixels at both edges.
//
// The text is rendered once into a strip (one control width of blank, the
// text, one control width of blank) whenever the text, a colour, the fade,
// the layout, the direction, the font or the size changes. Each tick moves the
// strip by PixelJump pixels and repaints at once: the backdrop (the font
// colour with the fade columns) is copied to the frame, the strip is drawn over
// it with its letters left open, so the backdrop shows through them, and the
// frame goes to the screen in one copy.
//
// The font and its colour come from the parent, as its font and its palette's
// WindowText, unless they are set on the control itself. Hiding the control
// (SetVisible(false) or hide()) disables it, which pauses the scrolling; the
// timer keeps running, except with a Speed of 0 or less, which stops it.
//
// Moving text must be possible to stop (WCAG 2.2.2): the control takes the
// focus from Tab or a click, and stands still while it has it; when the
// desktop asks for reduced motion (setReducedMotion), it stands still from its
// beginning on. Standing still, the arrow keys, Home and End move the text by
// hand. A screen reader reads the whole text as the control's name, and the
// pointer resting on it shows it whole.
class TALScrollingText : public QWidget
{
    Q_OBJECT
public:
    explicit TALScrollingText(QWidget* parent = nullptr);

    QString Text() const { return m_text; }
    void SetText(const QString& text);

    // Milliseconds between two ticks.
    int Speed() const { return m_speed; }
    void SetSpeed(int speed);

    TColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(TColor color);

    // Width in pixels of the fade at each edge; 0 or less: no fade.
    int EdgeFadeWidth() const { return m_edgeFadeWidth; }
    void SetEdgeFadeWidth(int width);

    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout layout);

    TTextDirection TextDirection() const { return m_textDirection; }
    void SetTextDirection(TTextDirection direction);

    // Pixels moved at each tick.
    int PixelJump() const { return m_pixelJump; }
    void SetPixelJump(int pixels);

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { setVisible(visible); }
    void setVisible(bool visible) override;

    // To call once the properties are set: builds the strip and puts the text
    // at the start of its run.
    void Loaded();

    // The timer's tick: moves the strip and repaints at once.
    void ScrollTick();

    // Where the strip starts in the control: 0 or negative while running.
    int position() const { return m_position; }

    // Standing still, its text from its beginning, for a desktop that asks
    // for reduced motion.
    bool reducedMotion() const { return m_reducedMotion; }
    void setReducedMotion(bool on);
    // Whether the ticks leave the text where it is: reduced motion, or the focus.
    bool standsStill() const;

    // The colour ColorIndex steps of ColorCount along the way from StartColor
    // (index 1) to EndColor (index ColorCount), as plain RGB. Throws
    // ERangeError for an index outside 1 to ColorCount.
    static TColor FadeColor(TColor startColor, TColor endColor, int colorIndex, int colorCount);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildBitmaps();
    void makeBitmaps();
    QFont stripFont() const;
    TColor fontColor() const;
    int startPosition() const;
    // The positions that show the text's beginning and its end, read by hand.
    int firstReadingPosition() const;
    int lastReadingPosition() const;

    QString m_text = QStringLiteral("Text");
    QTimer* m_timer;
    int m_speed = 0;
    TColor m_backgroundColor = clBtnFace;
    QImage m_backdrop;
    QImage m_frame;
    QImage m_strip;
    bool m_bitmapsOutOfDate = true;
    // The strip's width in the control's pixels: the text's and the control's twice.
    int m_stripWidth = 0;
    int m_position = 0;
    int m_edgeFadeWidth = 15;
    TTextLayout m_layout = tlCenter;
    TTextDirection m_textDirection = tdLeftToRight;
    int m_pixelJump = 1;
    bool m_visible = true;
    bool m_reducedMotion = false;
};
