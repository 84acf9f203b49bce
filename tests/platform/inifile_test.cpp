#include "errors.h"
#include "inifile.h"

#include "child_process.h"
#include "filewriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // The result of open is not checked: a missing file reads as empty bytes, which the kill test
    // relies on while no save has finished yet.
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A fatal assertion ends only this helper, not the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString fixture(const char* name)
{
    return QStringLiteral(TROMBLO_FIXTURES "/app/") + QLatin1String(name);
}

// GoogleTest builds a new fixture object for each test, so each starts with an empty folder,
// deleted again when the object is destroyed.
class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

TEST_F(IniFileTest, ReadsAWindowsFileWithItsAccentsAndCaseInsensitiveNames)
{
    TIniFile ini(fixture("Tromblo-windows.ini"));
    EXPECT_EQ(ini.ReadString("Traitement", "Indication", ""),
              QStringLiteral("Prothèse valvulaire mécanique"));
    // The names are asked for in another case than the Enregistrement and Nom used elsewhere. The
    // Œ also tells Windows-1252 from Latin-1, which has no such letter.
    EXPECT_EQ(ini.ReadString("ENREGISTREMENT", "nom", ""), QStringLiteral("Hélène Dupré-Œuvray"));
    EXPECT_EQ(ini.ReadString("INR3", "Posologie", ""), QStringLiteral("- 1/4 cp"));
    EXPECT_EQ(ini.ReadString("INR3", "Absent", "def"), QStringLiteral("def"));
    EXPECT_EQ(ini.ReadString("Absente", "Date", "def"), QStringLiteral("def"));
}

TEST_F(IniFileTest, ErasingThenWritingEverySectionGivesTheWindowsFileBackByteForByte)
{
    const QByteArray original = readAll(fixture("Tromblo-windows.ini"));
    writeAll(path("t.ini"), original);
    {
        TIniFile reader(path("t.ini"));
        TIniFile writer(path("t.ini"));
        const std::pair<const char*, std::vector<const char*>> layout[] = {
            {"Default", {"Settings"}},
            {"Traitement", {"Indication"}},
            {"Reference", {"Valeur"}},
            {"INR1", {"Date", "INR", "Posologie"}},
            {"INR2", {"Date", "INR", "Posologie"}},
            {"INR3", {"Date", "INR", "Posologie"}},
            {"INR4", {"Date", "INR", "Posologie"}},
            {"INR5", {"Date", "INR", "Posologie"}},
            {"Prochain", {"Date"}},
            {"Enregistrement", {"Nom"}}};
        for (const auto& [section, keys] : layout) {
            writer.EraseSection(section);
            for (const char* key : keys)
                writer.WriteString(section, key, reader.ReadString(section, key, ""));
        }
        writer.updateFile();
    }
    EXPECT_EQ(readAll(path("t.ini")), original);
}

TEST_F(IniFileTest, TextOutsideWindows1252MakesAUtf8FileWithAByteOrderMarkThatReadsBack)
{
    const QString name = QStringLiteral("Ἀλέξανδρος Ивановић");
    {
        TIniFile ini(path("t.ini"));
        ini.WriteString("Enregistrement", "Nom", name);
        ini.updateFile();
    }
    const QByteArray bytes = readAll(path("t.ini"));
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF[Enregistrement]\r\n"));
    TIniFile again(path("t.ini"));
    EXPECT_EQ(again.ReadString("Enregistrement", "Nom", ""), name);
}

TEST_F(IniFileTest, AFailedSaveReportsTheFullPathAndLeavesNothingHalfWritten)
{
    // A folder standing where the file should be can be neither read nor
    // replaced by a file, whoever runs the test.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked.ini")));
    TIniFile blocked(path("blocked.ini"));
    blocked.WriteString("Default", "Settings", "00");
    try {
        blocked.updateFile();
        FAIL() << "no error";
    } catch (const EIniFileError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Impossible d'écrire dans ") + path("blocked.ini"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());

    TIniFile missingFolder(path("absent/t.ini"));
    missingFolder.WriteString("A", "k", "v");
    EXPECT_THROW(missingFolder.updateFile(), EIniFileError);
}

} // namespace

