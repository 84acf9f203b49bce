#pragma once

#include "tcolor.h"

#include <QFont>
#include <QTextEdit>

enum TAlignment
{
    taLeftJustify,
    taRightJustify,
    taCenter
};

// An edit box whose text is left-justified, right-justified or centred, which
// takes one background colour and font while it has the keyboard focus and
// another pair while it has not, and which can make Enter move the focus on.
//
// Underneath it is always a multi-line text edit, as the native control was:
// with MultiLine off, the single-line behaviour comes from the key filters
// (Enter is refused with a beep, Up and Down move the caret left and right).
// Tab always moves the focus; a box outside the tab order is made so with
// setFocusPolicy(Qt::ClickFocus).
//
// A font is a QFont plus the colour of its text, which Qt keeps apart: the
// setters take both, and the colour alone can be changed as an attribute of
// the font. Changing an attribute of FontOnNoFocus shows at once, whatever the
// focus; changing one of FontOnFocus shows at the next focus entry.
//
// The text's line breaks are '\n'. The textChanged() signal is the change event.
class TAlignEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit TAlignEdit(QWidget* parent = nullptr);

    QString text() const;
    // A text equal to the one shown changes nothing.
    void setText(const QString& text);

    // Read-only boxes keep their caret and keyboard selection, as edit boxes do.
    void setReadOnly(bool readOnly);

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);

    TColor ColorOnFocus() const { return m_colorOnFocus; }
    void SetColorOnFocus(TColor color);
    TColor ColorOnNoFocus() const { return m_colorOnNoFocus; }
    void SetColorOnNoFocus(TColor color);

    QFont FontOnFocus() const { return m_fontOnFocus; }
    TColor FontOnFocusColor() const { return m_fontOnFocusColor; }
    void SetFontOnFocus(const QFont& font);
    void SetFontOnFocus(const QFont& font, TColor color);
    void SetFontOnFocusColor(TColor color);

    QFont FontOnNoFocus() const { return m_fontOnNoFocus; }
    TColor FontOnNoFocusColor() const { return m_fontOnNoFocusColor; }
    void SetFontOnNoFocus(const QFont& font);
    void SetFontOnNoFocus(const QFont& font, TColor color);
    void SetFontOnNoFocusColor(TColor color);

    bool ExitOnReturn() const { return m_exitOnReturn; }
    void SetExitOnReturn(bool exitOnReturn);
    bool MultiLine() const { return m_multiLine; }
    void SetMultiLine(bool multiLine);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wordWrap);

    // Selects the whole text when the focus comes from the keyboard (not from a click).
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool autoSelect) { m_autoSelect = autoSelect; }

    // The background colour the box shows now, and the colour of its text.
    TColor Color() const { return m_currentColor; }
    TColor FontColor() const { return m_currentFontColor; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void leave();
    void applyStyle();
    void applyColor(TColor color);
    void applyFont(const QFont& font, TColor color);
    void fontOnNoFocusChanged();

    TAlignment m_alignment = taLeftJustify;
    TColor m_colorOnFocus = clWindow;
    TColor m_colorOnNoFocus = clWindow;
    QFont m_fontOnFocus;
    TColor m_fontOnFocusColor = clWindowText;
    QFont m_fontOnNoFocus;
    TColor m_fontOnNoFocusColor = clWindowText;
    bool m_exitOnReturn = false;
    bool m_focused = false;
    bool m_multiLine = false;
    bool m_wordWrap = false;
    bool m_autoSelect = true;
    TColor m_currentColor = clWindow;
    TColor m_currentFontColor = clWindowText;
};
