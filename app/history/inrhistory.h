#pragma once

#include "errors.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One result of the history, its texts as the window shows them.
struct InrResult
{
    QString sampleDate;    // DD/MM/YYYY
    QString inr;           // as typed, with a comma
    QString advice;        // the advice text shown
    QString doseChange;    // "+ 1/4 cp", "- 1/4 cp", "0 cp" or "idem"
    QString target;        // the target text, "INR entre 2 et 3" say
    QString nextTestDate;  // DD/MM/YYYY
    QString patientName{}; // whose result it is, as the patient file names them
};

// The INR history: every result advised on, kept for good in the file
// "tromblo-historique.csv" beside the patient file, or in the user's data
// folder when the patient file's folder cannot hold it.
//
// The file is CSV as a French spreadsheet opens it: UTF-8 text, lines ending
// in "\n", fields separated by ";". A field holding ";", a double quote or a
// line end is put between double quotes, each double quote in it doubled. The
// first line names the columns:
//
//   Date du prélèvement;INR;Conseil;Modification de la posologie;Cible;Prochain contrôle;Patient
//
// and each following line holds one result, in the order they were advised
// on. The results of the follow-up table when the history starts (no file, or
// an empty one) are taken in first, with only their date, INR, dose change and
// patient.
//
// Whose result a line is stands in its last column, always between quotes, so
// that a line cut short anywhere in the name shows by its open quote. Files
// from before that column have six columns and no patient; lines of both kinds
// may follow each other in one file. No field holds a line end: one is
// written as a space, so that every result is one line of the file.
//
// Lines are only ever added at the end, never rewritten. Each is written with
// one write to a file opened for appending, under a lock on the file, and
// synced before the write counts as done: a crash or a full disk loses at most
// the line being written, and two copies of the program never mix their lines.
// A line that was cut short is left as it is, and the next one starts on a
// line of its own. A new history is readable and writable by the user alone.
class InrHistory
{
public:
    explicit InrHistory(QString fileName);

    // The history that goes with this patient file (PatientCompanionLocation).
    static InrHistory besidePatientFile(const QString& patientFilePath);

    const QString& fileName() const { return m_fileName; }

    // Adds the result at the end. When the history starts with it, the header
    // and the earlier results (oldest first) come before it. Says whether it
    // was all stored; if not, the file is left as it was.
    bool append(const InrResult& result, const QList<InrResult>& earlierResults) const;
    // Adds a line of the file (with its end) at the end unless a line of the
    // file already is that one: a result kept back after a failed append,
    // written again after a run that wrote it but was killed before it could
    // say so, is not written twice.
    bool appendUnlessHeld(const QByteArray& resultLine) const;

    // The columns of a result, as the history window and the report show them.
    static const QStringList& columnNames();
    // The file's first line, with its end: those columns and the patient's.
    static QByteArray headerLine();
    // The line of the file that holds the result, with its end.
    static QByteArray resultLine(const InrResult& result);
    // One line of fields, with its end.
    static QByteArray line(const QStringList& fields);

private:
    bool appendLocked(const QByteArray& added, const QList<InrResult>& earlierResults,
                      bool unlessHeld) const;

    QString m_fileName;
};

// A result that could not be added to the history.
class EHistoryError : public Exception
{
public:
    explicit EHistoryError(const QString& fileName);
};
