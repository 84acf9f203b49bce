// Saves a patient file's worth of lines again and again until it is killed:
// the file tests kill it in the middle of a save.

#include "inifile.h"

#include <QCoreApplication>
#include <QString>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString fileName = QString::fromLocal8Bit(argv[1]);
    for (int round = 0;; ++round) {
        TIniFile ini(fileName);
        for (int row = 1; row <= 5; ++row) {
            const QString section = QStringLiteral("INR%1").arg(row);
            ini.WriteString(section, QStringLiteral("INR"), QString::number(round));
        }
        ini.WriteString(QStringLiteral("Fin"), QStringLiteral("Complet"), QStringLiteral("oui"));
        ini.updateFile();
    }
}
