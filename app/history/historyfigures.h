#pragma once

#include "historyloading.h"
#include "historyreader.h"
#include "timeinrange.h"

#include <QDate>
#include <QList>
#include <QString>
#include <utility>

// The figures a doctor reads on the history of a period that runs from a day
// (null: the first result) to today: the time in range with the time below
// and above it, the tests in range, their number, the longest interval
// between two of them, the results far outside any target and the tests that
// came late. A result dated after today counts in none of them: it is only
// pointed out.
struct HistoryFigures
{
    // An INR below or above these is far from any target.
    static constexpr double farBelow = 1.5;
    static constexpr double farAbove = 4.5;

    struct LateTest
    {
        QDate planned;
        QDate done; // null while not done
        int daysLate = 0;
    };

    TimeInRange time;
    // Tests of the period, one per day, oldest first.
    QList<DailyTest> tests;
    int testsInRange = 0;
    // The longest interval between two consecutive tests of the period.
    int longestInterval = 0;
    QDate longestFrom;
    QDate longestTo;
    // Newest first.
    QList<DailyTest> farOutside;
    QList<LateTest> late;
    // The results dated after today, oldest first.
    QList<RecordedResult> future;
};

// The figures of the days first .. today; the history in any order.
HistoryFigures FiguresOf(const LoadedHistory& history, const QDate& first, const QDate& today);
HistoryFigures FiguresOf(const QList<RecordedResult>& history, const QDate& first,
                         const QDate& today);

// The figures as the window and the report write them: a French label and
// its value, the time in range first.
QList<std::pair<QString, QString>> FigureLines(const HistoryFigures& figures);

// The target texts of the tests of the period, each once, in the order they
// came.
QString TargetsOfPeriod(const HistoryFigures& figures);
