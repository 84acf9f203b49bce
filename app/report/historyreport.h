#pragma once

#include "inrhistory.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QPrinter;

// What the report of the INR history tells, as the history window shows it.
struct HistoryReportContent
{
    QString patientName; // may be empty
    QString indication;  // the indication chosen in the main window
    QString target;      // its target text, "INR entre 2 et 3"
    QDate periodStart;
    QDate periodEnd;
    // The window's figures of the period, label and value, the time in range
    // first.
    QList<std::pair<QString, QString>> figures;
    QList<InrResult> results; // newest first
    QDate madeOn = QDate::currentDate();
    QDate birthDate;       // null when not given
    QString periodTargets; // the targets the period's results had; empty: target
};

// The report of the INR history that the patient takes to the doctor, in
// French, on A4 pages: the patient and date of birth, the indication and the
// targets of the period, the period, its figures, the chart of the results between the bounds of
// the target, and the table of the results, newest first, its header repeated on each page it runs
// onto. Each page ends with the reminder that the program's advice never replaces the doctor's, and
// its number.
//
// The chart takes its colours from the colour-scheme file as the window's
// chart does: a bad colour there throws EConvertError from print and writePdf
// alike, before anything is printed or written.
class HistoryReport
{
public:
    // Told of the work done out of the work there is, while the report is
    // laid out and painted; false asks to stop.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    explicit HistoryReport(HistoryReportContent content);

    // Prints the report on the printer as the print dialog left it, within its
    // printable area. Throws EPrinterError when the printer takes no job.
    // Stopped by the progress, the job is called off.
    void print(QPrinter& printer, const Progress& progress = {}) const;

    // Writes the report as a PDF file, replaced whole or not at all: false,
    // with an existing file left as it was, when the folder takes no new file
    // or the disk is full, or when the progress stops it.
    bool writePdf(const QString& fileName, const Progress& progress = {}) const;

private:
    HistoryReportContent m_content;
};
