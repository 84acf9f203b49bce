#include "patientfilelock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace {

// Where the lock goes when the patient file's folder cannot take it: one name
// per patient file, the same for every copy of the program.
QString fallbackLockPath(const QString& patientFile)
{
    const QByteArray key = QFileInfo(patientFile).absoluteFilePath().toUtf8();
    return QDir::temp().filePath(
        QStringLiteral("tromblo-%1.lock")
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16))));
}

enum class Attempt
{
    Taken,
    HeldByAnotherCopy,
    NoLockFile
};

Attempt take(std::unique_ptr<QLockFile>& lock, const QString& path)
{
    lock = std::make_unique<QLockFile>(path);
    // A lock is stale only when the copy that made it is gone, however long it ran.
    lock->setStaleLockTime(0);
    if (lock->tryLock())
        return Attempt::Taken;
    return lock->error() == QLockFile::LockFailedError ? Attempt::HeldByAnotherCopy
                                                       : Attempt::NoLockFile;
}

} // namespace

PatientFileLock::PatientFileLock(const QString& patientFile) : m_patientFile(patientFile) {}

PatientFileLock::~PatientFileLock() = default;

QString PatientFileLock::LockFilePath(const QString& patientFile)
{
    return patientFile + QStringLiteral(".lock");
}

bool PatientFileLock::tryLock()
{
    Attempt attempt = take(m_lock, LockFilePath(m_patientFile));
    if (attempt == Attempt::NoLockFile)
        attempt = take(m_lock, fallbackLockPath(m_patientFile));
    if (attempt == Attempt::NoLockFile)
        m_lock.reset();
    return attempt != Attempt::HeldByAnotherCopy;
}
