#include "test_support.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <memory>

std::shared_ptr<QTimer> whenModalOpens(std::function<void(QWidget*)> handler)
{
    auto timer = std::make_shared<QTimer>();
    timer->setInterval(10);
    QObject::connect(timer.get(), &QTimer::timeout, [timer, handler]() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            handler(modal);
        }
    });
    timer->start();
    return timer;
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
