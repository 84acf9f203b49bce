// The follow-up of one patient, its patient file and its advice.

#include "followup.h"

#include "booltochar.h"
#include "conversions.h"
#include "historyreader.h"
#include "indications.h"
#include "inifile.h"
#include "inrhistory.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <utility>

namespace {

const char* const rowSections[5] = {"INR1", "INR2", "INR3", "INR4", "INR5"};
const char* const rowKeys[3] = {"Date", "INR", "Posologie"};
const QString formerNameKey = QStringLiteral("NomPrecedent%1");
const QString pendingSection = QStringLiteral("Historique en attente");
const QString pendingKey = QStringLiteral("Ligne%1");

// Keys numbered from 1, up to the first that is missing.
QStringList numberedValues(const TIniFile& ini, const QString& section, const QString& key)
{
    QStringList values;
    for (int number = 1;; ++number) {
        const QString value = ini.ReadString(section, key.arg(number), QString());
        if (value.isEmpty())
            return values;
        values << value;
    }
}

void writeNumberedValues(TIniFile& ini, const QString& section, const QString& key,
                         const QStringList& values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        ini.WriteString(section, key.arg(i + 1), values[i]);
}

// What a fresh installation's patient file holds, read when there is no file
// at all: the first indication with its target, empty rows, no name yet.
QString freshValue(const QString& section, const QString& key)
{
    if (section == QLatin1String("Traitement"))
        return QString::fromUtf8(Indications().front().name);
    if (section == QLatin1String("Reference"))
        return QString::fromUtf8(Indications().front().target);
    if (section.startsWith(QLatin1String("INR")))
        return key == QLatin1String("INR") ? QStringLiteral("0") : QStringLiteral("?");
    if (section == QLatin1String("Prochain"))
        return QStringLiteral("?");
    return QString();
}

// Whether the file holds any of the keys the program writes: one without them
// (empty, or another program's) is no patient's follow-up.
bool holdsAFollowUp(const TIniFile& ini)
{
    const auto has = [&](const char* section, const char* key) {
        return ini.valueExists(QLatin1String(section), QLatin1String(key));
    };
    if (has("Default", "Settings") || has("Traitement", "Indication") ||
        has("Reference", "Valeur") || has("Prochain", "Date") || has("Enregistrement", "Nom"))
        return true;
    for (const char* const section : rowSections) {
        for (const char* const key : rowKeys) {
            if (has(section, key))
                return true;
        }
    }
    return false;
}

// Why the file at the patient file's name cannot be the patient's follow-up,
// in French, when it is to be kept aside; nothing when it can (or is missing,
// or empty, which start a follow-up as well and hold nothing to keep).
std::optional<QString> unusable(const TIniFile& ini)
{
    // A folder at the name holds files of its own, which are not moved.
    if (QFileInfo(ini.fileName()).isDir())
        return std::nullopt;
    if (!ini.refusal().isEmpty())
        return ini.refusal();
    const QFileInfo file(ini.fileName());
    if (!file.exists() || file.size() == 0 || holdsAFollowUp(ini))
        return std::nullopt;
    return QStringLiteral("Le fichier %1 ne contient aucune donnée de suivi.")
        .arg(QDir::toNativeSeparators(ini.fileName()));
}

// Moves the file out of the way under a name of its own beside it, never over
// another file: its bytes stay as they were. The new name, or nothing.
std::optional<QString> setAside(const QString& fileName)
{
    const QByteArray from = QFile::encodeName(fileName);
    for (int number = 1; number < 100; ++number) {
        const QString aside =
            fileName + (number == 1 ? QStringLiteral(".mis-de-cote")
                                    : QStringLiteral(".mis-de-cote-%1").arg(number));
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, QFile::encodeName(aside).constData(),
                        RENAME_NOREPLACE) == 0)
            return aside;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

// The history's dates do not follow the platform's date settings.
QString historyDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// A cell of the follow-up table read without failing: a row loaded from an
// edited patient file may hold anything.
std::optional<QDate> dateIn(const QString& text, const FormatSettings& formats)
{
    try {
        return StrToDate(text, formats);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::optional<double> inrIn(const QString& text, const FormatSettings& formats)
{
    try {
        return StrToFloat(text, formats);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

const QString saveAnyway = QStringLiteral("\n\nEnregistrer ce résultat quand même ?");

// A cell's INR that is a result: the table writes "0" in a row without one.
bool isResult(const QString& inr)
{
    return !inr.isEmpty() && inr != QLatin1String("0");
}

void writeTreatment(TIniFile& ini, const QString& indication, const QString& target)
{
    ini.EraseSection(QStringLiteral("Traitement"));
    ini.WriteString(QStringLiteral("Traitement"), QStringLiteral("Indication"), indication);
    ini.EraseSection(QStringLiteral("Reference"));
    ini.WriteString(QStringLiteral("Reference"), QStringLiteral("Valeur"), target);
}

} // namespace

bool FollowUpRow::holdsResult() const
{
    return isResult(inr);
}

FollowUp::FollowUp(QString patientFile, const FormatSettings& formats)
    : m_patientFile(std::move(patientFile)), m_formats(formats)
{
}

QString FollowUp::historyFile() const
{
    return InrHistory::besidePatientFile(m_patientFile).fileName();
}

void FollowUp::save()
{
    writePendingResults();
    TIniFile ini(m_patientFile);
    const QString settings = QString(QLatin1Char(BoolToChar(chartStyle.bars))) +
                             QLatin1Char(BoolToChar(chartStyle.lines));
    // Each section is emptied before it is written: a key the program does not
    // write is not kept.
    ini.EraseSection(QStringLiteral("Default"));
    ini.WriteString(QStringLiteral("Default"), QStringLiteral("Settings"), settings);
    writeTreatment(ini, indication, target);
    for (int r = 0; r < 5; ++r) {
        const QString section = QLatin1String(rowSections[r]);
        ini.EraseSection(section);
        const QString values[3] = {rows[r].sampleDate, rows[r].inr, rows[r].doseChange};
        for (int c = 0; c < 3; ++c)
            ini.WriteString(section, QLatin1String(rowKeys[c]), values[c]);
    }
    ini.EraseSection(QStringLiteral("Prochain"));
    ini.WriteString(QStringLiteral("Prochain"), QStringLiteral("Date"), nextTestDate);
    ini.EraseSection(QStringLiteral("Enregistrement"));
    ini.WriteString(QStringLiteral("Enregistrement"), QStringLiteral("Nom"), patientName);
    writeNumberedValues(ini, QStringLiteral("Enregistrement"), formerNameKey, formerPatientNames);
    ini.EraseSection(pendingSection);
    writeNumberedValues(ini, pendingSection, pendingKey, pendingHistoryLines);
    ini.updateFile();
}

void FollowUp::saveTreatment() const
{
    TIniFile ini(m_patientFile);
    writeTreatment(ini, indication, target);
    ini.updateFile();
}

std::optional<QString> FollowUp::load()
{
    auto ini = std::make_unique<const TIniFile>(m_patientFile);
    std::optional<QString> notice;
    // A file that is no follow-up (none of the program's keys, a FIFO, a
    // file far too large, a text in a form that is not read) is kept aside
    // untouched, and the patient starts afresh. The notice is given only once
    // the file is out of the way, so that no later reading gives it again.
    if (const std::optional<QString> why = unusable(*ini)) {
        if (const std::optional<QString> aside = setAside(ini->fileName())) {
            notice = *why + QStringLiteral("\nIl est gardé tel quel sous le nom %1, et un "
                                           "nouveau suivi commence.")
                                .arg(QDir::toNativeSeparators(*aside));
            ini = std::make_unique<const TIniFile>(m_patientFile);
        }
    }
    // Missing, empty, or not read: a new patient's start.
    const bool freshStart = !holdsAFollowUp(*ini);
    const auto read = [&](const QString& section, const QString& key) {
        return freshStart ? freshValue(section, key) : ini->ReadString(section, key, QString());
    };

    // A stored check mark is added, never removed.
    const QString settings = read(QStringLiteral("Default"), QStringLiteral("Settings"));
    if (settings.size() >= 1 && settings[0] == QLatin1Char('1'))
        chartStyle.bars = true;
    if (settings.size() >= 2 && settings[1] == QLatin1Char('1'))
        chartStyle.lines = true;
    // The stored indication and target are taken as they are, without
    // deriving one from the other.
    indication = read(QStringLiteral("Traitement"), QStringLiteral("Indication"));
    target = read(QStringLiteral("Reference"), QStringLiteral("Valeur"));
    for (int r = 0; r < 5; ++r) {
        const auto cell = [&](int c) {
            return read(QLatin1String(rowSections[r]), QLatin1String(rowKeys[c]));
        };
        rows[r] = {cell(0), cell(1), cell(2)};
    }
    nextTestDate = read(QStringLiteral("Prochain"), QStringLiteral("Date"));
    patientName = read(QStringLiteral("Enregistrement"), QStringLiteral("Nom"));
    formerPatientNames = numberedValues(*ini, QStringLiteral("Enregistrement"), formerNameKey);
    pendingHistoryLines = numberedValues(*ini, pendingSection, pendingKey);
    return notice;
}

QList<InrResult> FollowUp::storedResults() const
{
    const TIniFile ini(m_patientFile);
    QList<InrResult> results;
    if (!QFileInfo::exists(ini.fileName()))
        return results;
    const QString name =
        ini.ReadString(QStringLiteral("Enregistrement"), QStringLiteral("Nom"), QString());
    for (const char* const section : rowSections) {
        const auto read = [&](int column) {
            return ini.ReadString(QLatin1String(section), QLatin1String(rowKeys[column]),
                                  QString());
        };
        const QString inr = read(1);
        if (!isResult(inr))
            continue;
        InrResult result;
        result.sampleDate = read(0);
        result.inr = inr;
        result.doseChange = read(2);
        result.patientName = name;
        results << result;
    }
    return results;
}

std::optional<int> FollowUp::newestResult() const
{
    for (int r = 4; r >= 0; --r) {
        if (rows[r].holdsResult())
            return r;
    }
    return std::nullopt;
}

std::optional<TypedResult> FollowUp::read(const QString& sampleDateText,
                                          const QString& inrText) const
{
    const QDate sampleDate = StrToDate(sampleDateText, m_formats);
    if (!isResult(inrText))
        return std::nullopt;
    const TargetRange range = TargetRangeOf(target);
    const double inr = InrValue(inrText, m_formats);
    const Advice advice = AdviceFor(inr, range);
    const QDate nextTest = sampleDate.addDays(advice.daysToNextTest);
    // The history reads back only the years a result can have: a result dated
    // outside them would get an advice and then be missing from it.
    if (!IsPlausibleResultDate(sampleDate) || !IsPlausibleResultDate(nextTest))
        throw ERangeError(QStringLiteral("'%1' n'est pas une date de prélèvement possible : "
                                         "l'historique garde les années %2 à %3")
                              .arg(sampleDateText)
                              .arg(PlausibleYears::first)
                              .arg(PlausibleYears::last));
    return TypedResult{sampleDateText, sampleDate, inrText, inr, advice, nextTest};
}

QStringList FollowUp::questionsBefore(const TypedResult& result, const QDate& today) const
{
    QStringList questions;
    if (IsOutsideMeasuringRange(result.inr))
        questions << MeasuringRangeQuestion(result.inrText);
    if (result.sampleDate > today)
        questions << QStringLiteral("La date du prélèvement, le %1, est postérieure à "
                                    "aujourd'hui, le %2 : un INR ne se mesure pas à "
                                    "l'avance.")
                             .arg(DateToStr(result.sampleDate, m_formats),
                                  DateToStr(today, m_formats)) +
                         saveAnyway;
    const std::optional<int> newest = newestResult();
    if (!newest)
        return questions;
    const FollowUpRow& row = rows[*newest];
    const std::optional<QDate> newestDate = dateIn(row.sampleDate, m_formats);
    if (!newestDate)
        return questions;
    if (result.sampleDate < *newestDate)
        questions << QStringLiteral("La date du prélèvement, le %1, est antérieure à celle du "
                                    "dernier résultat du suivi, le %2 : ce résultat plus "
                                    "ancien deviendrait pourtant le dernier du tableau, et son "
                                    "conseil remplacerait celui du %2.")
                             .arg(DateToStr(result.sampleDate, m_formats),
                                  DateToStr(*newestDate, m_formats)) +
                         saveAnyway;
    if (result.sampleDate == *newestDate && inrIn(row.inr, m_formats) == result.inr)
        questions << QStringLiteral("Ce résultat, INR %1 le %2, est déjà le dernier du "
                                    "suivi : l'enregistrer encore ajouterait une ligne en "
                                    "double et ferait sortir du tableau le plus ancien "
                                    "résultat.")
                             .arg(row.inr, DateToStr(result.sampleDate, m_formats)) +
                         saveAnyway;
    return questions;
}

InrResult FollowUp::record(const TypedResult& result)
{
    for (int r = 0; r < 4; ++r)
        rows[r] = rows[r + 1];
    rows[4] = {result.sampleDateText, result.inrText, result.advice.doseChange};
    nextTestDate = DateToStr(result.nextTestDate, m_formats);
    return {historyDate(result.sampleDate),
            result.inrText,
            result.advice.text,
            result.advice.doseChange,
            target,
            historyDate(result.nextTestDate),
            patientName};
}

void FollowUp::clearRow(int row)
{
    rows[row - 1] = FollowUpRow();
}

void FollowUp::resetTable()
{
    rows.fill(FollowUpRow());
    nextTestDate = QStringLiteral("?");
}
