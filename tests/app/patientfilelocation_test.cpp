#include "patientfilelocation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Folder
{
    const char* name;
    bool folderWritable;
    bool fileThere;
    bool fileWritable;
    bool keptBesideTheProgram;
};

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
    EXPECT_EQ(PatientFileLocation(QStringLiteral("/nowhere/bin/tromblo"), QStringLiteral("/data")),
              QStringLiteral("/data/tromblo.ini"));
    QTemporaryDir programFolder;
    EXPECT_EQ(PatientFileLocation(programFolder.filePath(QStringLiteral("Tromblo.exe")),
                                  QStringLiteral("/data")),
              programFolder.filePath(QStringLiteral("Tromblo.ini")));
}

} // namespace
