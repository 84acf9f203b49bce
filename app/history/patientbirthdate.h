#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The patient's date of birth, which the patient may give for the report, kept
// in the patient file beside the name it was given for: a change of patient
// leaves the former patient's date behind instead of passing it on.

// The date stored for that patient, under his name or one he had before a
// correction; null when none was given, or given for another patient, or
// cannot be read.
QDate StoredBirthDate(const QString& patientFile, const QString& patientName,
                      const QStringList& formerNames = {});

// Stores the date (a null date removes it). Throws EIniFileError when the
// file cannot be written; the file is then left as it was.
void StoreBirthDate(const QString& patientFile, const QString& patientName, const QDate& date);
