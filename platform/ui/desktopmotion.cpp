#include "desktopmotion.h"

#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace {

constexpr int gsettingsMilliseconds = 1000;

bool kdeAsksForReducedMotion()
{
    const QString globals =
        QStandardPaths::locate(QStandardPaths::GenericConfigLocation, QStringLiteral("kdeglobals"));
    if (globals.isEmpty())
        return false;
    const QSettings settings(globals, QSettings::IniFormat);
    bool read = false;
    const double factor =
        settings.value(QStringLiteral("KDE/AnimationDurationFactor")).toDouble(&read);
    return read && factor == 0;
}

} // namespace

void AskDesktopForReducedMotion(QObject* context, std::function<void(bool)> answer)
{
    if (kdeAsksForReducedMotion()) {
        QTimer::singleShot(0, context, [answer] { answer(true); });
        return;
    }
    // Not a child of the context: a QProcess that is destroyed with a running
    // command says it finished, which would answer a context half destroyed.
    auto* gsettings = new QProcess;
    // The first of the answer, the failure to start, the time limit and the
    // end of the context counts.
    const auto answered = std::make_shared<bool>(false);
    const auto finish = [gsettings, answered] {
        if (*answered)
            return false;
        *answered = true;
        gsettings->disconnect();
        gsettings->kill();
        return true;
    };
    // From one of the command's own signals: deleted once that has returned.
    const auto done = [gsettings, finish, answer](bool asks) {
        if (!finish())
            return;
        gsettings->deleteLater();
        answer(asks);
    };
    QObject::connect(context, &QObject::destroyed, gsettings, [gsettings, finish] {
        if (finish())
            delete gsettings;
    });
    QObject::connect(gsettings, &QProcess::finished, gsettings,
                     [gsettings, done](int exitCode, QProcess::ExitStatus status) {
                         done(status == QProcess::NormalExit && exitCode == 0 &&
                              gsettings->readAllStandardOutput().trimmed() == "false");
                     });
    // No gsettings command: no preference stated.
    QObject::connect(gsettings, &QProcess::errorOccurred, gsettings,
                     [done](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             done(false);
                     });
    QTimer::singleShot(gsettingsMilliseconds, gsettings, [done] { done(false); });
    // No GNOME schema: an error message, and no preference either.
    gsettings->setStandardErrorFile(QProcess::nullDevice());
    gsettings->start(QStringLiteral("gsettings"),
                     {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                      QStringLiteral("enable-animations")});
}
