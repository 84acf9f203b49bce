#include "mouse_presses.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

void sendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

void pressMouse(QWidget& widget, int x, int y, Qt::MouseButton button)
{
    sendMouse(widget, QEvent::MouseButtonPress, QPointF(x, y), button);
}

void releaseMouse(QWidget& widget, int x, int y)
{
    sendMouse(widget, QEvent::MouseButtonRelease, QPointF(x, y), Qt::LeftButton);
}
