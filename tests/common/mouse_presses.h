#pragma once

#include <QEvent>
#include <QPointF>

class QWidget;

// A mouse button pressed or released at a point of a widget, delivered to it
// at once as the window system would: a press holds its button, a release none.
void sendMouse(QWidget& widget, QEvent::Type type, QPointF at,
               Qt::MouseButton button = Qt::LeftButton);
void pressMouse(QWidget& widget, int x, int y, Qt::MouseButton button = Qt::LeftButton);
void releaseMouse(QWidget& widget, int x, int y);
