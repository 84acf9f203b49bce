#pragma once

#include <QApplication>
#include <QFont>
#include <exception>
#include <utility>

// The program's application object. It carries the application title shown by
// the error box, and turns any error that leaves an event handler into that box
// so that the command stops and the program keeps running.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    static QString title();
    // The desktop's own font, before the program sets the one it is laid
    // out for.
    static QFont desktopFont();
    static void setTitle(const QString& title);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the error box for the error being handled (call from a catch block
    // or with a stored exception).
    static void handleException(const std::exception_ptr& error);

    // Runs a step outside the event dispatch (start-up, say) the way a handler
    // runs: an error shows the error box and the program goes on.
    template <typename Step> static void guarded(Step&& step)
    {
        try {
            std::forward<Step>(step)();
        } catch (...) {
            handleException(std::current_exception());
        }
    }

    // A slot that runs a member function as an event handler: an error shows
    // the error box there, instead of travelling back through Qt's own code.
    template <typename Object> static auto handler(Object* object, void (Object::*method)())
    {
        return [object, method]() { guarded([object, method]() { (object->*method)(); }); };
    }

    // A modal window of the program that closes hands the activation back to the
    // window under it. Windows that are not the program's own forms (the error
    // box, the print dialog) are marked with this property and do not.
    static constexpr const char* noActivationProperty = "tromblo_noActivation";

signals:
    void returnedFromDialog();

private:
    void installQtTranslation();

    QFont m_desktopFont;
};
