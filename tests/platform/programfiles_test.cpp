#include "programfiles.h"
#include "test_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Placement
{
    const char* name;
    bool besideProgram;
    bool inDataFolder;
    // Relative to the temporary root and without a trailing slash, because the test appends
    // "/Tromblo.chm".
    const char* expectedFolder;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Placement.
void PrintTo(const Placement& placement, std::ostream* out)
{
    *out << placement.name;
}

// An installed tree: the program in bin/, its files in share/tromblo/.
class ProgramFilePathTest : public ::testing::TestWithParam<Placement>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("bin")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("share/tromblo")));
    }

    void put(const QString& relativePath)
    {
        // Opening for writing creates the empty file, but not its folder, which SetUp must have
        // made.
        QFile file(root.filePath(relativePath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir root;
};

TEST_P(ProgramFilePathTest, LooksBesideTheProgramThenInTheDataFolder)
{
    const Placement& placement = GetParam();
    if (placement.besideProgram)
        put(QStringLiteral("bin/Tromblo.chm"));
    if (placement.inDataFolder)
        put(QStringLiteral("share/tromblo/Tromblo.chm"));

    // With neither file present the path in bin is still expected, so a returned path does not
    // prove that the file exists.
    EXPECT_EQ(
        ProgramFilePath(QStringLiteral("Tromblo.chm"), root.filePath(QStringLiteral("bin"))),
        root.filePath(QLatin1String(placement.expectedFolder) + QStringLiteral("/Tromblo.chm")));
}

INSTANTIATE_TEST_SUITE_P(Placements, ProgramFilePathTest,
                         ::testing::Values(Placement{"BesideOnly", true, false, "bin"},
                                           Placement{"InstalledOnly", false, true, "share/tromblo"},
                                           Placement{"Both", true, true, "bin"},
                                           Placement{"Neither", false, false, "bin"}),
                         ByCaseName());

} // namespace
