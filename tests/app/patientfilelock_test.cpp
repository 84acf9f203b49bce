/*
 * Checks that a patient file can be held by one PatientFileLock at a time, both in a folder that
 * takes the lock file and in one that refuses it. Each test makes its own QTemporaryDir and sets
 * two locks on the same path against each other.
 */
#include "patientfilelock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(PatientFileLock, ASecondCopyIsKeptOffThePatientFileUntilTheFirstLetsGo)
{
    QTemporaryDir folder;
    const QString patientFile = folder.filePath(QStringLiteral("tromblo.ini"));
    auto first = std::make_unique<PatientFileLock>(patientFile);
    ASSERT_TRUE(first->tryLock());
    EXPECT_TRUE(QFile::exists(PatientFileLock::LockFilePath(patientFile)));

    PatientFileLock second(patientFile);
    EXPECT_FALSE(second.tryLock());
    PatientFileLock otherPatient(folder.filePath(QStringLiteral("autre.ini")));
    EXPECT_TRUE(otherPatient.tryLock());

    // Destroying the holder is what frees the file; the same second object, refused above, may
    // simply try again.
    first.reset();
    EXPECT_TRUE(second.tryLock());
}

// Root ignores file modes: this runs as a user.
TEST(PatientFileLockAsUser, AFolderThatTakesNoLockFileStillKeepsASecondCopyOff)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores file modes; scripts/run-as-user.sh runs this as a user";
    QTemporaryDir folder;
    const QString patientFile = folder.filePath(QStringLiteral("tromblo.ini"));
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0555), 0);
    PatientFileLock first(patientFile);
    PatientFileLock second(patientFile);
    EXPECT_TRUE(first.tryLock()) << "the program still starts";
    EXPECT_FALSE(second.tryLock());
    EXPECT_FALSE(QFile::exists(PatientFileLock::LockFilePath(patientFile)));
    // Write permission comes back so that QTemporaryDir can delete whatever the folder holds.
    chmod(QFile::encodeName(folder.path()).constData(), 0755);
}

} // namespace
