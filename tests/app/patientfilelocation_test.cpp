#include "patientfilelocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Folder
{
    // Also becomes part of the test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    bool folderWritable;
    bool fileThere;
    bool fileWritable;
    // Expected answer. An existing file decides by its own mode, and the folder's mode counts when
    // there is no file yet.
    bool keptBesideTheProgram;
};

// GoogleTest finds this by its name and signature; without it, a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const Folder& folder, std::ostream* out)
{
    *out << folder.name;
}

// Modes decide here, and root ignores them: these run as an ordinary user.
class PatientFileLocationAsUser : public ::testing::TestWithParam<Folder>
{
protected:
    void SetUp() override
    {
        if (geteuid() == 0)
            GTEST_SKIP() << "root ignores file modes; scripts/run-as-user.sh runs this as a user";
    }
    // Runs before the members are destroyed. In a folder left at 0500, QTemporaryDir could not
    // delete the file inside.
    void TearDown() override
    {
        // Let the temporary folder be removed.
        ::chmod(QFile::encodeName(programFolder.path()).constData(), 0700);
    }

    QTemporaryDir programFolder;
    QTemporaryDir dataFolder;
};

TEST_P(PatientFileLocationAsUser, KeepsTheFileBesideTheProgramWhenItsFolderCanHoldIt)
{
    const Folder& folder = GetParam();
    ASSERT_TRUE(programFolder.isValid() && dataFolder.isValid());
    const QString besideProgram = programFolder.filePath(QStringLiteral("tromblo.ini"));
    if (folder.fileThere) {
        QFile file(besideProgram);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(besideProgram).constData(),
                          folder.fileWritable ? 0600 : 0400),
                  0);
    }
    // Must come after the file is created, since a 0500 folder refuses new files. It keeps the
    // read and search bits, so a file already inside can still be opened for writing.
    ASSERT_EQ(::chmod(QFile::encodeName(programFolder.path()).constData(),
                      folder.folderWritable ? 0700 : 0500),
              0);

    const QString chosen =
        PatientFileLocation(programFolder.filePath(QStringLiteral("tromblo")), dataFolder.path());

    EXPECT_EQ(chosen, folder.keptBesideTheProgram
                          ? besideProgram
                          : dataFolder.filePath(QStringLiteral("tromblo.ini")));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, PatientFileLocationAsUser,
    ::testing::Values(Folder{"PortableCopyFirstRun", true, false, false, true},
                      Folder{"PortableCopyWithItsFile", true, true, true, true},
                      Folder{"ReadOnlyFolderWithAWritableFile", false, true, true, true},
                      Folder{"InstalledProgram", false, false, false, false},
                      Folder{"ReadOnlyFileInAReadOnlyFolder", false, true, false, false},
                      Folder{"ReadOnlyFileInAWritableFolder", true, true, false, true}),
    [](const ::testing::TestParamInfo<Folder>& info) { return std::string(info.param.name); });

TEST(PatientFileLocation, IsNamedAfterTheProgram)
{
    // /nowhere/bin is not expected to exist, so the data folder is chosen. The paths are just
    // compared, and nothing needs to be created under /data.
    EXPECT_EQ(PatientFileLocation(QStringLiteral("/nowhere/bin/tromblo"), QStringLiteral("/data")),
              QStringLiteral("/data/tromblo.ini"));
    QTemporaryDir programFolder;
    // An .exe suffix is replaced, not followed, by .ini, and the capital T is kept.
    EXPECT_EQ(PatientFileLocation(programFolder.filePath(QStringLiteral("Tromblo.exe")),
                                  QStringLiteral("/data")),
              programFolder.filePath(QStringLiteral("Tromblo.ini")));
}

// Root owns the system folders and could write there: the place decides.
TEST(PatientFileLocation, AProgramInASystemFolderKeepsItsFileInTheUsersDataFolder)
{
    for (const char* program : {"/usr/bin/tromblo", "/usr/local/bin/tromblo",
                                "/opt/tromblo/tromblo", "/usr/lib/tromblo/bin/tromblo"})
        EXPECT_EQ(PatientFileLocation(QString::fromLatin1(program), QStringLiteral("/data")),
                  QStringLiteral("/data/tromblo.ini"))
            << program;
}

