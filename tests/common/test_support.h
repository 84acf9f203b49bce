#pragma once

#include <QString>
#include <functional>

class QTimer;

class QWidget;

// Answers the next modal dialog that opens (a message box, an input box) from
// inside its own event loop: the handler receives the dialog and must close it.
// The watch goes on until a dialog opens; stop() on the returned timer ends it
// sooner, when the dialog did not come. The application owns the timer, so a
// caller may drop it and the dialog is still answered.
QTimer* whenModalOpens(std::function<void(QWidget*)> handler);

// The text of a QMessageBox and its window title, captured when it opened.
// The watch for the box stops when the record goes, so a box that never came
// cannot be answered later into a record that no longer exists.
struct CapturedBox
{
    QString title;
    QString text;
    bool seen = false;
    QTimer* watch = nullptr;
    ~CapturedBox();
};

// Closes the next message box with OK and records what it showed.
void acceptNextMessageBox(CapturedBox& box);