namespace {

TEST_F(IniFileTest, ALineBreakInAValueStaysOnTheValuesLine)
{
    {
        TIniFile ini(path("t.ini"));
        ini.WriteString("Traitement", "Indication", "Jean\n[INR5]\r\nINR=9\rfin");
        ini.WriteString("INR5", "INR", "2,5");
        ini.updateFile();
    }
    EXPECT_EQ(
        readAll(path("t.ini")),
        QByteArray("[Traitement]\r\nIndication=Jean [INR5] INR=9 fin\r\n[INR5]\r\nINR=2,5\r\n"));
    TIniFile again(path("t.ini"));
    EXPECT_EQ(again.ReadString("INR5", "INR", ""), QStringLiteral("2,5"));
}

} // namespace

namespace {

// A patient file's worth of lines, ending in a line that shows the file is whole.
void writeFollowUp(TIniFile& ini, int round)
{
    // Only the last digit of round is used, so round 1 gives INR=2,1, which can be told from the
    // 2,5 in oldContent. Fin must stay the last section written, since its line marks the end of a
    // complete file.
    for (int row = 1; row <= 5; ++row) {
        const QString section = QStringLiteral("INR%1").arg(row);
        ini.WriteString(section, "Date", QStringLiteral("0%1/12/2004").arg(row));
        ini.WriteString(section, "INR", QStringLiteral("2,%1").arg(round % 10));
        ini.WriteString(section, "Posologie", "idem");
    }
    ini.WriteString("Enregistrement", "Nom", "Jean Test");
    ini.WriteString("Fin", "Complet", "oui");
}

const QByteArray oldContent("[INR5]\r\nDate=05/12/2004\r\nINR=2,5\r\nPosologie=idem\r\n");

// Every write past this many bytes fails as on a full disk (EFBIG), for the
// test's lifetime.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // By default SIGXFSZ ends the process. It has to be ignored before the limit is set, so
        // that an oversized write returns an error instead.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        // Only the soft limit is lowered; the hard one stays, so the destructor can raise the soft
        // limit again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

void expectSaveRefused(TIniFile& ini, const QString& fileName)
{
    try {
        ini.updateFile();
        ADD_FAILURE() << "the save reported success";
    } catch (const EIniFileError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Impossible d'écrire dans ") + fileName);
    }
}

TEST_F(IniFileTest, ASaveThatCannotWriteEveryByteIsRefusedAndKeepsTheOldFile)
{
    writeAll(path("t.ini"), oldContent);
    TIniFile ini(path("t.ini"));
    writeFollowUp(ini, 1);
    {
        // oldContent is 50 bytes, so files may reach 60, while the new content needs about 300:
        // the save can begin but not finish. The limit holds for the whole process, so the block
        // ends it before the checks. The object needs a name, as an unnamed temporary would be
        // destroyed at once.
        const FileSizeLimit limit(oldContent.size() + 10);
        expectSaveRefused(ini, path("t.ini"));
    }
    EXPECT_EQ(readAll(path("t.ini")), oldContent);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"t.ini"});
}

// A real full file system: a small one mounted for the test, filled up.
TEST_F(IniFileTest, ASaveOnAFullDiskIsRefusedAndKeepsTheOldFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system to fill up needs root";
    const QString mountPoint = path("full");
    ASSERT_TRUE(QDir().mkdir(mountPoint));
    ASSERT_EQ(mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k"), 0)
        << std::strerror(errno);
    // A shared_ptr runs its deleter even for a null pointer, so this unmounts on every way out of
    // the test, before the fixture deletes its folder. MNT_DETACH lets the unmount go ahead even
    // if a file there is still open.
    const auto unmount = std::shared_ptr<void>(
        nullptr, [&](void*) { umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH); });
    const QString fileName = mountPoint + QStringLiteral("/t.ini");
    // The old file has to be in place before the filler takes the remaining space.
    writeAll(fileName, oldContent);
    {
        QFile filler(mountPoint + QStringLiteral("/filler"));
        // Unbuffered, so that a full disk shows in the result of the very write that hits it.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        // Ends at the first short or failed write; 64k holds at most 128 such blocks.
        while (filler.write(block) == block.size()) {
        }
    }
    TIniFile ini(fileName);
    writeFollowUp(ini, 1);
    expectSaveRefused(ini, fileName);
    EXPECT_EQ(readAll(fileName), oldContent);
    EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files), (QStringList{"filler", "t.ini"}));
}

