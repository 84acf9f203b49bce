#pragma once

#include "historyreportcontent.h"

#include <QString>

#include <functional>

class QPrinter;

// The way to make the report for the doctor, handed to the history window by
// whoever opens it: the window tells what the report holds, and knows nothing
// of how it is laid out.
struct HistoryReportMaker
{
    // Told of the work done out of the work there is, while the report is
    // made; false asks to stop.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    // Prints the report on the printer as the print dialog left it; stopped by
    // the progress, the job is called off. Throws an Exception, with its
    // French message, when it cannot.
    std::function<void(const HistoryReportContent&, QPrinter&, const Progress&)> print;
    // Writes the report as a PDF file, replaced whole or not at all: false
    // when the file cannot be written or the progress stops it. Throws an
    // Exception, with its French message, when the report cannot be made.
    std::function<bool(const HistoryReportContent&, const QString& fileName, const Progress&)>
        writePdf;
};
