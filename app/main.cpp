#include "application.h"
#include "commandline.h"
#include "followupwindow.h"
#include "lockdialogs.h"
#include "patientfilelock.h"

#include <QIcon>

#include <cstdio>

int main(int argc, char** argv)
{
    // Answered before the application object exists: it needs a display.
    if (const std::optional<std::string> answer = CommandLineAnswer(argc, argv)) {
        std::fputs(answer->c_str(), stdout);
        return 0;
    }
    Application app(argc, argv);
    Application::setTitle(QStringLiteral("Tromblo 1.0"));
    Application::setWindowIcon(QIcon(QStringLiteral(":/icons/tromblo.png")));
    PatientFileLock lock(FollowUpWindow::patientFilePath(),
                         qEnvironmentVariable("XDG_RUNTIME_DIR"));
    if (!TakePatientFileLock(lock))
        return 0;
    FollowUpWindow window;
    window.show();
    return app.exec();
}
