#include "desktopmotion.h"

#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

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

bool gnomeAsksForReducedMotion()
{
    QProcess gsettings;
    // No gsettings command, or no GNOME schema: no preference stated.
    gsettings.setStandardErrorFile(QProcess::nullDevice());
    gsettings.start(QStringLiteral("gsettings"),
                    {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                     QStringLiteral("enable-animations")});
    if (!gsettings.waitForFinished(gsettingsMilliseconds)) {
        gsettings.kill();
        gsettings.waitForFinished();
        return false;
    }
    return gsettings.exitStatus() == QProcess::NormalExit && gsettings.exitCode() == 0 &&
           gsettings.readAllStandardOutput().trimmed() == "false";
}

} // namespace

bool DesktopAsksForReducedMotion()
{
    return kdeAsksForReducedMotion() || gnomeAsksForReducedMotion();
}
