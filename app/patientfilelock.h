#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Keeps a second copy of the program off a patient file that a running copy
// has open: each copy stores its own state at its close, so the later close
// would drop the results given in the other.
//
// The lock is a file beside the patient file, readable and writable by its
// owner only, holding the lines "<process id>\n<program name>\n<host name>\n"
// and locked (flock) for as long as the copy runs. A lock that no running copy
// of this machine can be shown to hold is taken over: one that is empty (a
// power cut between its making and its writing), unreadable, damaged, or that
// names a process of this machine that is gone. One that names another host
// (a shared drive) is left to the patient to take over. Whatever else stands
// at the lock's name (a link, a file of another account) is no lock of the
// program's: it is removed, or where it cannot be, the lock goes to the
// user's runtime folder (XDG_RUNTIME_DIR), which no other account can enter.
// A folder that takes no lock file sends the lock there too; without a
// runtime folder the program runs without a lock rather than not at all.
class PatientFileLock
{
public:
    // The runtime folder is the user's XDG_RUNTIME_DIR, or empty when there is none.
    PatientFileLock(const QString& patientFile, const QString& runtimeFolder);
    ~PatientFileLock();
    PatientFileLock(const PatientFileLock&) = delete;
    PatientFileLock& operator=(const PatientFileLock&) = delete;

    enum class Outcome
    {
        Taken,
        HeldByARunningCopy,
        LeftOnAnotherHost
    };

    // Takes the lock unless a copy that runs holds it, or it was left by a
    // copy on another host: lockFile() and otherHost() then say which.
    Outcome tryLock();
    // Takes over the lock that tryLock found left on another host, once the
    // patient agreed, unless it changed since.
    Outcome takeOverFromOtherHost();

    // The lock file in question: the one held, or the one that keeps this copy off.
    const QString& lockFile() const { return m_lockFile; }
    const QString& otherHost() const { return m_otherHost; }

    static QString lockFilePath(const QString& patientFile);
    // The place of the lock in the runtime folder, one per patient file.
    static QString runtimeLockFilePath(const QString& patientFile, const QString& runtimeFolder);

private:
    enum class Attempt
    {
        Taken,
        Held,
        OtherHost,
        NoLockHere,
        // Steps of one round: a file stands at the name; a stale one was removed.
        Exists,
        Removed
    };
    Outcome lock(bool takeOverOtherHost);
    Attempt take(const QString& path, bool takeOverOtherHost);
    Attempt create(const QString& path);
    Attempt judgeExisting(const QString& path, bool takeOverOtherHost);

    QString m_patientFile;
    QString m_runtimeFolder;
    QString m_lockFile;
    QString m_otherHost;
    int m_descriptor = -1;
    // The lock found left on another host, so that only that one is taken over.
    QByteArray m_otherHostLock;
    dev_t m_otherHostDevice = 0;
    ino_t m_otherHostInode = 0;
};
