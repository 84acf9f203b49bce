#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Keeps a second copy of the program off a patient file that a running copy
// has open: each copy stores its own state at its close, so the later close
// would drop the results given in the other. The lock is a file beside the
// patient file; the lock of a copy that died is taken over.
class PatientFileLock
{
public:
    explicit PatientFileLock(const QString& patientFile);
    ~PatientFileLock();
    PatientFileLock(const PatientFileLock&) = delete;
    PatientFileLock& operator=(const PatientFileLock&) = delete;

    // False when another running copy holds the patient file. A folder that
    // can take no lock file does not stop the program: the lock then lies in
    // the temporary folder, or nowhere when that fails too.
    bool tryLock();

    static QString LockFilePath(const QString& patientFile);

private:
    QString m_patientFile;
    std::unique_ptr<QLockFile> m_lock;
};