// The save is killed at random moments: what is left is the whole old file or
// the whole new one, and at most one file beside it, whatever the number of kills.
TEST_F(IniFileTest, ASaveKilledAtAnyMomentLeavesAWholeFileAndNothingThatGrows)
{
    const QString fileName = path("t.ini");
    for (int kill = 0; kill < 25; ++kill) {
        QProcess saver;
        saver.start(QStringLiteral(INIFILE_SAVER), {fileName});
        ASSERT_TRUE(saver.waitForStarted());
        QThread::msleep(QRandomGenerator::global()->bounded(20, 60));
        saver.kill();
        saver.waitForFinished();

        // Each save removes what the one killed before it left: never more
        // than one new file beside the old one.
        const QStringList left =
            QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        int replacements = 0;
        for (const QString& name : left) {
            const bool replacement = IsReplacementFileName(fileName, name);
            replacements += replacement;
            EXPECT_TRUE(name == QLatin1String("t.ini") || replacement) << name.toStdString();
        }
        EXPECT_LE(replacements, 1);
        const QByteArray saved = readAll(fileName);
        if (!saved.isEmpty()) {
            EXPECT_TRUE(saved.endsWith("[Fin]\r\nComplet=oui\r\n")) << saved.toStdString();
        }
    }
    TIniFile ini(fileName);
    writeFollowUp(ini, 3);
    ini.updateFile();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"t.ini"});
}

struct EncodingCase
{
    const char* name;
    QStringConverter::Encoding encoding;
    QByteArray byteOrderMark;
};

QByteArray encoded(QStringConverter::Encoding encoding, const QByteArray& bom, const QString& text)
{
    // The encoder is not asked for a byte order mark, so the mark comes only from bom; with an
    // empty one, pieces can be joined into a single file.
    return bom + QByteArray(QStringEncoder(encoding).encode(text));
}

// Windows reads and writes patient files saved in UTF-16 by an editor.
TEST_F(IniFileTest, AUtf16FileIsReadAndWrittenBackInUtf16WithItsByteOrderMark)
{
    const EncodingCase cases[] = {{"little-endian", QStringConverter::Utf16LE, "\xFF\xFE"},
                                  {"big-endian", QStringConverter::Utf16BE, "\xFE\xFF"}};
    const QString before = QStringLiteral(
        "; suivi de Hélène\r\n[Traitement]\r\nIndication=Prothèse valvulaire mécanique\r\n"
        "[INR5]\r\nINR=2,5\r\n\r\n[Enregistrement]\r\nNom=Hélène Dupré-Œuvray\r\n");
    const QString after =
        QString(before).replace(QStringLiteral("INR=2,5"), QStringLiteral("INR=3,1"));
    for (const auto& c : cases) {
        const QString fileName = path(c.name);
        writeAll(fileName, encoded(c.encoding, c.byteOrderMark, before));
        TIniFile ini(fileName);
        EXPECT_EQ(ini.ReadString("Traitement", "Indication", ""),
                  QStringLiteral("Prothèse valvulaire mécanique"))
            << c.name;
        EXPECT_EQ(ini.ReadString("Enregistrement", "Nom", ""),
                  QStringLiteral("Hélène Dupré-Œuvray"))
            << c.name;
        ini.WriteString("INR5", "INR", "3,1");
        ini.updateFile();
        EXPECT_EQ(readAll(fileName), encoded(c.encoding, c.byteOrderMark, after)) << c.name;
    }
}

