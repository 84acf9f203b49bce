/*
 * Stores a whole byte array under a file name, preferring a full new file renamed over the target.
 * Both public writers first resolve links with targetOf, then call replaceThroughNewFile; only
 * ReplaceFileContents goes on to rewriteInPlace, and only when the new file could not be opened.
 * After a successful rename the folder is synced, since the rename is recorded there and not in
 * the file.
 */
#include "filewriting.h"

#include "descriptor.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using FileStatus = struct stat;

// Each short write moves data, left and offset together: if 6 of 10 bytes go out, the next call
// sends 4 at offset + 6. Empty input succeeds without a write.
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

enum class Outcome
{
    Replaced,
    Failed,
    // The target is untouched, so another way of writing may still be tried.
    NoNewFile
};

Outcome replaceThroughNewFile(const QByteArray& target, const QByteArray& replacement,
                              const QByteArray& bytes)
{
    FileStatus old{};
    const bool exists = ::stat(target.constData(), &old) == 0;
    const mode_t mode = exists ? (old.st_mode & 07777) : 0666;
    Descriptor file(::open(replacement.constData(),
                           O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode));
    if (!file.isOpen())
        return Outcome::NoNewFile;
    // A file left by a save cut short keeps its own mode; the new one takes the old file's.
    const bool written = ::fchmod(file.get(), mode) == 0 && writeAllAt(file.get(), bytes, 0) &&
                         ::fsync(file.get()) == 0 && file.close();
    // The sync comes before the rename, so the target's name never leads to bytes not yet flushed.
    if (!written || ::rename(replacement.constData(), target.constData()) != 0) {
        ::unlink(replacement.constData());
        return Outcome::Failed;
    }
    return Outcome::Replaced;
}

bool rewriteInPlace(const QByteArray& target, const QByteArray& bytes)
{
    Descriptor file(::open(target.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (!file.isOpen())
        return false;
    FileStatus old{};
    if (::fstat(file.get(), &old) != 0)
        return false;
    // Reserving also lengthens the file, so a failure cuts it back to its old size. A file system
    // that cannot reserve (EOPNOTSUPP) goes on to the writes without it.
    if (bytes.size() > old.st_size && ::fallocate(file.get(), 0, 0, bytes.size()) != 0 &&
        errno != EOPNOTSUPP) {
        // No room: the old bytes have not been touched yet.
        [[maybe_unused]] const int ignored = ::ftruncate(file.get(), old.st_size);
        return false;
    }
    // Cutting follows the writes: 60 bytes over an old 100 leave 40 stale ones until then.
    return writeAllAt(file.get(), bytes, 0) && ::ftruncate(file.get(), bytes.size()) == 0 &&
           ::fsync(file.get()) == 0 && file.close();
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

QString ReplacementFileName(const QString& fileName)
{
    return fileName + QStringLiteral(".tmp");
}

namespace {

// The file a link names, so that the link stays.
QString targetOf(const QString& fileName)
{
    const QFileInfo info(fileName);
    // A link to nothing has an empty canonical path, so its own path is used instead.
    return info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

} // namespace

bool ReplaceFileContents(const QString& fileName, const QByteArray& bytes)
{
    const QString target = targetOf(fileName);
    const QByteArray targetPath = QFile::encodeName(target);
    switch (
        replaceThroughNewFile(targetPath, QFile::encodeName(ReplacementFileName(target)), bytes)) {
    case Outcome::Replaced:
        SyncFolderOf(target);
        return true;
    case Outcome::Failed:
        return false;
    case Outcome::NoNewFile:
        break;
    }
    return rewriteInPlace(targetPath, bytes);
}

bool ReplaceFileThroughNewFile(const QString& fileName, const QByteArray& bytes)
{
    const QString target = targetOf(fileName);
    if (replaceThroughNewFile(QFile::encodeName(target),
                              QFile::encodeName(ReplacementFileName(target)),
                              bytes) != Outcome::Replaced)
        return false;
    SyncFolderOf(target);
    return true;
}
