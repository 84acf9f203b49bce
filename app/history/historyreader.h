#pragma once

#include "inrhistory.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QStringList>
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

// Reads what appending can leave behind without ever giving up on the rest.
// Each line of the file is one result: a field never runs over a line end,
// even between quotes, so a line cut short inside quotes never takes the lines
// after it along. A "\r" before the "\n" is taken as part of the line end, as
// a spreadsheet on Windows writes them.
//
// A line is read only when it holds what the advice could have written: six
// fields (the files from before the patient's column) or seven, a sample date
// (day/month/four-digit year) and a next-test date (the same, or empty for a
// row taken in from the follow-up table) within PlausibleYears, an INR as the
// INR field takes it (digits with at most one comma or full stop) below 100.
// A line cut short by a crash is not: with no line end, or, once the next
// result has ended it, with its next-test date or its quoted patient cut.
// The header lines and empty lines hold no result; every other line left out
// is counted in unreadableLines when given.
// The results come in the order of the file.
QList<RecordedResult> RecordedResultsIn(const QByteArray& contents, int* unreadableLines = nullptr);

// The results of the history file; none when it does not exist yet, nothing
// when it is there but cannot be read (its rights, say) or is no history: not
// a regular file (a FIFO is never waited on), larger than 64 MiB, or a link
// that another account made (filereading.h).
std::optional<QList<RecordedResult>> ReadHistory(const InrHistory& history,
                                                 int* unreadableLines = nullptr);

// The results of one patient: those whose line names him, by his name or by
// one he had before a correction, and those of the lines that name nobody
// (from before the patient's column).
QList<RecordedResult> ResultsOfPatient(const QList<RecordedResult>& results, const QString& name,
                                       const QStringList& formerNames);

// A date as the history holds it, day/month/four-digit year, the day and the
// month in one or two digits, blanks around it allowed, in PlausibleYears;
// nullopt otherwise.
std::optional<QDate> HistoryDateValue(const QString& text);

// An INR as the history writes it, with a comma, whatever the machine's locale
// (a full stop is read too); nullopt when the text is no INR that the advice
// takes (a negative number, 100 or more, an exponent, no digit).
std::optional<double> HistoryInrValue(const QString& text);

// The years of the sample and next-test dates that a result can have: the INR
// is younger than the first, and no patient chooses a date as far ahead as the
// last on the calendar.
struct PlausibleYears
{
    static constexpr int first = 1950;
    static constexpr int last = 2199;
};

// Whether a valid date lies within PlausibleYears.
bool IsPlausibleResultDate(const QDate& date);
