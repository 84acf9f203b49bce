#pragma once

#include "chmreader.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class QSocketNotifier;
class QTimer;

// Reads a compiled help file in a child process, without holding up the
// window: chmlib trusts the tables of the file it reads, so whatever a damaged
// file does to the child, the program only sees a file that could not be read.
// finished() is emitted once, from the event loop, never from start().
class ChmLoader : public QObject
{
    Q_OBJECT

public:
    explicit ChmLoader(QObject* parent = nullptr);
    ~ChmLoader() override;

    void start(const QString& filePath);
    bool isRunning() const { return running_; }

    // The objects read, or nothing when the file could not be read.
    const std::optional<std::vector<ChmObject>>& objects() const { return objects_; }

signals:
    void finished();

private:
    void receive();
    void finish(bool received);
    void stopChild();
    void announce();

    bool running_ = false;
    int child_ = -1;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* limit_;
    QByteArray stream_;
    std::optional<std::vector<ChmObject>> objects_;
};