// A damaged UTF-16 file: half a character pair in one value spoils no other
// line, and goes back to the file as it was.
TEST_F(IniFileTest, AUtf16FileWithALoneSurrogateIsStillReadLineByLine)
{
    const auto file = [](const char* inr) {
        return encoded(QStringConverter::Utf16LE, "\xFF\xFE", "[Enregistrement]\r\nNom=A") +
               QByteArray("\x3D\xD8", 2) + // the first half of a pair, alone
               encoded(QStringConverter::Utf16LE, "",
                       QStringLiteral("\r\n[INR5]\r\nINR=%1\r\n").arg(inr));
    };
    writeAll(path("t.ini"), file("2,5"));
    TIniFile ini(path("t.ini"));
    EXPECT_EQ(ini.ReadString("INR5", "INR", ""), QStringLiteral("2,5"));
    EXPECT_EQ(ini.ReadString("Enregistrement", "Nom", ""), QStringLiteral("A") + QChar(0xD83D));
    ini.WriteString("INR5", "INR", "3,1");
    ini.updateFile();
    EXPECT_EQ(readAll(path("t.ini")), file("3,1"));
}

// Root ignores file modes: these run as a user.
class IniFileAsUser : public IniFileTest
{
protected:
    void SetUp() override
    {
        if (geteuid() == 0)
            GTEST_SKIP() << "root ignores file modes; scripts/run-as-user.sh runs this as a user";
        // Must come before the chmod: mode 0555 lets the folder be listed and entered, but no file
        // be created, renamed or removed in it.
        writeAll(path("t.ini"), oldContent);
        ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    }
    // Write permission has to return before the fixture's QTemporaryDir is destroyed, or it could
    // not delete t.ini.
    void TearDown() override { chmod(QFile::encodeName(dir.path()).constData(), 0755); }
};

// A program in a system folder whose patient file alone is made writable.
TEST_F(IniFileAsUser, AFileInAFolderThatCannotBeWrittenIsWrittenInPlace)
{
    TIniFile ini(path("t.ini"));
    writeFollowUp(ini, 1);
    ini.updateFile();
    TIniFile again(path("t.ini"));
    EXPECT_EQ(again.ReadString("INR5", "INR", ""), QStringLiteral("2,1"));
    EXPECT_EQ(again.ReadString("Fin", "Complet", ""), QStringLiteral("oui"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"t.ini"});
}

TEST_F(IniFileAsUser, AShortWriteInPlaceIsRefusedAndKeepsTheOldFile)
{
    TIniFile ini(path("t.ini"));
    writeFollowUp(ini, 1);
    {
        // With no room for a second file in this folder, the 60-byte limit falls on t.ini itself:
        // enough for the old 50 bytes, too little for the new content.
        const FileSizeLimit limit(oldContent.size() + 10);
        expectSaveRefused(ini, path("t.ini"));
    }
    EXPECT_EQ(readAll(path("t.ini")), oldContent);
}

} // namespace

namespace {

// An editor's UTF-16 without a byte-order mark: the zero bytes tell its order.
TEST_F(IniFileTest, AUtf16FileWithoutAByteOrderMarkIsReadAndWrittenBackAsItCame)
{
    const QString before =
        QStringLiteral("[Traitement]\r\nIndication=Prothèse valvulaire mécanique\r\n"
                       "[INR5]\r\nINR=2,5\r\n[Enregistrement]\r\nNom=Hélène Ивановић\r\n");
    const QString after =
        QString(before).replace(QStringLiteral("INR=2,5"), QStringLiteral("INR=3,1"));
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        const QString fileName = path("t.ini");
        writeAll(fileName, encoded(encoding, "", before));
        TIniFile ini(fileName);
        EXPECT_EQ(ini.refusal(), QString());
        EXPECT_EQ(ini.ReadString("Traitement", "Indication", ""),
                  QStringLiteral("Prothèse valvulaire mécanique"));
        EXPECT_EQ(ini.ReadString("Enregistrement", "Nom", ""), QStringLiteral("Hélène Ивановић"));
        ini.WriteString("INR5", "INR", "3,1");
        ini.updateFile();
        EXPECT_EQ(readAll(fileName), encoded(encoding, "", after));
    }
}

struct UnreadableCase
{
    const char* name;
    QByteArray bytes;
    const char* reason;
};

