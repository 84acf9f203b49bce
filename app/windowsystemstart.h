#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Qt ends a program that reaches no window system with English messages and an
// abort. From the making of this object to finish() (around the making of the
// application object), that end becomes a French message and exit status 1;
// Qt's other messages of that moment are written by finish(), as Qt would have
// written them.
class WindowSystemStart
{
public:
    WindowSystemStart();
    ~WindowSystemStart();
    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;

    void finish();

    static const QString& failureMessage();

private:
    QStringList held;
    QtMessageHandler previousHandler = nullptr;
    bool finished = false;
};
