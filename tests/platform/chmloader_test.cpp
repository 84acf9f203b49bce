#include "chmarchive.h"
#include "chmloader.h"
#include "test_names.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <mutex>

namespace {

const QString HelpFile = QStringLiteral(TROMBLO_HELP_FILE);

// Every fork() of this process, counted in the process before the fork.
std::atomic<int> forks{0};

int forksSoFar()
{
    static std::once_flag registered;
    std::call_once(registered, [] { ::pthread_atfork([] { ++forks; }, nullptr, nullptr); });
    return forks.load();
}

// Reads `path` and waits until the loader says it is done.
bool load(ChmLoader& loader, const QString& path)
{
    QSignalSpy finished(&loader, &ChmLoader::finished);
    loader.start(path);
    return finished.wait(10000) && finished.count() == 1 && !loader.isRunning();
}

// A child forked from this process, whose other threads may hold any lock at
// that moment (the allocator's, chmlib's), may hang on it before it reads a
// byte; a program started afresh holds none.
TEST(ChmLoaderTest, ReadsTheHelpFileWithoutForkingThisProcess)
{
    const int before = forksSoFar();
    ChmLoader loader;

    ASSERT_TRUE(load(loader, HelpFile));

    ASSERT_TRUE(loader.objects().has_value());
    EXPECT_EQ(ChmArchive(*loader.objects()).title(), QStringLiteral("Aide de Tromblo"));
    EXPECT_EQ(forksSoFar(), before);
}

TEST(ChmLoaderTest, ReadsAgainAfterAFileItCouldNotRead)
{
    QTemporaryDir folder;
    const QString damaged = folder.filePath(QStringLiteral("Tromblo.chm"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DAMAGED_HELP_FILE), damaged));
    ChmLoader loader;

    ASSERT_TRUE(load(loader, damaged));
    EXPECT_FALSE(loader.objects().has_value());
    ASSERT_TRUE(load(loader, HelpFile));
    EXPECT_TRUE(loader.objects().has_value());
}

// The reader on its own, as the loader starts it: a file it cannot read ends
// it in failure, and it writes nothing that could pass for objects.
struct ReaderRun
{
    const char* name;
    QStringList arguments;
    int exitCode;
};

class ReaderProgram : public ::testing::TestWithParam<ReaderRun>
{
};

TEST_P(ReaderProgram, EndsInFailureWithoutWritingAnything)
{
    QProcess reader;
    reader.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tromblo-chm-reader"),
                 GetParam().arguments);
    ASSERT_TRUE(reader.waitForFinished(10000));

    EXPECT_EQ(reader.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(reader.exitCode(), GetParam().exitCode);
    EXPECT_TRUE(reader.readAllStandardOutput().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ReaderProgram,
    ::testing::Values(ReaderRun{"NoFile", {}, 2}, ReaderRun{"TwoFiles", {HelpFile, HelpFile}, 2},
                      ReaderRun{"MissingFile", {QStringLiteral("/nonexistent/Tromblo.chm")}, 1},
                      ReaderRun{"Folder", {QStringLiteral("/")}, 1},
                      ReaderRun{"DamagedFile", {QStringLiteral(DAMAGED_HELP_FILE)}, 1}),
    ByCaseName());

} // namespace
