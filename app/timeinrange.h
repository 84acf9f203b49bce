#pragma once

#include "historyreader.h"

#include <QDate>
#include <QList>
#include <QStringList>

// The share of the days of a period that the INR spent within its target
// range, by Rosendaal's method: between two consecutive results, the INR is
// taken to move in a straight line, day by day.
//
// An interval from the result of day d0 (INR a) to the next of day d1 (INR b)
// gives the days d0 .. d1 - 1 the INR a + (b - a) * (day - d0) / (d1 - d0); day
// d1 starts the next interval, so no day counts twice, and the days after the
// last result count for nothing. A day is in range when its INR lies within
// the bounds, both bounds included.
//
// The target of an interval is that of the result that opens it: the dose
// taken until the next test was advised against that target. A result with no
// target text (the rows taken in from the follow-up table when the history
// starts) takes the one of the nearest later result that has one, or else of
// the nearest earlier one.
//
// Results of the same day leave no days between them: the last one of the day
// opens the next interval.
struct TimeInRange
{
    int daysInRange = 0;
    int daysMeasured = 0;
    // The span measured, when any day is: from its first day to the day of
    // the result that closes it, or to the period's last day.
    QDate firstDay;
    QDate lastDay;

    // False when fewer than two results of different days lie in or around
    // the period: no day of it can be measured.
    bool known() const { return daysMeasured > 0; }
    // The share in per cent, rounded to the nearest (a half up).
    int percent() const;
};

// The target text in force at each result, in the order given (by date): its
// own, or the one the rule above gives it.
QStringList TargetsInForce(const QList<RecordedResult>& inDateOrder);

// The time in range over the days first .. last (both included); a null date
// leaves that side open. The results may come in any order.
TimeInRange TimeInTargetRange(const QList<RecordedResult>& results, const QDate& first,
                              const QDate& last);
