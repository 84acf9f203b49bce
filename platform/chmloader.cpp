#include "chmloader.h"

#include "descriptor.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The stream from the child holds the whole help file, which it never exceeds.
constexpr qsizetype MaxStreamSize = 80 * 1024 * 1024;
// The file's tables are checked before chmlib reads them, so the child cannot
// loop on them; this only ends a child held up by something else. The window
// keeps running meanwhile.
constexpr int TimeLimitMs = 5000;

// The stream from the child: for each object, the length of its path, the
// path, the length of its bytes and the bytes, lengths as native 32-bit words.
bool sendString(int fd, const std::string& text)
{
    const auto length = static_cast<quint32>(text.size());
    return WriteAll(fd, &length, sizeof length) && WriteAll(fd, text.data(), text.size());
}

// Runs in the child: no Qt, only the reader and the pipe, then _exit.
[[noreturn]] void readInChild(const char* nativePath, int fd)
{
    const std::optional<std::vector<ChmObject>> objects = ReadChmFile(nativePath);
    if (!objects)
        ::_exit(1);
    for (const ChmObject& object : *objects) {
        if (!sendString(fd, object.path) || !sendString(fd, object.bytes))
            ::_exit(1);
    }
    ::_exit(0);
}

bool takeString(const QByteArray& stream, qsizetype& at, std::string& text)
{
    quint32 length = 0;
    if (stream.size() - at < static_cast<qsizetype>(sizeof length))
        return false;
    std::memcpy(&length, stream.constData() + at, sizeof length);
    at += sizeof length;
    if (stream.size() - at < static_cast<qsizetype>(length))
        return false;
    text.assign(stream.constData() + at, length);
    at += length;
    return true;
}

std::optional<std::vector<ChmObject>> parseStream(const QByteArray& stream)
{
    std::vector<ChmObject> objects;
    for (qsizetype at = 0; at < stream.size();) {
        ChmObject object;
        if (!takeString(stream, at, object.path) || !takeString(stream, at, object.bytes))
            return std::nullopt;
        objects.push_back(std::move(object));
    }
    return objects;
}

} // namespace

ChmLoader::ChmLoader(QObject* parent) : QObject(parent), limit_(new QTimer(this))
{
    limit_->setSingleShot(true);
    connect(limit_, &QTimer::timeout, this, [this] { finish(false); });
}

ChmLoader::~ChmLoader()
{
    stopChild();
}

void ChmLoader::start(const QString& filePath)
{
    stopChild();
    objects_.reset();
    stream_.clear();
    running_ = true;
    int fds[2];
    const QByteArray nativePath = QFile::encodeName(filePath);
    if (!QFileInfo(filePath).isFile() || ::pipe2(fds, O_CLOEXEC) != 0) {
        QTimer::singleShot(0, this, [this] { announce(); });
        return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        readInChild(nativePath.constData(), fds[1]);
    }
    ::close(fds[1]);
    if (child < 0) {
        ::close(fds[0]);
        QTimer::singleShot(0, this, [this] { announce(); });
        return;
    }
    child_ = child;
    fd_ = fds[0];
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ChmLoader::receive);
    limit_->start(TimeLimitMs);
}

void ChmLoader::receive()
{
    char buffer[65536];
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (got <= 0) {
        finish(got == 0);
        return;
    }
    stream_.append(buffer, got);
    if (stream_.size() > MaxStreamSize)
        finish(false);
}

// Ends the child (killed unless it closed its stream) and keeps what it sent
// only when it read the whole file.
void ChmLoader::finish(bool received)
{
    if (!received && child_ > 0)
        ::kill(child_, SIGKILL);
    int status = 0;
    pid_t waited = -1;
    do {
        waited = ::waitpid(child_, &status, 0);
    } while (waited < 0 && errno == EINTR);
    const bool read = received && waited == child_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    child_ = -1;
    stopChild();
    if (read)
        objects_ = parseStream(stream_);
    stream_.clear();
    announce();
}

void ChmLoader::announce()
{
    running_ = false;
    emit finished();
}

void ChmLoader::stopChild()
{
    limit_->stop();
    delete notifier_;
    notifier_ = nullptr;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    child_ = -1;
}
