#pragma once

#include "chmreader.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class QProcess;
class QTimer;

// Reads a compiled help file in a program of its own (tromblo-chm-reader),
// without holding up the window: chmlib trusts the tables of the file it
// reads, so whatever a damaged file does to that program, this one only sees a
// file that could not be read. The reader is started, never forked from this
// process, whose other threads may hold locks at any moment.
// finished() is emitted once, from the event loop, never from start().
class ChmLoader : public QObject
{
    Q_OBJECT

public:
    explicit ChmLoader(QObject* parent = nullptr);
    ~ChmLoader() override;

    void start(const QString& filePath);
    bool isRunning() const { return m_running; }

    // The objects read, or nothing when the file could not be read.
    const std::optional<std::vector<ChmObject>>& objects() const { return m_objects; }

signals:
    void finished();

private:
    void receive();
    void finish(bool received);
    void stopReader();
    void announce();

    bool m_running = false;
    QProcess* m_reader = nullptr;
    QTimer* m_limit;
    std::optional<std::vector<ChmObject>> m_objects;
};
