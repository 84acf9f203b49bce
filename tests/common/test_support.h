#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

class QWidget;

// Answers the next modal dialog that opens (a message box, an input box) from
// inside its own event loop: the handler receives the dialog and must close it.
// The watch goes on until a dialog opens; stop() on the returned timer ends it
// sooner, when the dialog did not come. The application owns the timer, so a
// caller may drop it and the dialog is still answered.
QTimer* whenModalOpens(std::function<void(QWidget*)> handler);

// Answers the next modal dialog while it lives, as whenModalOpens does: the
// watch ends with it, so a dialog that did not come cannot be answered later
// into a test's variables that are gone.
class ModalAnswer
{
public:
    explicit ModalAnswer(std::function<void(QWidget*)> handler);
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

private:
    QPointer<QTimer> watch;
};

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
