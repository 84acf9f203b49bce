#include "filereading.h"

#include "descriptor.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using FileStatus = struct stat;

constexpr mode_t userOnly = 0600;

// O_NOFOLLOW unless the name is a link that the user made. The check and the
// open are two steps: a link planted between them makes the open fail (it
// does not follow it), and a link of the user's own cannot be swapped by
// another account in a folder with the sticky bit.
std::optional<int> linkFlag(const QByteArray& path, OpenRefusal& refusal)
{
    FileStatus status{};
    if (::lstat(path.constData(), &status) != 0) {
        if (errno == ENOENT)
            return O_NOFOLLOW;
        refusal = OpenRefusal::Failed;
        return std::nullopt;
    }
    if (!S_ISLNK(status.st_mode))
        return O_NOFOLLOW;
    if (status.st_uid != ::geteuid()) {
        refusal = OpenRefusal::ForeignLink;
        return std::nullopt;
    }
    return 0;
}

int openChecked(const QByteArray& path, int flags, OpenRefusal& refusal)
{
    // O_NONBLOCK makes the open of a FIFO return at once; it is taken off
    // again once the file is known to be a regular one.
    int fd;
    do
        fd = ::open(path.constData(), flags | O_CLOEXEC | O_NONBLOCK, userOnly);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        refusal = errno == ENOENT  ? OpenRefusal::Missing
                  : errno == ELOOP ? OpenRefusal::ForeignLink
                                   : OpenRefusal::Failed;
        return -1;
    }
    FileStatus status{};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        refusal = OpenRefusal::NotRegular;
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    refusal = OpenRefusal::None;
    return fd;
}

} // namespace

int OpenRegularFile(const QString& fileName, int flags, OpenRefusal& refusal, bool* created)
{
    if (created)
        *created = false;
    const QByteArray path = QFile::encodeName(fileName);
    const std::optional<int> follow = linkFlag(path, refusal);
    if (!follow)
        return -1;
    if (flags & O_CREAT) {
        // Made here, exclusively, so that the mode is set on a file of the
        // user's and on no other.
        const int fd = openChecked(path, (flags | O_EXCL | O_NOFOLLOW) & ~O_TRUNC, refusal);
        if (fd >= 0) {
            ::fchmod(fd, userOnly);
            if (created)
                *created = true;
            return fd;
        }
        if (refusal != OpenRefusal::Failed || errno != EEXIST)
            return -1;
    }
    return openChecked(path, (flags & ~(O_CREAT | O_EXCL)) | *follow, refusal);
}

FileContents ReadRegularFile(const QString& fileName, qint64 maxBytes)
{
    FileContents contents;
    const QString shown = QFileInfo(fileName).absoluteFilePath();
    OpenRefusal refusal = OpenRefusal::None;
    Descriptor file(OpenRegularFile(fileName, O_RDONLY, refusal));
    switch (refusal) {
    case OpenRefusal::None:
        break;
    case OpenRefusal::Missing:
        contents.status = FileContents::Status::Missing;
        return contents;
    case OpenRefusal::ForeignLink:
        contents.status = FileContents::Status::Refused;
        contents.reason =
            QStringLiteral("Le fichier %1 est un lien symbolique qu'un autre compte a créé : "
                           "il n'est pas suivi.")
                .arg(shown);
        return contents;
    case OpenRefusal::NotRegular:
        contents.status = FileContents::Status::Refused;
        contents.reason =
            QStringLiteral("Le fichier %1 n'est pas un fichier ordinaire.").arg(shown);
        return contents;
    case OpenRefusal::Failed:
        contents.status = FileContents::Status::Unreadable;
        return contents;
    }
    const QString tooLarge =
        QStringLiteral("Le fichier %1 est trop grand pour être lu (plus de %2 Mio).")
            .arg(shown)
            .arg(maxBytes / (1024 * 1024));
    FileStatus status{};
    if (::fstat(file.get(), &status) != 0) {
        contents.status = FileContents::Status::Unreadable;
        return contents;
    }
    if (status.st_size > maxBytes) {
        contents.status = FileContents::Status::Refused;
        contents.reason = tooLarge;
        return contents;
    }
    // One byte more than the bound is asked for: getting it shows a file
    // that grew past the bound, whatever its size said.
    QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        if (size == bytes.size()) {
            if (size > maxBytes) {
                contents.status = FileContents::Status::Refused;
                contents.reason = tooLarge;
                return contents;
            }
            bytes.resize(std::min<qsizetype>(qsizetype(maxBytes) + 1, size * 2 + 4096));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + size, size_t(bytes.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            contents.status = FileContents::Status::Unreadable;
            return contents;
        }
        if (got == 0)
            break;
        size += got;
    }
    bytes.truncate(size);
    contents.status = FileContents::Status::Read;
    contents.bytes = bytes;
    return contents;
}
