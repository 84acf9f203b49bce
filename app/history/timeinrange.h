#pragma once

#include "historyreader.h"

#include <QDate>
#include <QList>
#include <QStringList>

// The share of the days of a period that the INR spent within its target
// range, by Rosendaal's linear interpolation (Rosendaal et al., Thromb Haemost
// 1993; 69: 236-239), with the limit that the quality measure "Days in
// therapeutic INR range / Days INR result determined" (LOINC 72281-9, the
// AHRQ measure text) sets: no interpolation across more than 56 days.
//
// The results come down to one test per day first (OneTestPerDay below), so
// that neither the order of the lines nor a second result of a day changes
// a figure.
//
// An interval from the test of day d0 (INR a) to the next of day d1 (INR b)
// gives the days d0 .. d1 - 1 the INR a + (b - a) * (day - d0) / (d1 - d0); day
// d1 starts the next interval, so no day counts twice, and the days after the
// last test count for nothing. A day is in range when its INR lies within
// the bounds, both bounds included; below or above otherwise.
//
// An interval longer than 56 days is a gap: nothing is known of the INR in
// between, and its days count neither in nor out of range. They are counted
// apart, as left out.
//
// The target of an interval is that of the test that opens it: the dose
// taken until the next test was advised against that target.
struct TimeInRange
{
    // Two tests further apart than this are not joined.
    static constexpr int longestInterpolatedInterval = 56;

    struct Gap
    {
        QDate from; // the test that opens it
        QDate to;   // the next one
        int daysInPeriod = 0;
    };

    int daysInRange = 0;
    int daysBelow = 0;
    int daysAbove = 0;
    int daysMeasured = 0;
    // The days of the period that lie in a gap, and the gaps that hold them.
    int daysLeftOut = 0;
    QList<Gap> gaps;
    // The span measured, when any day is: from its first day to the day of
    // the test that closes it, or to the period's last day.
    QDate firstDay;
    QDate lastDay;

    // False when no day of the period lies between two tests of different
    // days at most 56 days apart.
    bool known() const { return daysMeasured > 0; }
    // The shares in per cent of the days measured, each rounded to the
    // nearest (a half up); the three may add up to 99 or 101.
    int percent() const { return percentOf(daysInRange); }
    int percentBelow() const { return percentOf(daysBelow); }
    int percentAbove() const { return percentOf(daysAbove); }

private:
    int percentOf(int days) const;
};

// What one day of the history gives to the figures and the chart: the
// mean of the INR of its results, the highest of their targets (when the
// day's results disagree; a result without target takes the one of the
// nearest later day that has one, or else of the nearest earlier one) and
// the earliest next-test date advised that day (null when none can be read).
struct DailyTest
{
    QDate day;
    double inr = 0;
    QString target;
    QDate nextTestDate;
    int results = 0;
};

// The target text in force at each result, in the order given (by date): its
// own, or the one of the nearest later result that has one, or else of the
// nearest earlier one.
QStringList TargetsInForce(const QList<RecordedResult>& inDateOrder);

// The tests of the results, one per day, oldest first; the results may come
// in any order.
QList<DailyTest> OneTestPerDay(const QList<RecordedResult>& results);

// The time in range over the days first .. last (both included); a null date
// leaves that side open. The tests must be oldest first, one per day.
TimeInRange TimeInTargetRange(const QList<DailyTest>& tests, const QDate& first, const QDate& last);
TimeInRange TimeInTargetRange(const QList<RecordedResult>& results, const QDate& first,
                              const QDate& last);
