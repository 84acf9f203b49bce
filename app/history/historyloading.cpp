#include "historyloading.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

SharedHistory LoadedHistoryOf(QList<RecordedResult> results)
{
    auto loaded = std::make_shared<LoadedHistory>();
    std::stable_sort(results.begin(), results.end(),
                     [](const RecordedResult& a, const RecordedResult& b) {
                         return a.sampleDate < b.sampleDate;
                     });
    loaded->tests = OneTestPerDay(results);
    loaded->results = std::move(results);
    return loaded;
}

SharedHistory LoadHistory(const InrHistory& history, const QString& patientName,
                          const QStringList& formerNames)
{
    int unreadableLines = 0;
    const std::optional<QList<RecordedResult>> results = ReadHistory(history, &unreadableLines);
    if (!results) {
        auto unreadable = std::make_shared<LoadedHistory>();
        unreadable->readable = false;
        return unreadable;
    }
    auto loaded = std::const_pointer_cast<LoadedHistory>(
        LoadedHistoryOf(ResultsOfPatient(*results, patientName, formerNames)));
    loaded->unreadableLines = unreadableLines;
    return loaded;
}

bool HistoryCache::Stamp::operator==(const Stamp& other) const
{
    return fileName == other.fileName && patientName == other.patientName &&
           formerNames == other.formerNames && exists == other.exists && size == other.size &&
           modified == other.modified;
}

HistoryCache::Stamp HistoryCache::stampOf(const QString& fileName, const QString& patientName,
                                          const QStringList& formerNames)
{
    const QFileInfo file(fileName);
    return {fileName, patientName, formerNames, file.exists(), file.size(), file.lastModified()};
}

QFuture<SharedHistory> HistoryCache::reading(const InrHistory& history, const QString& patientName,
                                             const QStringList& formerNames)
{
    // Taken before the reading starts: a change made while it runs is seen
    // at the next opening.
    const Stamp now = stampOf(history.fileName(), patientName, formerNames);
    if (!m_reading.isValid() || !(now == m_stamp)) {
        m_stamp = now;
        m_reading = QtConcurrent::run(m_reader, history, patientName, formerNames);
    }
    return m_reading;
}
