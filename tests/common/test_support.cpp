#include "test_support.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

QTimer* whenModalOpens(std::function<void(QWidget*)> handler)
{
    // The timer cannot own itself (a lambda connected to it holding it would
    // keep it for ever); the application deletes it when the tests end.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, handler]() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            handler(modal);
        }
    });
    timer->start();
    return timer;
}

ModalAnswer::ModalAnswer(std::function<void(QWidget*)> handler)
    : watch(whenModalOpens(std::move(handler)))
{
}

ModalAnswer::~ModalAnswer()
{
    if (watch)
        watch->stop();
}

CapturedBox::~CapturedBox()
{
    if (watch)
        watch->stop();
}

void acceptNextMessageBox(CapturedBox& box)
{
    box.watch = whenModalOpens([&box](QWidget* widget) {
        auto* messageBox = qobject_cast<QMessageBox*>(widget);
        box.seen = true;
        box.title = widget->windowTitle();
        if (messageBox) {
            box.text = messageBox->text();
            messageBox->accept();
        } else {
            widget->close();
        }
    });
}
