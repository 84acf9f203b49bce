#include "application.h"

#include "dialogs.h"
#include "errors.h"
#include "fonts.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>

#include <utility>

namespace {
QString& titleStorage()
{
    static QString title;
    return title;
}
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // No display name: Qt would append it to every window title.
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    InstallFontSubstitutes();
    m_desktopFont = font();
    setFont(MakeFont(QStringLiteral("MS Sans Serif"), -11));
    // The user's data folder is named after the program.
    setApplicationName(QStringLiteral("Tromblo"));
    installQtTranslation();
}

// The program speaks French whatever the desktop's language, and so must Qt's
// own texts: context menus, standard buttons, the print and file dialogs. The
// program's own additions (:/translations) give the few texts that Qt's French
// catalogue lacks.
void Application::installQtTranslation()
{
    const QLocale french(QLocale::French, QLocale::France);
    const std::pair<QString, QString> catalogues[] = {
        {QStringLiteral("qt"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)},
        {QStringLiteral("qt_additions"), QStringLiteral(":/translations")}};
    for (const auto& [name, folder] : catalogues) {
        auto* translator = new QTranslator(this);
        if (translator->load(french, name, QStringLiteral("_"), folder))
            installTranslator(translator);
        else
            delete translator;
    }
}

QFont Application::desktopFont()
{
    const auto* application = qobject_cast<Application*>(instance());
    return application ? application->m_desktopFont : QFont();
}

QString Application::title()
{
    return titleStorage();
}

void Application::setTitle(const QString& title)
{
    titleStorage() = title;
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::Hide && receiver->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(receiver);
        if (widget->isWindow() && widget->isModal() &&
            !widget->property(noActivationProperty).toBool()) {
            // Let the dialog finish hiding first, so that the window under it
            // is active again when it hears of the return.
            try {
                const bool result = QApplication::notify(receiver, event);
                emit static_cast<Application*>(instance())->returnedFromDialog();
                return result;
            } catch (...) {
                handleException(std::current_exception());
                return false;
            }
        }
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(std::current_exception());
    }
    return false;
}

void Application::handleException(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        ShowErrorBox(e.message());
    } catch (const std::exception& e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    }
}
