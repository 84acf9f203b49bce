#include "patientbirthdate.h"

#include "inifile.h"

namespace {

const QString section = QStringLiteral("Patient");
const QString nameKey = QStringLiteral("Nom");
const QString dateKey = QStringLiteral("DateNaissance");
const QString dateFormat = QStringLiteral("dd/MM/yyyy");

} // namespace

QDate StoredBirthDate(const QString& patientFile, const QString& patientName,
                      const QStringList& formerNames)
{
    const TIniFile ini(patientFile);
    const QString storedFor = ini.ReadString(section, nameKey, QString());
    if (storedFor != patientName && !formerNames.contains(storedFor))
        return QDate();
    return QDate::fromString(ini.ReadString(section, dateKey, QString()), dateFormat);
}

void StoreBirthDate(const QString& patientFile, const QString& patientName, const QDate& date)
{
    TIniFile ini(patientFile);
    ini.EraseSection(section);
    if (date.isValid()) {
        ini.WriteString(section, nameKey, patientName);
        ini.WriteString(section, dateKey, date.toString(dateFormat));
    }
    ini.updateFile();
}
