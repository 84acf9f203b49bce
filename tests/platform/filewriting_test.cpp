#include "filewriting.h"

#include "child_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

mode_t modeOf(const QString& path)
{
    struct stat status
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

class Umask
{
public:
    explicit Umask(mode_t mask) : m_previous(::umask(mask)) {}
    ~Umask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

struct Replacer
{
    const char* name;
    std::function<bool(const QString&, const QByteArray&)> replace;
};

const Replacer replacers[] = {{"contents", ReplaceFileContents},
                              {"through a new file", ReplaceFileThroughNewFile}};

class FileWriting : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

TEST_F(FileWriting, ANewFileIsReadableAndWritableByItsOwnerAloneWhateverTheUmask)
{
    for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(077), mode_t(0277)}) {
        const Umask umask(mask);
        for (const Replacer& replacer : replacers) {
            const QString fileName = path("new.ini");
            QFile::remove(fileName);
            ASSERT_TRUE(replacer.replace(fileName, "[A]\r\nk=v\r\n")) << replacer.name;
            EXPECT_EQ(modeOf(fileName), mode_t(0600)) << replacer.name << " umask " << mask;
            EXPECT_EQ(readAll(fileName), QByteArray("[A]\r\nk=v\r\n"));
        }
    }
}

TEST_F(FileWriting, AFileThatIsThereKeepsItsMode)
{
    const Umask umask(077);
    for (const Replacer& replacer : replacers) {
        for (const mode_t mode : {mode_t(0640), mode_t(0666), mode_t(0444)}) {
            const QString fileName = path("old.ini");
            writeAll(fileName, "old");
            ASSERT_EQ(::chmod(QFile::encodeName(fileName).constData(), mode), 0);
            ASSERT_TRUE(replacer.replace(fileName, "new")) << replacer.name;
            EXPECT_EQ(modeOf(fileName), mode) << replacer.name;
            EXPECT_EQ(readAll(fileName), QByteArray("new"));
        }
    }
}

TEST_F(FileWriting, ALinkTheUserMadeIsFollowedAndStays)
{
    const QString target = path("elsewhere.ini");
    writeAll(target, "old");
    ASSERT_TRUE(QFile::link(target, path("t.ini")));
    ASSERT_TRUE(ReplaceFileContents(path("t.ini"), "new"));
    EXPECT_EQ(readAll(target), QByteArray("new"));
    EXPECT_TRUE(QFileInfo(path("t.ini")).isSymLink());
}

TEST_F(FileWriting, LeftoversOfCutShortSavesAreRemovedButNotASaveStillWritingNorAnotherFile)
{
    const QString fileName = path("t.ini");
    writeAll(fileName, "old");
    writeAll(path("t.ini.abcdefghijkl.tmp"), "left by a kill");
    writeAll(path("t.ini.mnopqrstuvwx.tmp"), "a save still writing");
    writeAll(path("t.ini.tmp"), "not a name of the saves");
    writeAll(path("t.ini.notes.tmp"), "nor this one");
    const int writing =
        ::open(QFile::encodeName(path("t.ini.mnopqrstuvwx.tmp")).constData(), O_RDONLY);
    ASSERT_GE(writing, 0);
    ASSERT_EQ(::flock(writing, LOCK_EX), 0);

    RemoveLeftoverReplacements(fileName);
    ::close(writing);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"t.ini", "t.ini.mnopqrstuvwx.tmp", "t.ini.notes.tmp", "t.ini.tmp"}));
    EXPECT_TRUE(IsReplacementFileName(fileName, QStringLiteral("t.ini.mnopqrstuvwx.tmp")));
    EXPECT_FALSE(IsReplacementFileName(fileName, QStringLiteral("u.ini.mnopqrstuvwx.tmp")));
}

