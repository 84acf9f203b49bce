#include "alignedit.h"

#include "dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTextDocument>

namespace {

Qt::Alignment qtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

// The focus moving to another window (a dialog, a popup menu) and back does not
// move it away from the box within its own window.
bool isWindowSwitch(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

bool isReturn(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TAlignEdit::TAlignEdit(QWidget* parent)
    : QTextEdit(parent), m_fontOnFocus(QApplication::font()), m_fontOnNoFocus(QApplication::font())
{
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The sunken two-pixel border of an edit box; with a one-pixel margin around
    // the text, one line of an 11-pixel font fits a box 21 pixels high.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    document()->setDocumentMargin(1);
    applyStyle();
    applyColor(clWindow);
    applyFont(QApplication::font(), clWindowText);
}

QString TAlignEdit::text() const
{
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void TAlignEdit::setText(const QString& text)
{
    // The native edit box takes a text equal to its own as no change: the
    // caret, the selection and the undo history stay and no change is
    // signalled. Compared as the document would hold the new text, with each
    // line break (CR LF, CR or LF) as a paragraph separator.
    QString held = text;
    held.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    held.replace(QLatin1Char('\r'), QChar::ParagraphSeparator);
    held.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
    if (held == document()->toRawText())
        return;
    setPlainText(text);
}

void TAlignEdit::setReadOnly(bool readOnly)
{
    QTextEdit::setReadOnly(readOnly);
    if (readOnly)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TAlignEdit::SetAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    applyStyle();
}

void TAlignEdit::SetColorOnFocus(TColor color)
{
    if (m_focused)
        applyColor(color);
    m_colorOnFocus = color;
}

void TAlignEdit::SetColorOnNoFocus(TColor color)
{
    applyColor(color);
    m_colorOnNoFocus = color;
}

void TAlignEdit::SetFontOnFocus(const QFont& font)
{
    SetFontOnFocus(font, m_fontOnFocusColor);
}

void TAlignEdit::SetFontOnFocus(const QFont& font, TColor color)
{
    if (m_focused)
        applyFont(font, color);
    m_fontOnFocus = font;
    m_fontOnFocusColor = color;
}

void TAlignEdit::SetFontOnFocusColor(TColor color)
{
    // An attribute of the stored font: it shows at the next focus entry.
    m_fontOnFocusColor = color;
}

void TAlignEdit::SetFontOnNoFocus(const QFont& font)
{
    SetFontOnNoFocus(font, m_fontOnNoFocusColor);
}

void TAlignEdit::SetFontOnNoFocus(const QFont& font, TColor color)
{
    m_fontOnNoFocus = font;
    m_fontOnNoFocusColor = color;
    fontOnNoFocusChanged();
}

void TAlignEdit::SetFontOnNoFocusColor(TColor color)
{
    m_fontOnNoFocusColor = color;
    fontOnNoFocusChanged();
}

void TAlignEdit::fontOnNoFocusChanged()
{
    // Any change of the no-focus font shows at once, even while the box has the focus.
    applyFont(m_fontOnNoFocus, m_fontOnNoFocusColor);
}

void TAlignEdit::SetExitOnReturn(bool exitOnReturn)
{
    if (exitOnReturn == m_exitOnReturn)
        return;
    if (exitOnReturn == m_multiLine)
        applyStyle();
    if (exitOnReturn)
        m_multiLine = false; // the text keeps its line breaks
    m_exitOnReturn = exitOnReturn;
}

void TAlignEdit::SetMultiLine(bool multiLine)
{
    if (multiLine == m_multiLine)
        return;
    if (multiLine) {
        SetExitOnReturn(false);
    } else {
        QString single = text();
        single.remove(QLatin1Char('\n'));
        single.remove(QLatin1Char('\r'));
        if (single != text())
            setText(single);
        m_wordWrap = false;
    }
    m_multiLine = multiLine;
    applyStyle();
}

void TAlignEdit::SetWordWrap(bool wordWrap)
{
    if (wordWrap == m_wordWrap)
        return;
    m_wordWrap = wordWrap;
    SetMultiLine(true);
    applyStyle();
}

void TAlignEdit::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    if (m_focused)
        return; // back from another window: the box never lost the focus of its own
    m_focused = true;
    if (m_autoSelect && event->reason() != Qt::MouseFocusReason)
        selectAll();
    applyColor(m_colorOnFocus);
    applyFont(m_fontOnFocus, m_fontOnFocusColor);
}

void TAlignEdit::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    if (!isWindowSwitch(event->reason()))
        leave();
}

bool TAlignEdit::event(QEvent* event)
{
    // The focus may have moved to another control while the window was inactive.
    if (event->type() == QEvent::WindowActivate && window()->focusWidget() != this)
        leave();
    return QTextEdit::event(event);
}

void TAlignEdit::leave()
{
    if (!m_focused)
        return;
    m_focused = false;
    applyColor(m_colorOnNoFocus);
    applyFont(m_fontOnNoFocus, m_fontOnNoFocusColor);
}

void TAlignEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (m_exitOnReturn) {
        if (isReturn(key)) {
            // Posted, so that the Tab is handled once this key is done with; the
            // Return itself inserts nothing.
            QCoreApplication::postEvent(
                this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
            event->accept();
            return;
        }
    } else if (!m_multiLine) {
        if (isReturn(key)) {
            event->accept();
            MessageBeep();
            return;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            QKeyEvent sideways(event->type(), key == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right,
                               event->modifiers());
            QTextEdit::keyPressEvent(&sideways);
            event->setAccepted(sideways.isAccepted());
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void TAlignEdit::applyStyle()
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(qtAlignment(m_alignment));
    document()->setDefaultTextOption(option);
    // Lines are laid out across the box's width, so that the alignment has a
    // width to work in; without WordWrap they run on past the right edge.
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(m_wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    viewport()->update();
}

void TAlignEdit::applyColor(TColor color)
{
    m_currentColor = color;
    const QColor background = ToQColor(color);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, background);
    // The selection shows only while the box has the focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, background);
    setPalette(palette);
}

void TAlignEdit::applyFont(const QFont& font, TColor color)
{
    m_currentFontColor = color;
    setFont(font);
    const QColor text = ToQColor(color);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Active, QPalette::Text, text);
    palette.setColor(QPalette::Inactive, QPalette::Text, text);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
    setPalette(palette);
}
