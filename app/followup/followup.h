#pragma once

#include "advice.h"
#include "conversions.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct InrResult;

// One row of the follow-up table, its texts as the patient file holds them.
struct FollowUpRow
{
    QString sampleDate = QStringLiteral("?");
    QString inr = QStringLiteral("0");
    QString doseChange = QStringLiteral("?");

    // A row without a result holds no INR, or "0".
    bool holdsResult() const;
};

// The check marks of the two chart-style items ("Courbe en barres", "Courbe
// en lignes").
struct ChartStyle
{
    bool bars = false;
    bool lines = false;
};

// A result the patient typed, read and advised on, not yet recorded.
struct TypedResult
{
    QString sampleDateText; // as shown, kept for the table
    QDate sampleDate;
    QString inrText; // as typed, kept for the table
    double inr = 0;
    Advice advice;
    QDate nextTestDate;
};

// The follow-up of one patient: the indication and its target, the five last
// results, the next test's date, the patient's name and the chart's style,
// with the patient file that holds them between runs and the history beside
// it. Plain code: the window shows it and sends the patient's commands to it.
class FollowUp
{
public:
    // The dates and INRs typed are read, and the dates it shows written, with
    // the settings given.
    FollowUp(QString patientFile, const FormatSettings& formats);

    const QString& patientFile() const { return m_patientFile; }
    QString historyFile() const;

    QString indication;
    QString target;
    std::array<FollowUpRow, 5> rows;
    QString nextTestDate = QStringLiteral("?");
    QString patientName;
    ChartStyle chartStyle;
    // The names the follow-up's patient had before a correction, whose
    // results in the history are his.
    QStringList formerPatientNames;
    // The lines of results that could not reach the history, kept in the
    // patient file until a save writes them there.
    QStringList pendingHistoryLines;

    // Reads the patient file; a stored check mark is added, never removed. A
    // missing or empty file is a new patient's start. A file that is no
    // follow-up is set aside untouched under a name of its own and the
    // patient starts afresh: the French notice to show then comes back.
    std::optional<QString> load();
    // Writes the whole follow-up, the results kept back going to the history
    // first. Throws EIniFileError when the file cannot be written.
    void save();
    // Writes the indication and the target only.
    void saveTreatment() const;
    // The results stored in the patient file's table, oldest first.
    QList<InrResult> storedResults() const;

    // The newest row that holds a result, from 0; nothing when none does.
    std::optional<int> newestResult() const;
    // The typed result read and advised on for the follow-up's target;
    // nothing when no INR is typed. Throws EConvertError or ERangeError, with
    // their French message, for a text that is no date or no INR, or a date
    // whose result or next test the history does not keep. The date is read
    // first, even without an INR.
    std::optional<TypedResult> read(const QString& sampleDateText, const QString& inrText) const;
    // What the patient confirms before such a result is recorded, in order: a
    // value no meter gives, a date after today, a date before the newest
    // result, the newest result given again.
    QStringList questionsBefore(const TypedResult& result, const QDate& today) const;
    // Records the result: the table moves up a row, the result comes in at the
    // bottom with its dose change, the next test's date is set. Gives the
    // history's line for it.
    InrResult record(const TypedResult& result);
    // Adds the result to the history, or keeps it for the next save; says
    // whether it reached the history.
    bool recordInHistory(const InrResult& result);

    // Row from 1.
    void clearRow(int row);
    // The five rows and the next test's date emptied.
    void resetTable();

private:
    void writePendingResults();

    QString m_patientFile;
    FormatSettings m_formats;
};