// Bytes that would not come back as they were are neither read nor written.
TEST_F(IniFileTest, AFileInAFormThatIsNotUnderstoodIsRefusedAndNeverRewritten)
{
    const QString text = QStringLiteral("[Enregistrement]\r\nNom=Jean\r\n");
    const char* const zeroBytes = "contient des octets nuls : ce n'est pas un texte lisible.";
    const UnreadableCase cases[] = {
        {"UTF-32 LE", encoded(QStringConverter::Utf32LE, QByteArray("\xFF\xFE\0\0", 4), text),
         "est écrit en UTF-32, un codage qui n'est pas lu."},
        {"UTF-32 BE", encoded(QStringConverter::Utf32BE, QByteArray("\0\0\xFE\xFF", 4), text),
         "est écrit en UTF-32, un codage qui n'est pas lu."},
        {"UTF-32 without a mark", encoded(QStringConverter::Utf32LE, "", text), zeroBytes},
        {"zero bytes", QByteArray("[Enregistrement]\r\nNom=Je\0an\r\n", 28), zeroBytes},
        {"broken UTF-8",
         QByteArray("\xEF\xBB\xBF[Enregistrement]\r\nNom=J\xC3\x28"
                    "an\r\n"),
         "n'est pas un texte Unicode valide."}};
    for (const UnreadableCase& c : cases) {
        const QString fileName = path("t.ini");
        writeAll(fileName, c.bytes);
        TIniFile ini(fileName);
        EXPECT_EQ(ini.refusal(), QStringLiteral("Le fichier ") + fileName + QLatin1Char(' ') +
                                     QString::fromUtf8(c.reason))
            << c.name;
        EXPECT_EQ(ini.ReadString("Enregistrement", "Nom", "vide"), QStringLiteral("vide"))
            << c.name;
        ini.WriteString("Enregistrement", "Nom", "Paul");
        expectSaveRefused(ini, fileName);
        EXPECT_EQ(readAll(fileName), c.bytes) << c.name;
    }
}

// What stands at the name may be anything: a FIFO that nobody writes (its
// open waits for ever), a device that never ends, a huge sparse file. The
// read runs in a child held to a time and a memory limit, so that a wait or
// a whole file taken into memory fails the test instead of the machine.
class IniFileLimitsAsUser : public IniFileTest
{
protected:
    void SetUp() override
    {
        if (geteuid() == 0)
            GTEST_SKIP() << "runs as a user through scripts/run-as-user.sh";
    }
};

struct SpecialCase
{
    const char* name;
    std::function<void(const QString&)> make;
    const char* reason;
};

void makeSparse(const QString& fileName, qint64 size)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

TEST_F(IniFileLimitsAsUser, ASpecialOrHugeFileIsRefusedWithoutWaitingOrFillingTheMemory)
{
    const SpecialCase cases[] = {
        {"FIFO", [](const QString& name) { ASSERT_EQ(::mkfifo(QFile::encodeName(name), 0600), 0); },
         "n'est pas un fichier ordinaire."},
        {"endless device", [](const QString& name) { ASSERT_TRUE(QFile::link("/dev/zero", name)); },
         "n'est pas un fichier ordinaire."},
        {"sparse 2 GiB", [](const QString& name) { makeSparse(name, 2LL * 1024 * 1024 * 1024); },
         "est trop grand pour être lu (plus de 1 Mio)."},
        {"one byte over 1 MiB", [](const QString& name) { makeSparse(name, 1024 * 1024 + 1); },
         "est trop grand pour être lu (plus de 1 Mio)."}};
    for (const SpecialCase& c : cases) {
        const QString fileName = path("t.ini");
        QFile::remove(fileName);
        c.make(fileName);
        const QString expected = QStringLiteral("Le fichier ") + fileName + QLatin1Char(' ') +
                                 QString::fromUtf8(c.reason);
        const std::string outcome = RunInChild([&] {
            TIniFile ini(fileName);
            if (ini.refusal() != expected ||
                ini.ReadString("Enregistrement", "Nom", "vide") != QLatin1String("vide"))
                return false;
            ini.WriteString("Enregistrement", "Nom", "Paul");
            try {
                ini.updateFile();
                return false;
            } catch (const EIniFileError&) {
                return true;
            }
        });
        EXPECT_EQ(outcome, "true") << c.name;
    }
    EXPECT_EQ(QFileInfo(path("t.ini")).size(), 1024 * 1024 + 1) << "left as it was";
}

} // namespace

