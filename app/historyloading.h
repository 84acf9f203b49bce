#pragma once

#include "historyreader.h"
#include "inrhistory.h"
#include "timeinrange.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

// The history as the window works on it, read once: every result, oldest
// first (results of one day in the order of the file), and their tests, one
// per day.
struct LoadedHistory
{
    // False when the file is there but cannot be read.
    bool readable = true;
    QList<RecordedResult> results;
    QList<DailyTest> tests;
};

using SharedHistory = std::shared_ptr<const LoadedHistory>;

// The results put in order and counted into tests.
SharedHistory LoadedHistoryOf(QList<RecordedResult> results);

// Reads the file and puts its results in order. Safe on any thread.
SharedHistory LoadHistory(const InrHistory& history);

// The reading of the history, kept from one opening of the window to the
// next: the file is read again only when it changed (its size or its time of
// change), and the reading runs on a worker thread, off the window's.
class HistoryCache
{
public:
    using Reader = std::function<SharedHistory(const InrHistory&)>;

    // The reader runs on the worker thread; LoadHistory but in tests.
    explicit HistoryCache(Reader reader = LoadHistory) : m_reader(std::move(reader)) {}

    // The reading of the file as it is now: the one kept, running or done,
    // when the file is as it was when that one started; a new one otherwise.
    QFuture<SharedHistory> reading(const InrHistory& history);

private:
    struct Stamp
    {
        QString fileName;
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const Stamp& other) const;
    };
    static Stamp stampOf(const QString& fileName);

    Reader m_reader;
    Stamp m_stamp;
    QFuture<SharedHistory> m_reading;
};