TEST_F(FileWriting, OnlyTheNamesOfTheSavesReplacementsAreTakenForThem)
{
    // The saves name their new file after the file, twelve lower-case letters
    // or digits, and ".tmp".
    const QString fileName = path("t+.ini");
    const struct
    {
        const char* name;
        bool replacement;
    } cases[] = {
        {"t+.ini.abcdefghij12.tmp", true},  {"t+.ini.0123456789az.tmp", true},
        {"t+.ini.abcdefghijk.tmp", false},  {"t+.ini.abcdefghijklm.tmp", false},
        {"t+.ini.ABCDEFGHIJKL.tmp", false}, {"t+.ini.abcdefghij-_.tmp", false},
        {"t+.ini.abcdefghijkl.TMP", false}, {"t+.ini.abcdefghijkl.tmp\n", false},
        {"tt.ini.abcdefghijkl.tmp", false}, {"xt+.ini.abcdefghijkl.tmp", false},
        {"t+.ini.abcdefghijkl", false},     {"t+.iniXabcdefghijklYtmp", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsReplacementFileName(fileName, QString::fromUtf8(c.name)), c.replacement)
            << c.name;
}

// A folder that every account writes, with the sticky bit, as /tmp: what
// another account put there, the user running the save (nobody) can neither
// change nor remove. These need root to put files of two accounts there.
class PlantedByAnotherAccount : public FileWriting
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "putting files of two accounts in a folder needs root";
        shared = path("shared");
        ASSERT_TRUE(QDir().mkdir(shared));
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    }
    QString in(const char* name) const { return shared + QLatin1Char('/') + QLatin1String(name); }
    static void own(const QString& file, uid_t user)
    {
        ASSERT_EQ(::lchown(QFile::encodeName(file).constData(), user, user), 0);
    }
    // The save, made by the user in a child process.
    static std::string asUser(const std::function<bool()>& save)
    {
        ChildLimits limits;
        limits.user = TestUserId();
        return RunInChild(save, limits);
    }
    QString shared;
};

TEST_F(PlantedByAnotherAccount, ALinkAtTheFilesNameIsNotFollowed)
{
    // The file the link points at is one of the user's own, which the save
    // must not fill with the patient's data.
    const QString victim = path("victim.txt");
    writeAll(victim, "the user's own text");
    own(victim, TestUserId());
    ASSERT_TRUE(QFile::link(victim, in("t.ini")));
    own(in("t.ini"), OtherAccountId());
    for (const Replacer& replacer : replacers) {
        EXPECT_EQ(asUser([&] { return replacer.replace(in("t.ini"), "[Patient]\r\n"); }), "false")
            << replacer.name;
        EXPECT_EQ(readAll(victim), QByteArray("the user's own text")) << replacer.name;
        EXPECT_TRUE(QFileInfo(in("t.ini")).isSymLink());
    }
}

TEST_F(PlantedByAnotherAccount, ATemporaryFileOfTheOldFixedNameStopsNoSave)
{
    writeAll(in("t.ini"), "old");
    own(in("t.ini"), TestUserId());
    writeAll(in("t.ini.tmp"), "planted");
    ASSERT_EQ(::chmod(QFile::encodeName(in("t.ini.tmp")).constData(), 0666), 0);
    own(in("t.ini.tmp"), OtherAccountId());
    for (const Replacer& replacer : replacers) {
        EXPECT_EQ(asUser([&] { return replacer.replace(in("t.ini"), "new"); }), "true")
            << replacer.name;
        EXPECT_EQ(readAll(in("t.ini")), QByteArray("new"));
        EXPECT_EQ(readAll(in("t.ini.tmp")), QByteArray("planted"));
    }
    EXPECT_EQ(QDir(shared).entryList(QDir::Files, QDir::Name), (QStringList{"t.ini", "t.ini.tmp"}));
}

TEST_F(PlantedByAnotherAccount, AFileThatLooksLikeALeftoverButIsAnotherAccountsStays)
{
    writeAll(in("t.ini"), "old");
    own(in("t.ini"), TestUserId());
    writeAll(in("t.ini.abcdefghijkl.tmp"), "planted");
    own(in("t.ini.abcdefghijkl.tmp"), OtherAccountId());
    EXPECT_EQ(asUser([&] { return ReplaceFileContents(in("t.ini"), "new"); }), "true");
    EXPECT_EQ(readAll(in("t.ini.abcdefghijkl.tmp")), QByteArray("planted"));
}

} // namespace
