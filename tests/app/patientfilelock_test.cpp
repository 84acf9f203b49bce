#include "patientfilelock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Outcome = PatientFileLock::Outcome;

class PatientFileLockTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid() && runtime.isValid()); }

    QString patientFile() const { return folder.filePath(QStringLiteral("tromblo.ini")); }
    QString lockFile() const { return PatientFileLock::lockFilePath(patientFile()); }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The lock a copy of this program leaves, naming that process and host.
    QByteArray lockOf(qint64 processId, const QString& host) const
    {
        const QString program =
            QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
        return QByteArray::number(processId) + '\n' + program.toUtf8() + '\n' + host.toUtf8() +
               '\n';
    }

    // A process number that no process has any more.
    static qint64 endedProcess()
    {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }

    QTemporaryDir folder;
    QTemporaryDir runtime;
};

TEST_F(PatientFileLockTest, ASecondCopyIsKeptOffThePatientFileUntilTheFirstLetsGo)
{
    auto first = std::make_unique<PatientFileLock>(patientFile(), runtime.path());
    ASSERT_EQ(first->tryLock(), Outcome::Taken);
    EXPECT_EQ(first->lockFile(), lockFile());
    EXPECT_TRUE(QFile::exists(lockFile()));

    PatientFileLock second(patientFile(), runtime.path());
    EXPECT_EQ(second.tryLock(), Outcome::HeldByARunningCopy);
    EXPECT_EQ(second.lockFile(), lockFile()) << "the message names the file";
    PatientFileLock otherPatient(folder.filePath(QStringLiteral("autre.ini")), runtime.path());
    EXPECT_EQ(otherPatient.tryLock(), Outcome::Taken);

    first.reset();
    EXPECT_FALSE(QFile::exists(lockFile())) << "a copy that ends removes its lock";
    EXPECT_EQ(second.tryLock(), Outcome::Taken);
}

