#pragma once

#include "inrhistory.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <optional>

// A result of the history whose date and INR could be read: the texts as the
// file holds them, with the two values that the chart and the time in the
// target range work on.
struct RecordedResult
{
    QDate sampleDate;
    double inr = 0;
    InrResult texts;
};

// Reads what appending can leave behind without ever giving up on the rest:
// the header line, a last line cut short by a crash (no line end, or, once
// the next result has ended it, a next-test date that is no date) or a line
// with another number of fields than the header's are left out, and so is a
// row whose date (day/month/four-digit year) or INR (a positive number) cannot
// be read, such as the "?" rows of an empty follow-up table. A line left out
// never takes the lines after it along, even when it was cut short inside
// quotes: reading starts afresh on the next line. A "\r" before the "\n" is
// taken as part of the line end, as a spreadsheet on Windows writes them.
// The results come in the order of the file.
QList<RecordedResult> RecordedResultsIn(const QByteArray& contents);

// The results of the history file; none when it does not exist yet, nothing
// when it is there but cannot be read (its rights, say) or is no history: not
// a regular file (a FIFO is never waited on), larger than 64 MiB, or a link
// that another account made (filereading.h).
std::optional<QList<RecordedResult>> ReadHistory(const InrHistory& history);

// A date as the history holds it, day/month/four-digit year, the day and the
// month in one or two digits, blanks around it allowed; nullopt otherwise.
std::optional<QDate> HistoryDateValue(const QString& text);

// An INR as the history writes it, with a comma, whatever the machine's locale
// (a full stop is read too); nullopt when the text is no positive number.
std::optional<double> HistoryInrValue(const QString& text);
