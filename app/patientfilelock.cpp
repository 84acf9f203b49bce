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

// 0 when another copy holds it; 1 taken; -1 the lock file could not be made.
int take(std::unique_ptr<QLockFile>& lock, const QString& path)
{
    lock = std::make_unique<QLockFile>(path);
    // A lock is stale only when the copy that made it is gone, however long it ran.
    lock->setStaleLockTime(0);
    if (lock->tryLock())
        return 1;
    return lock->error() == QLockFile::LockFailedError ? 0 : -1;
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
    int taken = take(m_lock, LockFilePath(m_patientFile));
    if (taken < 0)
        taken = take(m_lock, fallbackLockPath(m_patientFile));
    if (taken < 0)
        m_lock.reset();
    return taken != 0;
}