namespace {

// A patient file copied from a CD or a stick comes read-only: in a folder of
// the user's it is read, and each save replaces it, keeping its mode.
TEST_F(IniFileLimitsAsUser, AReadOnlyFileInAWritableFolderIsReadAndSavedKeepingItsMode)
{
    writeAll(path("t.ini"), oldContent);
    ASSERT_EQ(::chmod(QFile::encodeName(path("t.ini")).constData(), 0444), 0);
    for (int round = 1; round <= 2; ++round) {
        TIniFile ini(path("t.ini"));
        EXPECT_EQ(ini.ReadString("INR5", "INR", ""),
                  round == 1 ? QStringLiteral("2,5") : QStringLiteral("2,%1").arg(round - 1));
        writeFollowUp(ini, round);
        ini.updateFile();
        EXPECT_EQ(QFileInfo(path("t.ini")).permissions() & 0x7777,
                  QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup |
                      QFileDevice::ReadOther);
    }
}

} // namespace

namespace {

// Another account planted a link at the patient file's name in a folder that
// every account writes (sticky, as /tmp), pointing at a file of the user's:
// the user's program neither reads it as the patient's follow-up nor writes
// the follow-up into it. Root puts the two accounts' files there; the user
// (nobody) runs the reading and the save in a child.
TEST_F(IniFileTest, ALinkAnotherAccountPlantedIsNeitherReadNorWrittenThrough)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "putting files of two accounts in a folder needs root";
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    const QString victim = path("victim.ini");
    writeAll(victim, oldContent);
    ASSERT_EQ(chown(QFile::encodeName(victim).constData(), TestUserId(), TestUserId()), 0);
    ASSERT_TRUE(QFile::link(victim, path("t.ini")));
    ASSERT_EQ(
        lchown(QFile::encodeName(path("t.ini")).constData(), OtherAccountId(), OtherAccountId()),
        0);
    const QString expected = QStringLiteral("Le fichier ") + path("t.ini") +
                             QStringLiteral(" est un lien symbolique qu'un autre compte a créé : "
                                            "il n'est pas suivi.");
    ChildLimits asUser;
    asUser.user = TestUserId();
    EXPECT_EQ(RunInChild(
                  [&] {
                      TIniFile ini(path("t.ini"));
                      if (ini.refusal() != expected || !ini.ReadString("INR5", "INR", "").isEmpty())
                          return false;
                      writeFollowUp(ini, 1);
                      try {
                          ini.updateFile();
                          return false;
                      } catch (const EIniFileError&) {
                          return true;
                      }
                  },
                  asUser),
              "true");
    EXPECT_EQ(readAll(victim), oldContent);
}

} // namespace

namespace {

// What is written must read back: a zero character would make the file one
// that is refused, and a character such as U+0100 in UTF-16 without a mark
// would hide its form.
TEST_F(IniFileTest, WhatIsWrittenReadsBackWhateverItHolds)
{
    const QString before = QStringLiteral("[Enregistrement]\r\nNom=Jean\r\n");
    const struct
    {
        const char* name;
        QByteArray bytes;
        QString written;
        QString readBack;
    } cases[] = {
        {"a zero character", "[Enregistrement]\r\nNom=Jean\r\n",
         QStringLiteral("Je") + QChar(0) + QStringLiteral("an"), QStringLiteral("Je an")},
        {"U+0100 in UTF-16 LE without a mark", encoded(QStringConverter::Utf16LE, "", before),
         QStringLiteral("Āda Ȁ"), QStringLiteral("Āda Ȁ")},
        {"U+0100 in UTF-16 BE without a mark", encoded(QStringConverter::Utf16BE, "", before),
         QStringLiteral("Āda Ȁ"), QStringLiteral("Āda Ȁ")}};
    for (const auto& c : cases) {
        writeAll(path("t.ini"), c.bytes);
        {
            TIniFile ini(path("t.ini"));
            ini.WriteString("Enregistrement", "Nom", c.written);
            ini.updateFile();
        }
        const TIniFile again(path("t.ini"));
        EXPECT_EQ(again.refusal(), QString()) << c.name;
        EXPECT_EQ(again.ReadString("Enregistrement", "Nom", ""), c.readBack) << c.name;
    }
}

} // namespace
