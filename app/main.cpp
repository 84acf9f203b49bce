#include "application.h"
#include "commandline.h"
#include "conversions.h"
#include "followupwindow.h"
#include "lockdialogs.h"
#include "ondemand.h"
#include "patientfilelocation.h"
#include "patientfilelock.h"
#include "windowplacement.h"
#include "windowsystemstart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>

#include <cstdio>

namespace {

// The answer goes out whole or the program says that it could not write it (a
// full disk, a closed pipe), as command-line tools do.
int Reply(const CommandLineReply& reply)
{
    const QByteArray out = reply.standardOutput.toUtf8();
    const QByteArray err = reply.standardError.toUtf8();
    std::fwrite(err.constData(), 1, size_t(err.size()), stderr);
    const bool written =
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout) == size_t(out.size()) &&
        std::fflush(stdout) == 0;
    if (!written) {
        std::fputs("tromblo : impossible d'écrire sur la sortie standard.\n", stderr);
        return 1;
    }
    return reply.exitCode;
}

// Chosen once, before the window: the file must not move while the program runs.
QString PatientFilePath()
{
    const QString chosen =
        PatientFileLocation(QCoreApplication::applicationFilePath(),
                            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // The folder is there from the start, so that the lock that keeps a
    // second copy off sits beside the file from the first run on.
    QDir().mkpath(QFileInfo(chosen).absolutePath());
    return chosen;
}

QStringList Arguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    // Answered before the application object exists: it needs a display.
    if (const std::optional<CommandLineReply> reply = ReplyToCommandLine(Arguments(argc, argv)))
        return Reply(*reply);
    // The menu entry the window belongs to: docks and task bars show it under
    // that entry's name and icon.
    Application::setDesktopFileName(QStringLiteral("fr.tromblo.Tromblo"));
    WindowSystemStart windowSystem;
    Application app(argc, argv);
    windowSystem.finish();
    Application::setTitle(QStringLiteral("Tromblo 1.0"));
    Application::setWindowIcon(QIcon(QStringLiteral(":/icons/tromblo.png")));
    // Numbers are read and written with the comma, whatever the machine's locale.
    formatSettings().decimalSeparator = QLatin1Char(',');
    FollowUpEnvironment environment;
    environment.patientFile = PatientFilePath();
    // The printer comes with Qt's print support, in the library of the
    // on-demand features: the window asks for it only to print with one of
    // them, once that library is loaded.
    environment.printer = []() -> QPrinter& { return OnDemandIfLoaded()->printer(); };
    environment.formats = formatSettings();
    environment.today = [] { return QDate::currentDate(); };
    PatientFileLock lock(environment.patientFile, qEnvironmentVariable("XDG_RUNTIME_DIR"));
    if (!TakePatientFileLock(lock))
        return 0;
    FollowUpWindow window(environment);
    window.finishStartUp();
    const WindowPlacement placement(window, WindowPlacement::userSettingsFile());
    window.show();
    return app.exec();
}
