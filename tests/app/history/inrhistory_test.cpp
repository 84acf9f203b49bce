#include "inrhistory.h"

#include "child_process.h"
#include "dateedit.h"
#include "historyreader.h"
#include "plotvixgraph.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QByteArray header =
    "Date du pr\xc3\xa9l\xc3\xa8vement;INR;Conseil;Modification de la posologie;Cible;"
    "Prochain contr\xc3\xb4le;Patient\n";

InrResult adviceOn(const QString& date, const QString& advice = QStringLiteral("Conseil"))
{
    return {date,
            QStringLiteral("2,5"),
            advice,
            QStringLiteral("idem"),
            QStringLiteral("INR entre 2 et 3"),
            QStringLiteral("12/01/2005")};
}

QByteArray lineOf(const InrResult& result)
{
    return InrHistory::resultLine(result);
}

class History : public ::testing::Test
{
protected:
    QByteArray contents() const
    {
        QFile file(history.fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void setContents(const QByteArray& bytes) const
    {
        QFile file(history.fileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Runs the appends in a child process set up by prepare, and gives its
    // exit status.
    template <typename Prepare, typename Appends>
    int inChild(Prepare prepare, Appends appends) const
    {
        const pid_t child = ::fork();
        if (child == 0) {
            prepare();
            ::_exit(appends() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }

    QTemporaryDir folder;
    const InrHistory history{folder.filePath(QStringLiteral("tromblo-historique.csv"))};
};

TEST_F(History, TheFirstAppendWritesTheHeaderAndTheEarlierResultsOnceThenEachAppendOneLine)
{
    const QList<InrResult> earlier = {
        {QStringLiteral("01/12/2004"), QStringLiteral("2"), {}, QStringLiteral("idem"), {}, {}},
        {QStringLiteral("02/12/2004"),
         QStringLiteral("3,6"),
         {},
         QStringLiteral("- 1/4 cp"),
         {},
         {}}};
    ASSERT_TRUE(history.append(adviceOn(QStringLiteral("13/12/2004")), earlier));
    ASSERT_TRUE(history.append(adviceOn(QStringLiteral("14/12/2004")), earlier));
    EXPECT_EQ(contents(), header +
                              "01/12/2004;2;;idem;;;\"\"\n"
                              "02/12/2004;3,6;;- 1/4 cp;;;\"\"\n"
                              "13/12/2004;2,5;Conseil;idem;INR entre 2 et 3;12/01/2005;\"\"\n"
                              "14/12/2004;2,5;Conseil;idem;INR entre 2 et 3;12/01/2005;\"\"\n");
}

TEST_F(History, AFieldWithASeparatorAQuoteOrALineEndIsQuoted)
{
    const struct
    {
        QString field;
        QByteArray written;
    } cases[] = {
        {QStringLiteral("idem"), "idem"},
        {QString(), ""},
        {QStringLiteral("Pas de modification, vérifier"), "Pas de modification, v\xc3\xa9rifier"},
        {QStringLiteral("a;b"), "\"a;b\""},
        {QStringLiteral("dit \"non\""), "\"dit \"\"non\"\"\""},
        {QStringLiteral("deux\nlignes"), "\"deux\nlignes\""},
        {QStringLiteral("fin\r"), "\"fin\r\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InrHistory::line({QStringLiteral("13/12/2004"), c.field}),
                  "13/12/2004;" + c.written + "\n")
            << c.field.toStdString();
    }
}

TEST_F(History, AResultIsOneLineWithItsPatientAlwaysBetweenQuotes)
{
    const struct
    {
        InrResult result;
        QByteArray written;
    } cases[] = {
        {{QStringLiteral("13/12/2004"), QStringLiteral("2,5"), QStringLiteral("Conseil"),
          QStringLiteral("idem"), QStringLiteral("INR entre 2 et 3"), QStringLiteral("12/01/2005"),
          QStringLiteral("Marie Durand")},
         "13/12/2004;2,5;Conseil;idem;INR entre 2 et 3;12/01/2005;\"Marie Durand\"\n"},
        {{QStringLiteral("13/12/2004"),
          QStringLiteral("3,"),
          {},
          QStringLiteral("idem"),
          {},
          {},
          {}},
         "13/12/2004;3,;;idem;;;\"\"\n"},
        {{QStringLiteral("13/12/2004"),
          QStringLiteral("2,5"),
          QStringLiteral("deux\nlignes;"),
          QStringLiteral("idem"),
          QStringLiteral("fin\r"),
          {},
          QStringLiteral("Paul \"P\"\n")},
         "13/12/2004;2,5;\"deux lignes;\";idem;fin ;;\"Paul \"\"P\"\" \"\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InrHistory::resultLine(c.result), c.written) << c.written.toStdString();
}

TEST_F(History, ALineAlreadyThereIsNotWrittenAgain)
{
    const QByteArray first = lineOf(adviceOn(QStringLiteral("13/12/2004")));
    const QByteArray second = lineOf(adviceOn(QStringLiteral("14/12/2004")));
    ASSERT_TRUE(history.appendUnlessHeld(first));
    EXPECT_EQ(contents(), header + first) << "a history starts with its header";
    ASSERT_TRUE(history.appendUnlessHeld(second));
    ASSERT_TRUE(history.appendUnlessHeld(first));
    ASSERT_TRUE(history.appendUnlessHeld(second));
    EXPECT_EQ(contents(), header + first + second);
    // A line that only ends like one of the file's is another.
    const QByteArray shorter = second.mid(1);
    ASSERT_TRUE(history.appendUnlessHeld(shorter));
    EXPECT_EQ(contents(), header + first + second + shorter);
}

TEST_F(History, AnEmptyFileStartsTheHistoryAndALineCutShortIsFollowedOnANewLine)
{
    const QByteArray whole = header + "01/12/2004;2;;idem;;;\"\"\n";
    const InrResult earlier{
        QStringLiteral("01/12/2004"), QStringLiteral("2"), {}, QStringLiteral("idem"), {}, {}};
    const struct
    {
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"", whole},
        {whole, whole},
        {whole + "02/12/20", whole + "02/12/20\n"},
    };
    const InrResult result = adviceOn(QStringLiteral("13/12/2004"));
    for (const auto& c : cases) {
        setContents(c.before);
        ASSERT_TRUE(history.append(result, {earlier}));
        EXPECT_EQ(contents(), c.after + lineOf(result)) << c.before.toStdString();
    }
}

TEST_F(History, AFullDiskLeavesEveryEarlierByteAndTheNextAppendGoesOn)
{
    const InrResult result = adviceOn(QStringLiteral("13/12/2004"));
    // Starting a history, then adding to one: room for a few bytes only.
    for (const bool started : {false, true}) {
        const QByteArray before = started ? header + lineOf(result) : QByteArray();
        setContents(before);
        const int status = inChild(
            [&] {
                ::signal(SIGXFSZ, SIG_IGN);
                const rlim_t room = rlim_t(before.size() + 10);
                const rlimit limit{room, room};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            },
            [&] { return history.append(result, {}); });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1) << "the append says it failed";
        EXPECT_EQ(contents(), before) << "started: " << started;

        ASSERT_TRUE(history.append(result, {}));
        EXPECT_EQ(contents(), (started ? before : header) + lineOf(result));
    }
}

TEST_F(History, AProgramKilledWhileAppendingLeavesWholeLinesAndTheNextStartsOnANewOne)
{
    // Long lines, so that the kill may well come in the middle of one.
    const auto result = [](int index) {
        return adviceOn(QStringLiteral("13/12/2004"),
                        QString(1 << 16, QLatin1Char('x')) + QString::number(index));
    };
    const pid_t child = ::fork();
    if (child == 0) {
        for (int index = 0;; ++index)
            history.append(result(index), {});
    }
    while (contents().count('\n') < 20)
        ::usleep(1000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    const QByteArray left = contents();
    const QList<QByteArray> lines = left.split('\n');
    ASSERT_GE(lines.size(), 21);
    EXPECT_EQ(lines[0] + '\n', header);
    // The last piece is empty when the kill fell between two lines.
    for (int index = 0; index + 2 < lines.size(); ++index)
        ASSERT_EQ(lines[index + 1] + '\n', lineOf(result(index))) << "line " << index + 1;

    const InrResult after = adviceOn(QStringLiteral("14/12/2004"), QStringLiteral("Après"));
    ASSERT_TRUE(history.append(after, {}));
    const QByteArray lineEnd = left.endsWith('\n') ? QByteArray() : QByteArray("\n");
    EXPECT_EQ(contents(), left + lineEnd + lineOf(after));
}

class HistoryWindow : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writePatientFile(patientFileWith({"0", "2", "2,2", "2,4", "2,6"}));
        openWindow();
    }

    QByteArray readHistory() const
    {
        QFile file(historyFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(HistoryWindow, AnAdviceAddsItsLineAfterTheStoredResultsAndAResetTableKeepsThem)
{
    advise(QStringLiteral("13/12/2004"), QStringLiteral("1,9"));
    const QByteArray started = header + "02/12/2004;2;;idem;;;\"Jean Test\"\n"
                                        "03/12/2004;2,2;;idem;;;\"Jean Test\"\n"
                                        "04/12/2004;2,4;;idem;;;\"Jean Test\"\n"
                                        "05/12/2004;2,6;;idem;;;\"Jean Test\"\n"
                                        "13/12/2004;1,9;Modification de la posologie : + 1/4 cp "
                                        "et v\xc3\xa9rification INR;+ 1/4 cp;INR entre 2 et 3;"
                                        "16/12/2004;\"Jean Test\"\n";
    EXPECT_EQ(readHistory(), started);

    window->resetTable();
    window->saveState();
    advise(QStringLiteral("16/12/2004"), QStringLiteral("2,5"));
    EXPECT_EQ(readHistory(), started +
                                 "16/12/2004;2,5;Pas de modification de la posologie actuelle "
                                 "d'anticoagulant.;idem;INR entre 2 et 3;15/01/2005;"
                                 "\"Jean Test\"\n");
}

TEST_F(HistoryWindow, AHistoryThatCannotBeWrittenStopsNothingAndThenSaysSo)
{
    ASSERT_TRUE(QDir().mkdir(historyFile()));
    try {
        advise(QStringLiteral("13/12/2004"), QStringLiteral("1,9"));
        ADD_FAILURE() << "no error shown";
    } catch (const EHistoryError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Impossible d'ajouter le résultat à l'historique ") +
                      historyFile() +
                      QStringLiteral(" : il est gardé dans le fichier du patient et sera ajouté "
                                     "à l'historique au prochain enregistrement"));
    }
    EXPECT_TRUE(readPatientFile().contains("[INR5]\r\nDate=13/12/2004\r\nINR=1,9\r\n"));
    EXPECT_EQ(chartWidget()->value(2, 5), 1.9) << "the chart is fed";
    EXPECT_FALSE(adviceText()->text().isEmpty());
}

} // namespace

namespace {

mode_t modeOf(const QString& path)
{
    struct stat status
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

TEST_F(History, ANewHistoryIsReadableAndWritableByItsOwnerAloneWhateverTheUmask)
{
    const mode_t previous = ::umask(0);
    EXPECT_TRUE(history.append(adviceOn("13/12/2026"), {}));
    EXPECT_EQ(modeOf(history.fileName()), mode_t(0600));
    ASSERT_EQ(::chmod(QFile::encodeName(history.fileName()).constData(), 0640), 0);
    EXPECT_TRUE(history.append(adviceOn("14/12/2026"), {}));
    EXPECT_EQ(modeOf(history.fileName()), mode_t(0640)) << "a history that is there keeps its mode";
    ::umask(previous);
}

// The patient's folder is one that every account writes (sticky, as /tmp),
// and another account planted a link at the history's name, pointing at a
// file of the user's. Root puts the files of the two accounts there; the
// user (nobody) runs the program in a child.
TEST_F(History, ALinkAnotherAccountPlantedIsNeitherAppendedToNorRead)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "putting files of two accounts in a folder needs root";
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 01777), 0);
    const QString victimFolder = folder.filePath(QStringLiteral("user"));
    ASSERT_TRUE(QDir().mkdir(victimFolder));
    const QString victim = victimFolder + QStringLiteral("/notes.csv");
    const QByteArray notes = header + lineOf(adviceOn("01/12/2026"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(notes);
    }
    ASSERT_EQ(::chown(QFile::encodeName(victimFolder).constData(), TestUserId(), TestUserId()), 0);
    ASSERT_EQ(::chown(QFile::encodeName(victim).constData(), TestUserId(), TestUserId()), 0);
    ASSERT_TRUE(QFile::link(victim, history.fileName()));
    ASSERT_EQ(::lchown(QFile::encodeName(history.fileName()).constData(), OtherAccountId(),
                       OtherAccountId()),
              0);
    ChildLimits asUser;
    asUser.user = TestUserId();
    EXPECT_EQ(RunInChild([&] { return history.append(adviceOn("13/12/2026"), {}); }, asUser),
              "false");
    EXPECT_EQ(RunInChild([&] { return ReadHistory(history).has_value(); }, asUser), "false");
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), notes);
}

} // namespace
