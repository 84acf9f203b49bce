#include "application.h"
#include "dialogs.h"
#include "mainwindow.h"
#include "patientfilelock.h"

int main(int argc, char** argv)
{
    Application app(argc, argv);
    Application::setTitle(QStringLiteral("Tromblo 1.0"));
    PatientFileLock lock(TForm1::PatientFilePath());
    if (!lock.tryLock()) {
        ShowMessage(QStringLiteral("Tromblo est déjà ouvert pour ce patient.\n"
                                   "Revenez à la fenêtre déjà ouverte : deux copies ouvertes "
                                   "perdraient des résultats."));
        return 0;
    }
    TForm1 form;
    form.show();
    return app.exec();
}
