#include "chmarchive.h"

#include "windows1252.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <chm_lib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// Help pages and pictures are a few kilobytes; anything past this is a damaged
// directory entry, not content worth allocating for.
constexpr LONGUINT64 MaxObjectSize = 16 * 1024 * 1024;

} // namespace

// Turns the path of a URL into the name of an object in the help file:
// "/folder/page.html". Returns an empty string for a path that climbs above the
// top of the file, so that a link can never name something outside it.
QString ChmObjectPath(const QString& urlPath)
{
    QStringList kept;
    const QStringList parts = QString(urlPath)
                                  .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (kept.isEmpty())
                return {};
            kept.removeLast();
            continue;
        }
        if (part.contains(QChar::Null))
            return {};
        kept.append(part);
    }
    if (kept.isEmpty())
        return {};
    return QLatin1Char('/') + kept.join(QLatin1Char('/'));
}

bool ChmIsPage(const QString& path)
{
    return path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

// chmlib trusts the tables of the file it reads: a damaged help file can make it
// crash or loop. So a child process reads the file with chmlib and sends every
// page and picture back through a pipe; whatever happens to the child, the
// program only sees a file that could not be read.
namespace {
namespace extraction {

// A help file is read whole; past this much (the stream below, with its
// lengths and paths) it is not a help file worth showing.
constexpr quint64 MaxTotalSize = 64 * 1024 * 1024;
constexpr int TimeLimitMs = 10000;

// The stream from the child: for each object, the length of its path, the
// path, the length of its bytes and the bytes, lengths as native 32-bit words.
struct Sink
{
    int fd;
    quint64 total = 0;
    bool failed = false;
};

void writeAll(Sink& sink, const void* data, size_t size)
{
    const char* at = static_cast<const char*>(data);
    while (size > 0 && !sink.failed) {
        const ssize_t written = ::write(sink.fd, at, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            sink.failed = true;
            return;
        }
        at += written;
        size -= static_cast<size_t>(written);
    }
}

// Sends one object; an object too large or that cannot be read whole is left
// out, as if the file did not hold it.
void sendObject(chmFile* file, chmUnitInfo* unit, Sink& sink)
{
    if (unit->length > MaxObjectSize)
        return;
    const quint32 pathLength = static_cast<quint32>(std::strlen(unit->path));
    const quint32 dataLength = static_cast<quint32>(unit->length);
    const quint64 recordSize = 2 * sizeof(quint32) + pathLength + dataLength;
    if (sink.total + recordSize > MaxTotalSize) {
        sink.failed = true;
        return;
    }
    std::vector<unsigned char> bytes(dataLength);
    if (dataLength > 0 && chm_retrieve_object(file, unit, bytes.data(), 0, dataLength) !=
                              static_cast<LONGINT64>(dataLength))
        return;
    writeAll(sink, &pathLength, sizeof pathLength);
    writeAll(sink, unit->path, pathLength);
    writeAll(sink, &dataLength, sizeof dataLength);
    writeAll(sink, bytes.data(), bytes.size());
    sink.total += recordSize;
}

// Runs in the child: no Qt, only chmlib and the pipe, then _exit.
[[noreturn]] void readInChild(const char* nativePath, int fd)
{
    Sink sink{fd};
    chmFile* file = chm_open(nativePath);
    if (!file)
        ::_exit(1);
    chm_enumerate(
        file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES,
        [](chmFile* open, chmUnitInfo* unit, void* context) {
            auto& sink = *static_cast<Sink*>(context);
            sendObject(open, unit, sink);
            return sink.failed ? CHM_ENUMERATOR_FAILURE : CHM_ENUMERATOR_CONTINUE;
        },
        &sink);
    chmUnitInfo system{};
    if (chm_resolve_object(file, "/#SYSTEM", &system) == CHM_RESOLVE_SUCCESS)
        sendObject(file, &system, sink);
    chm_close(file);
    ::_exit(sink.failed ? 1 : 0);
}

// Reads the child's stream until it closes it; false past the size or time limit.
bool receive(int fd, QByteArray& stream)
{
    QDeadlineTimer deadline(TimeLimitMs);
    char buffer[65536];
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(deadline.remainingTime()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        stream.append(buffer, got);
        if (static_cast<quint64>(stream.size()) > MaxTotalSize)
            return false;
    }
}

bool takeWord(const QByteArray& stream, qsizetype& at, quint32& word)
{
    if (stream.size() - at < static_cast<qsizetype>(sizeof word))
        return false;
    std::memcpy(&word, stream.constData() + at, sizeof word);
    at += sizeof word;
    return true;
}

bool takeBytes(const QByteArray& stream, qsizetype& at, quint32 length, QByteArray& bytes)
{
    if (stream.size() - at < static_cast<qsizetype>(length))
        return false;
    bytes = stream.mid(at, length);
    at += length;
    return true;
}

// The objects of the help file by path, or nothing when it cannot be read.
std::optional<QMap<QString, QByteArray>> readObjects(const QString& filePath)
{
    // chm_open would block on a pipe and fail oddly on a folder.
    if (!QFileInfo(filePath).isFile())
        return std::nullopt;
    const QByteArray nativePath = QFile::encodeName(filePath);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        readInChild(nativePath.constData(), fds[1]);
    }
    ::close(fds[1]);
    QByteArray stream;
    const bool received = child > 0 && receive(fds[0], stream);
    ::close(fds[0]);
    if (child < 0)
        return std::nullopt;
    if (!received)
        ::kill(child, SIGKILL);
    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (!received || waited != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;

    QMap<QString, QByteArray> objects;
    for (qsizetype at = 0; at < stream.size();) {
        quint32 length = 0;
        QByteArray name;
        QByteArray bytes;
        if (!takeWord(stream, at, length) || !takeBytes(stream, at, length, name) ||
            !takeWord(stream, at, length) || !takeBytes(stream, at, length, bytes))
            return std::nullopt;
        const QString path = ChmObjectPath(QString::fromUtf8(name));
        if (!path.isEmpty())
            objects.insert(path.toCaseFolded(), bytes);
    }
    return objects;
}

} // namespace extraction
} // namespace

ChmArchive::ChmArchive(const QString& filePath)
{
    if (std::optional<QMap<QString, QByteArray>> objects = extraction::readObjects(filePath)) {
        objects_ = std::move(*objects);
        readSystemFile();
    }
}

std::optional<QByteArray> ChmArchive::read(const QString& path) const
{
    const auto found = objects_.constFind(path.toCaseFolded());
    if (path.isEmpty() || found == objects_.cend())
        return std::nullopt;
    return *found;
}

QString ChmArchive::homePage() const
{
    for (const QString& candidate :
         {defaultTopic_, QStringLiteral("/index.html"), QStringLiteral("/index.htm")}) {
        if (read(candidate))
            return candidate;
    }
    for (auto it = objects_.cbegin(); it != objects_.cend(); ++it) {
        if (ChmIsPage(it.key()))
            return it.key();
    }
    return {};
}

// #SYSTEM: a 32-bit version, then records of a 16-bit code, a 16-bit length and
// that many bytes. Code 2 is the default topic, code 3 the title, both
// zero-terminated and relative to the top of the file.
void ChmArchive::readSystemFile()
{
    const std::optional<QByteArray> system = read(QStringLiteral("/#SYSTEM"));
    if (!system)
        return;
    const QByteArray& bytes = *system;
    auto word = [&bytes](qsizetype at) {
        return static_cast<quint16>(static_cast<quint8>(bytes[at]) |
                                    static_cast<quint8>(bytes[at + 1]) << 8);
    };
    for (qsizetype at = 4; at + 4 <= bytes.size();) {
        const quint16 code = word(at);
        const qsizetype length = word(at + 2);
        const qsizetype start = at + 4;
        if (start + length > bytes.size())
            break;
        QByteArray text = bytes.mid(start, length);
        text.truncate(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0'));
        if (code == 2)
            defaultTopic_ = ChmObjectPath(QString::fromUtf8(text));
        else if (code == 3)
            title_ = decodeText(text);
        at = start + length;
    }
}

// Titles are in the code page of the file's language, nearly always Windows-1252
// for French; a compiler fed UTF-8 passes it through.
QString ChmArchive::decodeText(const QByteArray& text)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString decoded = utf8.decode(text);
    if (!utf8.hasError())
        return decoded;
    return FromWindows1252(text);
}