TEST_F(PatientFileLockTest, TheLockNamesItsProcessAndHostAndIsTheUsersAlone)
{
    PatientFileLock lock(patientFile(), runtime.path());
    ASSERT_EQ(lock.tryLock(), Outcome::Taken);
    EXPECT_EQ(read(lockFile()), lockOf(::getpid(), QSysInfo::machineHostName()));
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(lockFile()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

struct StaleLock
{
    const char* name;
    enum
    {
        Empty,
        Damaged,
        EndedProcess,
        AnotherProgram
    } kind;
};

class StaleLockTest : public PatientFileLockTest, public ::testing::WithParamInterface<StaleLock>
{
};

TEST_P(StaleLockTest, IsTakenOver)
{
    switch (GetParam().kind) {
    case StaleLock::Empty:
        write(lockFile(), QByteArray());
        break;
    case StaleLock::Damaged:
        write(lockFile(), QByteArray("\x01\xff garbage"));
        break;
    case StaleLock::EndedProcess:
        write(lockFile(), lockOf(endedProcess(), QSysInfo::machineHostName()));
        break;
    case StaleLock::AnotherProgram:
        // The process number taken again, after a restart, by another program.
        write(lockFile(), "1\ntromblo-not-this\n" + QSysInfo::machineHostName().toUtf8() + '\n');
        break;
    }
    PatientFileLock lock(patientFile(), runtime.path());
    EXPECT_EQ(lock.tryLock(), Outcome::Taken);
    EXPECT_EQ(lock.lockFile(), lockFile());
    EXPECT_EQ(read(lockFile()), lockOf(::getpid(), QSysInfo::machineHostName()));
}

INSTANTIATE_TEST_SUITE_P(Locks, StaleLockTest,
                         ::testing::Values(StaleLock{"LeftEmptyByAPowerCut", StaleLock::Empty},
                                           StaleLock{"Damaged", StaleLock::Damaged},
                                           StaleLock{"OfAnEndedProcess", StaleLock::EndedProcess},
                                           StaleLock{"OfAProcessNumberTakenByAnotherProgram",
                                                     StaleLock::AnotherProgram}),
                         [](const ::testing::TestParamInfo<StaleLock>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PatientFileLockTest, ALockLeftOnAnotherHostIsTakenOverOnlyWhenThePatientAgrees)
{
    const QByteArray otherHost = lockOf(::getpid(), QStringLiteral("pc-du-salon"));
    write(lockFile(), otherHost);
    PatientFileLock lock(patientFile(), runtime.path());
    ASSERT_EQ(lock.tryLock(), Outcome::LeftOnAnotherHost);
    EXPECT_EQ(lock.otherHost(), QStringLiteral("pc-du-salon"));
    EXPECT_EQ(lock.lockFile(), lockFile());
    EXPECT_EQ(read(lockFile()), otherHost) << "nothing is taken before the patient agrees";

    EXPECT_EQ(lock.takeOverFromOtherHost(), Outcome::Taken);
    EXPECT_EQ(read(lockFile()), lockOf(::getpid(), QSysInfo::machineHostName()));
}

TEST_F(PatientFileLockTest, ALockLeftOnAnotherHostThatChangedSinceTheQuestionIsAskedAgain)
{
    write(lockFile(), lockOf(1234, QStringLiteral("pc-du-salon")));
    PatientFileLock lock(patientFile(), runtime.path());
    ASSERT_EQ(lock.tryLock(), Outcome::LeftOnAnotherHost);
    // The other computer came back and made a lock of its own.
    ASSERT_TRUE(QFile::remove(lockFile()));
    write(lockFile(), lockOf(5678, QStringLiteral("portable")));

    EXPECT_EQ(lock.takeOverFromOtherHost(), Outcome::LeftOnAnotherHost);
    EXPECT_EQ(lock.otherHost(), QStringLiteral("portable"));
    EXPECT_EQ(read(lockFile()), lockOf(5678, QStringLiteral("portable")));
}

TEST_F(PatientFileLockTest, ALinkAtTheLockNameIsNeitherFollowedNorALock)
{
    const QString elsewhere = runtime.filePath(QStringLiteral("someone-elses-file"));
    write(elsewhere, "kept\n");
    ASSERT_TRUE(QFile::link(elsewhere, lockFile()));
    PatientFileLock lock(patientFile(), runtime.path());
    EXPECT_EQ(lock.tryLock(), Outcome::Taken);
    EXPECT_EQ(read(elsewhere), QByteArray("kept\n"));
    EXPECT_FALSE(QFileInfo(lockFile()).isSymLink());
    EXPECT_EQ(read(lockFile()), lockOf(::getpid(), QSysInfo::machineHostName()));
}

// Root ignores file modes: these run as a user.
class PatientFileLockAsUser : public PatientFileLockTest
{
protected:
    void SetUp() override
    {
        if (::geteuid() == 0)
            GTEST_SKIP() << "root ignores file modes; scripts/run-as-user.sh runs this as a user";
        PatientFileLockTest::SetUp();
    }
    void TearDown() override { ::chmod(QFile::encodeName(folder.path()).constData(), 0700); }
};

TEST_F(PatientFileLockAsUser, AnUnreadableLockIsTakenOver)
{
    write(lockFile(), lockOf(::getpid(), QSysInfo::machineHostName()));
    ASSERT_EQ(::chmod(QFile::encodeName(lockFile()).constData(), 0), 0);
    PatientFileLock lock(patientFile(), runtime.path());
    EXPECT_EQ(lock.tryLock(), Outcome::Taken);
    EXPECT_EQ(read(lockFile()), lockOf(::getpid(), QSysInfo::machineHostName()));
}

TEST_F(PatientFileLockAsUser, AFolderThatTakesNoLockFileSendsTheLockToTheRuntimeFolder)
{
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0555), 0);
    PatientFileLock first(patientFile(), runtime.path());
    PatientFileLock second(patientFile(), runtime.path());
    EXPECT_EQ(first.tryLock(), Outcome::Taken) << "the program still starts";
    EXPECT_EQ(second.tryLock(), Outcome::HeldByARunningCopy);
    EXPECT_FALSE(QFile::exists(lockFile()));
    const QString inRuntime = PatientFileLock::runtimeLockFilePath(patientFile(), runtime.path());
    EXPECT_EQ(QFileInfo(inRuntime).absolutePath(), runtime.path());
    EXPECT_EQ(first.lockFile(), inRuntime);
    EXPECT_TRUE(QFile::exists(inRuntime));
}

TEST_F(PatientFileLockAsUser, WithoutAPrivateRuntimeFolderTheProgramRunsWithoutALock)
{
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0555), 0);
    // A runtime folder others may enter is no place for a lock, and nor is
    // the shared temporary folder, where any account can take a name first.
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0777), 0);
    for (const QString& runtimeFolder : {QString(), runtime.path(), QDir::tempPath()}) {
        PatientFileLock lock(patientFile(), runtimeFolder);
        EXPECT_EQ(lock.tryLock(), Outcome::Taken);
        EXPECT_TRUE(lock.lockFile().isEmpty()) << lock.lockFile().toStdString();
    }
    EXPECT_TRUE(QDir(runtime.path()).isEmpty());
}

} // namespace
