#pragma once

#include "historyreader.h"
#include "inrhistory.h"
#include "timeinrange.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

// One patient's history as the window works on it, read once: his results,
// oldest first (results of one day in the order of the file), and their tests,
// one per day.
struct LoadedHistory
{
    // False when the file is there but cannot be read.
    bool readable = true;
    QList<RecordedResult> results;
    QList<DailyTest> tests;
    // The lines of the file that could not be read.
    int unreadableLines = 0;
};

using SharedHistory = std::shared_ptr<const LoadedHistory>;

// The results put in order and counted into tests.
SharedHistory LoadedHistoryOf(QList<RecordedResult> results);

// Reads the file and puts the patient's results in order (ResultsOfPatient).
// Safe on any thread.
SharedHistory LoadHistory(const InrHistory& history, const QString& patientName,
                          const QStringList& formerNames);

// The reading of the history, kept from one opening of the window to the
// next: the file is read again only when it changed (its size or its time of
// change) or for another patient, and the reading runs on a worker thread, off
// the window's.
class HistoryCache
{
public:
    using Reader = std::function<SharedHistory(const InrHistory&, const QString& patientName,
                                               const QStringList& formerNames)>;

    // The reader runs on the worker thread; LoadHistory but in tests.
    explicit HistoryCache(Reader reader = LoadHistory) : m_reader(std::move(reader)) {}

    // The reading of the file as it is now, for that patient: the one kept,
    // running or done, when it was for the same patient and the file is as it
    // was when that one started; a new one otherwise.
    QFuture<SharedHistory> reading(const InrHistory& history, const QString& patientName,
                                   const QStringList& formerNames);

private:
    struct Stamp
    {
        QString fileName;
        QString patientName;
        QStringList formerNames;
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const Stamp& other) const;
    };
    static Stamp stampOf(const QString& fileName, const QString& patientName,
                         const QStringList& formerNames);

    Reader m_reader;
    Stamp m_stamp;
    QFuture<SharedHistory> m_reading;
};
