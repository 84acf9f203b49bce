#pragma once

#include <QApplication>
#include <exception>

// The program's application object. It carries the application title shown by
// the error box, and turns any error that leaves an event handler into that box
// so that the command stops and the program keeps running.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    static QString title();
    static void setTitle(const QString& title);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the error box for the error being handled (call from a catch block
    // or with a stored exception).
    static void handleException(const std::exception_ptr& error);
};
