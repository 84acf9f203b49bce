#pragma once

#include "historyreportcontent.h"
#include "historyreportmaker.h"

#include <QString>

class QPrinter;

// The report of the INR history that the patient takes to the doctor, in
// French, on A4 pages: the patient and date of birth, the indication and the
// targets of the period, the period, its figures, the chart of the results between the bounds of
// the target, and the table of the results, newest first, its header repeated on each page it runs
// onto. Each page ends with the reminder that the program's advice never replaces the doctor's, and
// its number.
//
// The chart takes its colours from the colour-scheme file it is given, as the
// window's chart does: a bad colour there throws EConvertError from print and
// writePdf alike, before anything is printed or written.
class HistoryReport
{
public:
    // Told of the work done out of the work there is, while the report is
    // laid out and painted; false asks to stop.
    using Progress = HistoryReportMaker::Progress;

    // A colour-scheme file named without a folder lies beside the program.
    HistoryReport(HistoryReportContent content, QString colourSchemeFile);

    // This report, its chart coloured from that file, as the history window
    // is given the way to make it.
    static HistoryReportMaker maker(const QString& colourSchemeFile);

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
    QString m_colourSchemeFile;
};