TEST(PatientFileLocationAsUser, AProgramInAFolderOfAnotherAccountKeepsItsFileInTheUsersDataFolder)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root owns the shared folder; scripts/run-as-user.sh runs this as a user";
    // The shared temporary folder: anyone may write there, root owns it.
    const QString shared = QStringLiteral("/tmp");
    struct stat status;
    ASSERT_EQ(::stat("/tmp", &status), 0);
    ASSERT_NE(status.st_uid, geteuid());
    ASSERT_EQ(::access("/tmp", W_OK), 0);
    EXPECT_EQ(PatientFileLocation(shared + QStringLiteral("/tromblo"), QStringLiteral("/data")),
              QStringLiteral("/data/tromblo.ini"));
}

struct HistoryPlace
{
    const char* name;
    bool folderWritable;
    enum
    {
        None,
        Beside,
        BesideReadOnly,
        InUserData
    } historyThere;
    bool besideThePatientFile;
};

void PrintTo(const HistoryPlace& place, std::ostream* out)
{
    *out << place.name;
}

class PatientCompanionLocationAsUser : public ::testing::TestWithParam<HistoryPlace>
{
protected:
    void SetUp() override
    {
        if (geteuid() == 0)
            GTEST_SKIP() << "root ignores file modes; scripts/run-as-user.sh runs this as a user";
    }
    void TearDown() override { ::chmod(QFile::encodeName(patientFolder.path()).constData(), 0700); }

    QTemporaryDir patientFolder;
    QTemporaryDir dataFolder;
};

TEST_P(PatientCompanionLocationAsUser, GoesWhereItCanBeWritten)
{
    const HistoryPlace& place = GetParam();
    ASSERT_TRUE(patientFolder.isValid() && dataFolder.isValid());
    const QString patientFile = patientFolder.filePath(QStringLiteral("tromblo.ini"));
    const QString name = QStringLiteral("tromblo-historique.csv");
    const QString beside = patientFolder.filePath(name);
    const QString inUserData = dataFolder.filePath(QStringLiteral("dossiers") +
                                                   patientFolder.path() + QLatin1Char('/') + name);
    const auto make = [](const QString& path, mode_t mode) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    };
    if (place.historyThere == HistoryPlace::Beside)
        make(beside, 0600);
    if (place.historyThere == HistoryPlace::BesideReadOnly)
        make(beside, 0400);
    if (place.historyThere == HistoryPlace::InUserData)
        make(inUserData, 0600);
    ASSERT_EQ(::chmod(QFile::encodeName(patientFolder.path()).constData(),
                      place.folderWritable ? 0700 : 0500),
              0);

    EXPECT_EQ(PatientCompanionLocation(patientFile, name, dataFolder.path()),
              place.besideThePatientFile ? beside : inUserData);
}

INSTANTIATE_TEST_SUITE_P(
    Places, PatientCompanionLocationAsUser,
    ::testing::Values(
        HistoryPlace{"FirstResultInAWritableFolder", true, HistoryPlace::None, true},
        HistoryPlace{"FirstResultInAReadOnlyFolder", false, HistoryPlace::None, false},
        HistoryPlace{"WritableHistoryInAReadOnlyFolder", false, HistoryPlace::Beside, true},
        HistoryPlace{"ReadOnlyHistory", true, HistoryPlace::BesideReadOnly, false},
        HistoryPlace{"HistoryKeptInTheDataFolderStaysThere", true, HistoryPlace::InUserData,
                     false}),
    [](const ::testing::TestParamInfo<HistoryPlace>& info) {
        return std::string(info.param.name);
    });

TEST(PatientCompanionLocation, APatientFileInTheDataFolderHasItsHistoryBesideIt)
{
    QTemporaryDir dataFolder;
    ASSERT_TRUE(dataFolder.isValid());
    EXPECT_EQ(PatientCompanionLocation(dataFolder.filePath(QStringLiteral("tromblo.ini")),
                                       QStringLiteral("tromblo-historique.csv"), dataFolder.path()),
              dataFolder.filePath(QStringLiteral("tromblo-historique.csv")));
}

} // namespace
