#include "edit.h"

#include <QFocusEvent>
#include <QGuiApplication>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

void TEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A left-button press places the caret where it falls; every other way in
    // (a key, a program moving the focus, a dialog closing) selects.
    const bool leftPress = event->reason() == Qt::MouseFocusReason &&
                           (QGuiApplication::mouseButtons() & Qt::LeftButton);
    if (m_autoSelect && !leftPress)
        selectAll();
}
