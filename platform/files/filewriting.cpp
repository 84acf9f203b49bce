#include "filewriting.h"

#include "descriptor.h"
#include "filereading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using FileStatus = struct stat;

constexpr mode_t userOnly = 0600;
constexpr int randomLength = 12;

bool writeAllAt(int fd, const QByteArray& bytes, off_t offset)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::pwrite(fd, data, size_t(left), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
        offset += written;
    }
    return true;
}

bool lockFile(int fd, int how)
{
    int locked;
    do
        locked = ::flock(fd, how);
    while (locked != 0 && errno == EINTR);
    return locked == 0;
}

bool sameFile(const FileStatus& a, const FileStatus& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the name still stands for the file open on fd.
bool nameStandsFor(const QByteArray& name, int fd)
{
    FileStatus named{};
    FileStatus open{};
    return ::lstat(name.constData(), &named) == 0 && ::fstat(fd, &open) == 0 &&
           sameFile(named, open);
}

QString randomPart()
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < randomLength; ++i)
        part +=
            QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet - 1))]);
    return part;
}

QString replacementName(const QString& target)
{
    return target + QLatin1Char('.') + randomPart() + QStringLiteral(".tmp");
}

// A new file of its own beside the target, locked until the save is over.
// -1 when the folder takes no new file.
int createReplacement(const QString& target, QByteArray& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = QFile::encodeName(replacementName(target));
        const int fd = ::open(name.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, userOnly);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return -1;
        // Until the lock is held, a clean-up running beside could take the
        // file for a leftover: then it is gone, and another name is tried.
        if (lockFile(fd, LOCK_EX) && nameStandsFor(name, fd))
            return fd;
        ::close(fd);
    }
    return -1;
}

enum class Outcome
{
    Replaced,
    Failed,
    NoNewFile
};

Outcome replaceThroughNewFile(const QString& target, const QByteArray& bytes)
{
    const QByteArray targetPath = QFile::encodeName(target);
    FileStatus old{};
    const bool exists = ::stat(targetPath.constData(), &old) == 0;
    QByteArray replacement;
    Descriptor file(createReplacement(target, replacement));
    if (!file.isOpen())
        return Outcome::NoNewFile;
    // The umask may have taken rights off the new file: it gets exactly the
    // old file's mode, or the user's alone.
    const mode_t mode = exists ? (old.st_mode & 07777) : userOnly;
    // The lock stays held (the file open) until the rename, so that no
    // clean-up takes the file for a leftover on the way.
    const bool written = ::fchmod(file.get(), mode) == 0 && writeAllAt(file.get(), bytes, 0) &&
                         ::fsync(file.get()) == 0;
    if (!written || ::rename(replacement.constData(), targetPath.constData()) != 0) {
        ::unlink(replacement.constData());
        return Outcome::Failed;
    }
    // Closing can report a write that failed late (on a network file system).
    return file.close() ? Outcome::Replaced : Outcome::Failed;
}

bool rewriteInPlace(const QString& target, const QByteArray& bytes)
{
    OpenRefusal refusal = OpenRefusal::None;
    Descriptor file(OpenRegularFile(target, O_RDWR | O_CREAT, refusal));
    if (!file.isOpen())
        return false;
    FileStatus old{};
    if (::fstat(file.get(), &old) != 0)
        return false;
    if (bytes.size() > old.st_size && ::fallocate(file.get(), 0, 0, bytes.size()) != 0 &&
        errno != EOPNOTSUPP) {
        // No room: the old bytes have not been touched yet.
        [[maybe_unused]] const int ignored = ::ftruncate(file.get(), old.st_size);
        return false;
    }
    return writeAllAt(file.get(), bytes, 0) && ::ftruncate(file.get(), bytes.size()) == 0 &&
           ::fsync(file.get()) == 0 && file.close();
}

// The file to replace: the name itself, or the file named by a link that the
// user made; nothing for a link that another account made.
std::optional<QString> targetOf(const QString& fileName)
{
    const QFileInfo info(fileName);
    FileStatus status{};
    if (::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &status) != 0 ||
        !S_ISLNK(status.st_mode))
        return info.absoluteFilePath();
    if (status.st_uid != ::geteuid())
        return std::nullopt;
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

} // namespace

void SyncFolderOf(const QString& fileName)
{
    const Descriptor folder(
        ::open(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(),
               O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isOpen())
        ::fsync(folder.get());
}

// Plain comparisons rather than a pattern: the check runs at every start,
// before the window is first painted, and a regular expression there would
// bring in its compiler.
bool IsReplacementFileName(const QString& fileName, const QString& name)
{
    const QString start = QFileInfo(fileName).fileName() + QLatin1Char('.');
    const QLatin1StringView end(".tmp");
    if (name.size() != start.size() + randomLength + end.size() || !name.startsWith(start) ||
        !name.endsWith(end))
        return false;
    const QStringView random = QStringView(name).mid(start.size(), randomLength);
    return std::all_of(random.begin(), random.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    });
}

void RemoveLeftoverReplacements(const QString& fileName)
{
    const std::optional<QString> target = targetOf(fileName);
    if (!target)
        return;
    const QFileInfo info(*target);
    const QDir folder = info.absoluteDir();
    const QStringList candidates = folder.entryList(QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& candidate : candidates) {
        if (!IsReplacementFileName(*target, candidate))
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(candidate));
        const Descriptor file(
            ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        FileStatus status{};
        if (!file.isOpen() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != ::geteuid())
            continue;
        // A save that is still writing holds the lock.
        if (lockFile(file.get(), LOCK_EX | LOCK_NB) && nameStandsFor(path, file.get()))
            ::unlink(path.constData());
    }
}

bool ReplaceFileContents(const QString& fileName, const QByteArray& bytes)
{
    const std::optional<QString> target = targetOf(fileName);
    if (!target)
        return false;
    RemoveLeftoverReplacements(*target);
    switch (replaceThroughNewFile(*target, bytes)) {
    case Outcome::Replaced:
        SyncFolderOf(*target);
        return true;
    case Outcome::Failed:
        return false;
    case Outcome::NoNewFile:
        break;
    }
    return rewriteInPlace(*target, bytes);
}

bool ReplaceFileThroughNewFile(const QString& fileName, const QByteArray& bytes)
{
    const std::optional<QString> target = targetOf(fileName);
    if (!target)
        return false;
    RemoveLeftoverReplacements(*target);
    if (replaceThroughNewFile(*target, bytes) != Outcome::Replaced)
        return false;
    SyncFolderOf(*target);
    return true;
}
