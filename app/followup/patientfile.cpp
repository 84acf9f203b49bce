// The patient file: the window's whole state.

#include "followupwindow.h"

#include "alignedit.h"
#include "booltochar.h"
#include "dialogs.h"
#include "indications.h"
#include "inifile.h"
#include "inrhistory.h"
#include "patientfilelocation.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>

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

} // namespace

QString FollowUpWindow::patientFilePath()
{
    // Chosen once: the file must not move while the program runs.
    static const QString path = [] {
        const QString chosen =
            PatientFileLocation(QCoreApplication::applicationFilePath(),
                                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        // The folder is there from the start, so that the lock that keeps a
        // second copy off sits beside the file from the first run on.
        QDir().mkpath(QFileInfo(chosen).absolutePath());
        return chosen;
    }();
    return path;
}

void FollowUpWindow::saveState()
{
    writePendingResults();
    TIniFile ini(patientFilePath());
    const QString settings = QString(QLatin1Char(BoolToChar(barChartAction->isChecked()))) +
                             QLatin1Char(BoolToChar(lineChartAction->isChecked()));
    // Each section is emptied before it is written: a key the program does not
    // write is not kept.
    ini.EraseSection(QStringLiteral("Default"));
    ini.WriteString(QStringLiteral("Default"), QStringLiteral("Settings"), settings);
    ini.EraseSection(QStringLiteral("Traitement"));
    ini.WriteString(QStringLiteral("Traitement"), QStringLiteral("Indication"),
                    indicationComboBox->currentText());
    ini.EraseSection(QStringLiteral("Reference"));
    ini.WriteString(QStringLiteral("Reference"), QStringLiteral("Valeur"), targetEdit->text());
    for (int r = 0; r < 5; ++r) {
        const QString section = QLatin1String(rowSections[r]);
        ini.EraseSection(section);
        for (int c = 0; c < 3; ++c)
            ini.WriteString(section, QLatin1String(rowKeys[c]), followUpCells[r][c]->text());
    }
    ini.EraseSection(QStringLiteral("Prochain"));
    ini.WriteString(QStringLiteral("Prochain"), QStringLiteral("Date"), nextTestDateEdit->text());
    ini.EraseSection(QStringLiteral("Enregistrement"));
    ini.WriteString(QStringLiteral("Enregistrement"), QStringLiteral("Nom"),
                    patientNameEdit->text());
    writeNumberedValues(ini, QStringLiteral("Enregistrement"), formerNameKey, formerPatientNames);
    ini.EraseSection(pendingSection);
    writeNumberedValues(ini, pendingSection, pendingKey, pendingHistoryLines);
    ini.updateFile();
}

void FollowUpWindow::loadState()
{
    auto ini = std::make_unique<const TIniFile>(patientFilePath());
    // A file that is no follow-up (none of the program's keys, a FIFO, a
    // file far too large, a text in a form that is not read) is kept aside
    // untouched, and the patient starts afresh. The message comes only once
    // the file is out of the way, so that no later reading shows it again.
    if (const std::optional<QString> why = unusable(*ini)) {
        if (const std::optional<QString> aside = setAside(ini->fileName())) {
            ShowMessage(*why + QStringLiteral("\nIl est gardé tel quel sous le nom %1, et un "
                                              "nouveau suivi commence.")
                                   .arg(QDir::toNativeSeparators(*aside)));
            ini = std::make_unique<const TIniFile>(patientFilePath());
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
        barChartAction->setChecked(true);
    if (settings.size() >= 2 && settings[1] == QLatin1Char('1'))
        lineChartAction->setChecked(true);

    {
        // The stored indication and target are put back as they are, without
        // deriving one from the other.
        const QSignalBlocker blocker(indicationComboBox);
        const QString indication = read(QStringLiteral("Traitement"), QStringLiteral("Indication"));
        // The list follows the text, so that leaving the field does not take the
        // text for a new choice.
        const int item =
            indicationComboBox->findText(indication, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (item >= 0)
            indicationComboBox->setCurrentIndex(item);
        indicationComboBox->setEditText(indication);
    }
    targetEdit->setText(read(QStringLiteral("Reference"), QStringLiteral("Valeur")));
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 3; ++c)
            followUpCells[r][c]->setText(
                read(QLatin1String(rowSections[r]), QLatin1String(rowKeys[c])));
    }
    nextTestDateEdit->setText(read(QStringLiteral("Prochain"), QStringLiteral("Date")));
    patientNameEdit->setText(read(QStringLiteral("Enregistrement"), QStringLiteral("Nom")));
    formerPatientNames = numberedValues(*ini, QStringLiteral("Enregistrement"), formerNameKey);
    pendingHistoryLines = numberedValues(*ini, pendingSection, pendingKey);
}

QList<InrResult> FollowUpWindow::storedResults()
{
    const TIniFile ini(patientFilePath());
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
        // A row without a result, as the advice command takes it.
        if (inr.isEmpty() || inr == QLatin1String("0"))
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
