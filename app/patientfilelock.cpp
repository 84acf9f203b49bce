#include "patientfilelock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// More than any lock this program writes; the rest of a longer file is not read.
constexpr qsizetype lockContentsLimit = 4096;

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString programNameOf(const QString& processFolder)
{
    QString program =
        QFileInfo(QFile::symLinkTarget(processFolder + QStringLiteral("/exe"))).fileName();
    // What the system shows for a program replaced while it runs (an upgrade).
    const QLatin1String replaced(" (deleted)");
    if (program.endsWith(replaced))
        program.chop(replaced.size());
    return program;
}

QByteArray lockContents()
{
    return QByteArray::number(qint64(::getpid())) + '\n' +
           programNameOf(QStringLiteral("/proc/self")).toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

struct Owner
{
    qint64 processId = 0;
    QString program;
    QString host;
};

std::optional<Owner> ownerOf(const QByteArray& contents)
{
    const QList<QByteArray> lines = contents.split('\n');
    if (lines.size() < 3)
        return std::nullopt;
    bool isNumber = false;
    const qint64 processId = lines[0].toLongLong(&isNumber);
    if (!isNumber || processId <= 0 || lines[1].isEmpty())
        return std::nullopt;
    return Owner{processId, QString::fromUtf8(lines[1]), QString::fromUtf8(lines[2])};
}

// A process of this machine, of this user, running the program that wrote
// the lock: a process number taken again since (after a restart) is another
// program, and the system hides the program of another user's process.
bool isRunningHere(const Owner& owner)
{
    return programNameOf(QStringLiteral("/proc/%1").arg(owner.processId)) == owner.program;
}

bool lockExclusively(int descriptor, bool wait)
{
    int locked;
    do
        locked = ::flock(descriptor, LOCK_EX | (wait ? 0 : LOCK_NB));
    while (locked != 0 && errno == EINTR);
    return locked == 0;
}

// Whether the open file is still the one at that name: a copy that judged it
// stale may have removed it in between.
bool isStillAt(int descriptor, const QString& path)
{
    struct stat opened;
    struct stat named;
    return ::fstat(descriptor, &opened) == 0 && opened.st_nlink > 0 &&
           ::lstat(encoded(path).constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

QByteArray readSome(int descriptor)
{
    QByteArray contents(lockContentsLimit, '\0');
    qsizetype filled = 0;
    while (filled < contents.size()) {
        const ssize_t read = ::pread(descriptor, contents.data() + filled,
                                     size_t(contents.size() - filled), off_t(filled));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        filled += read;
    }
    contents.truncate(filled);
    return contents;
}

bool writeWhole(int descriptor, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t wrote =
            ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        written += wrote;
    }
    return true;
}

bool removed(const QString& path)
{
    return ::unlink(encoded(path).constData()) == 0 || errno == ENOENT;
}

// XDG_RUNTIME_DIR as freedesktop's XDG Base Directory rules want it: owned by
// the user, with no access for anyone else.
bool isPrivateFolder(const QString& folder)
{
    struct stat status;
    return QDir::isAbsolutePath(folder) && ::stat(encoded(folder).constData(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace

PatientFileLock::PatientFileLock(const QString& patientFile, const QString& runtimeFolder)
    : m_patientFile(patientFile), m_runtimeFolder(runtimeFolder)
{
}

PatientFileLock::~PatientFileLock()
{
    if (m_descriptor < 0)
        return;
    if (isStillAt(m_descriptor, m_lockFile))
        ::unlink(encoded(m_lockFile).constData());
    ::close(m_descriptor);
}

QString PatientFileLock::lockFilePath(const QString& patientFile)
{
    return patientFile + QStringLiteral(".lock");
}

QString PatientFileLock::runtimeLockFilePath(const QString& patientFile,
                                             const QString& runtimeFolder)
{
    if (!isPrivateFolder(runtimeFolder))
        return QString();
    const QByteArray key = QFileInfo(patientFile).absoluteFilePath().toUtf8();
    return QDir(runtimeFolder)
        .filePath(
            QStringLiteral("tromblo-%1.lock")
                .arg(QString::fromLatin1(
                    QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16))));
}

PatientFileLock::Outcome PatientFileLock::tryLock()
{
    return lock(false);
}

PatientFileLock::Outcome PatientFileLock::takeOverFromOtherHost()
{
    return lock(true);
}

PatientFileLock::Outcome PatientFileLock::lock(bool takeOverOtherHost)
{
    if (m_descriptor >= 0)
        return Outcome::Taken;
    m_lockFile = lockFilePath(m_patientFile);
    Attempt attempt = take(m_lockFile, takeOverOtherHost);
    if (attempt == Attempt::NoLockHere) {
        m_lockFile = runtimeLockFilePath(m_patientFile, m_runtimeFolder);
        attempt = m_lockFile.isEmpty() ? Attempt::NoLockHere : take(m_lockFile, takeOverOtherHost);
    }
    if (attempt == Attempt::Held)
        return Outcome::HeldByARunningCopy;
    if (attempt == Attempt::OtherHost)
        return Outcome::LeftOnAnotherHost;
    // Better a program without a lock than a patient without advice.
    if (attempt == Attempt::NoLockHere)
        m_lockFile.clear();
    return Outcome::Taken;
}

PatientFileLock::Attempt PatientFileLock::take(const QString& path, bool takeOverOtherHost)
{
    // Each round ends with a lock taken or judged, unless another copy
    // changed the file in between; a few rounds settle any race.
    for (int round = 0; round < 8; ++round) {
        Attempt attempt = create(path);
        if (attempt == Attempt::Exists)
            attempt = judgeExisting(path, takeOverOtherHost);
        if (attempt != Attempt::Removed)
            return attempt;
    }
    return Attempt::Held;
}

PatientFileLock::Attempt PatientFileLock::create(const QString& path)
{
    int descriptor;
    do
        descriptor = ::open(encoded(path).constData(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return errno == EEXIST ? Attempt::Exists : Attempt::NoLockHere;
    // Another copy judging the file holds it for an instant: wait for it. A
    // file system without file locks leaves the process number to tell.
    lockExclusively(descriptor, true);
    if (!isStillAt(descriptor, path)) {
        ::close(descriptor);
        return Attempt::Removed;
    }
    if (!writeWhole(descriptor, lockContents())) {
        ::unlink(encoded(path).constData());
        ::close(descriptor);
        return Attempt::NoLockHere;
    }
    m_descriptor = descriptor;
    return Attempt::Taken;
}

PatientFileLock::Attempt PatientFileLock::judgeExisting(const QString& path, bool takeOverOtherHost)
{
    struct stat entry;
    if (::lstat(encoded(path).constData(), &entry) != 0)
        return errno == ENOENT ? Attempt::Removed : Attempt::NoLockHere;
    // Every copy of the program makes its lock as a file of the user's own:
    // anything else there was put by someone else, and is no lock.
    if (!S_ISREG(entry.st_mode) || entry.st_uid != ::geteuid())
        return removed(path) ? Attempt::Removed : Attempt::NoLockHere;

    int descriptor;
    do
        descriptor =
            ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        if (errno == EACCES)
            return removed(path) ? Attempt::Removed : Attempt::NoLockHere;
        // Gone or replaced since: look again.
        return Attempt::Removed;
    }
    // A running copy holds its lock file locked; a file system without such
    // locks leaves the process number to tell.
    if (!lockExclusively(descriptor, false) && errno == EWOULDBLOCK) {
        ::close(descriptor);
        return Attempt::Held;
    }
    if (!isStillAt(descriptor, path)) {
        ::close(descriptor);
        return Attempt::Removed;
    }
    const QByteArray contents = readSome(descriptor);
    if (const std::optional<Owner> owner = ownerOf(contents)) {
        if (!owner->host.isEmpty() && owner->host != QSysInfo::machineHostName()) {
            struct stat opened;
            ::fstat(descriptor, &opened);
            const bool agreed = takeOverOtherHost && contents == m_otherHostLock &&
                                opened.st_dev == m_otherHostDevice &&
                                opened.st_ino == m_otherHostInode;
            if (!agreed) {
                m_otherHost = owner->host;
                m_otherHostLock = contents;
                m_otherHostDevice = opened.st_dev;
                m_otherHostInode = opened.st_ino;
                ::close(descriptor);
                return Attempt::OtherHost;
            }
        } else if (isRunningHere(*owner)) {
            ::close(descriptor);
            return Attempt::Held;
        }
    }
    // Stale: empty, damaged, its process gone, or given up by the patient.
    const bool gone = removed(path);
    ::close(descriptor);
    return gone ? Attempt::Removed : Attempt::NoLockHere;
}
