#include "window_fixture.h"

#include "alignedit.h"

QString WindowTest::cell(int r, int c) const
{
    return window->followUpCells[r - 1][c - 1]->text();
}

void WindowTest::setCell(int r, int c, const QString& text)
{
    window->followUpCells[r - 1][c - 1]->setText(text);
}

QByteArray windowsPatientFile()
{
    QFile file(QStringLiteral(TROMBLO_FIXTURES "/app/Tromblo-windows.ini"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray patientFileWith(const QStringList& inrValues, const QString& target,
                           const QString& settings, const QString& name)
{
    QString text =
        QStringLiteral("[Default]\r\nSettings=%1\r\n[Traitement]\r\nIndication=Fibrillation "
                       "auriculaire\r\n[Reference]\r\nValeur=%2\r\n")
            .arg(settings, target);
    for (int r = 0; r < inrValues.size(); ++r) {
        text += QStringLiteral("[INR%1]\r\nDate=0%1/12/2004\r\nINR=%2\r\nPosologie=idem\r\n")
                    .arg(r + 1)
                    .arg(inrValues[r]);
    }
    text +=
        QStringLiteral("[Prochain]\r\nDate=04/01/2005\r\n[Enregistrement]\r\nNom=%1\r\n").arg(name);
    return text.toLatin1();
}
