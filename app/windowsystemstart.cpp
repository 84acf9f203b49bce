#include "windowsystemstart.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

QStringList* heldMessages = nullptr;

void holdOrFail(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs(WindowSystemStart::failureMessage().toUtf8().constData(), stderr);
        std::fflush(stderr);
        // Nothing of the half-made application may run its clean-up.
        std::_Exit(1);
    }
    heldMessages->append(qFormatLogMessage(type, context, message));
}

} // namespace

WindowSystemStart::WindowSystemStart()
{
    heldMessages = &held;
    previousHandler = qInstallMessageHandler(holdOrFail);
}

WindowSystemStart::~WindowSystemStart()
{
    finish();
}

void WindowSystemStart::finish()
{
    if (finished)
        return;
    finished = true;
    qInstallMessageHandler(previousHandler);
    heldMessages = nullptr;
    for (const QString& message : held)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

const QString& WindowSystemStart::failureMessage()
{
    static const QString text = QStringLiteral(
        "tromblo : aucun écran n'est accessible, la fenêtre ne peut pas s'ouvrir.\n"
        "Lancez Tromblo depuis une session graphique : la variable DISPLAY (X11) ou\n"
        "WAYLAND_DISPLAY (Wayland) y désigne l'écran.\n");
    return text;
}
