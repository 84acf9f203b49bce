#include "historyreader.h"

#include "advice.h"
#include "child_process.h"
#include "conversions.h"
#include "errors.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray header =
    "Date du pr\xc3\xa9l\xc3\xa8vement;INR;Conseil;Modification de la posologie;Cible;"
    "Prochain contr\xc3\xb4le\n";
const QByteArray headerWithPatient = header.chopped(1) + ";Patient\n";
const QByteArray advised = "13/12/2026;2,5;Pas de modification de la posologie actuelle "
                           "d'anticoagulant.;idem;INR entre 2 et 3;12/01/2027\n";
const QByteArray later = "16/12/2026;3,6;Modification de la posologie : - 1/4 cp et "
                         "v\xc3\xa9rification INR;- 1/4 cp;INR entre 2 et 3;19/12/2026\n";

// What a reading gave, one result a line: date, INR value, then the texts.
QStringList summary(const QList<RecordedResult>& results)
{
    QStringList lines;
    for (const RecordedResult& r : results) {
        lines << QStringLiteral("%1 %2 [%3|%4|%5|%6|%7|%8")
                         .arg(r.sampleDate.toString(Qt::ISODate))
                         .arg(r.inr)
                         .arg(r.texts.sampleDate, r.texts.inr, r.texts.advice, r.texts.doseChange,
                              r.texts.target, r.texts.nextTestDate) +
                     (r.texts.patientName.isEmpty() ? QString()
                                                    : QStringLiteral("|") + r.texts.patientName) +
                     QLatin1Char(']');
    }
    return lines;
}

const QString advisedLine =
    QStringLiteral("2026-12-13 2.5 [13/12/2026|2,5|Pas de modification de la posologie actuelle "
                   "d'anticoagulant.|idem|INR entre 2 et 3|12/01/2027]");
const QString laterLine =
    QStringLiteral("2026-12-16 3.6 [16/12/2026|3,6|Modification de la posologie : - 1/4 cp et "
                   "vérification INR|- 1/4 cp|INR entre 2 et 3|19/12/2026]");

TEST(HistoryReader, KeepsEveryLineThatCanBeReadAndLeavesOutWhatAppendingLeftBroken)
{
    const struct
    {
        const char* what;
        QByteArray contents;
        QStringList expected;
    } cases[] = {
        {"nothing", "", {}},
        {"the header alone", header, {}},
        {"the header cut short", header.left(12), {}},
        {"one result", header + advised, {advisedLine}},
        {"no header", advised + later, {advisedLine, laterLine}},
        {"the last line cut short", header + advised + later.left(40), {advisedLine}},
        {"the last line whole but without its end",
         header + advised + later.chopped(1),
         {advisedLine}},
        {"a line cut short, the next on a line of its own",
         header + advised.left(30) + "\n" + later,
         {laterLine}},
        {"a line cut short inside its next-test date, the next on a line of its own",
         header + advised.chopped(4) + "\n" + later,
         {laterLine}},
        {"a line cut short inside quotes does not take the next ones along",
         header + "13/12/2026;2,5;\"Supprimer;prochaine\n" + later + advised,
         {laterLine, advisedLine}},
        {"a field too many", header + "13/12/2026;2,5;a;b;c;d;e\n" + later, {laterLine}},
        {"a field too few", header + "13/12/2026;2,5;a;b;c\n" + later, {laterLine}},
        {"rows taken in from the follow-up table",
         header + "01/12/2026;2;;idem;;\n02/12/2026;3,6;;- 1/4 cp;;\n",
         {QStringLiteral("2026-12-01 2 [01/12/2026|2||idem||]"),
          QStringLiteral("2026-12-02 3.6 [02/12/2026|3,6||- 1/4 cp||]")}},
        {"empty rows of the follow-up table",
         header + "?;0;?;;;\n;;;;;\n" + advised,
         {advisedLine}},
        {"quoted fields with separators and quotes",
         header + "13/12/2026;\"2,5\";\"dit \"\"non\"\"; puis appel\";idem;\"INR;2\";\n",
         {QStringLiteral("2026-12-13 2.5 [13/12/2026|2,5|dit \"non\"; puis appel|idem|INR;2|]")}},
        {"a line end inside quotes ends the line, which no result is written across",
         header + "13/12/2026;2,5;\"dit\nappel\";idem;;\n" + later,
         {laterLine}},
        {"a line cut short inside quotes is not revived by a quote on a later line",
         header + "13/12/2026;2,5;\"Supprimer prochaine\n" + later + "fin\";idem;;\n" + advised,
         {laterLine, advisedLine}},
        {"the patient's column",
         headerWithPatient + advised.chopped(1) + ";\"Marie \"\"Mimi\"\" Durand\"\n",
         {advisedLine.chopped(1) + QStringLiteral("|Marie \"Mimi\" Durand]")}},
        {"lines with and without the patient's column",
         header + advised + later.chopped(1) + ";\"Paul\"\n",
         {advisedLine, laterLine.chopped(1) + QStringLiteral("|Paul]")}},
        {"a patient cut short after its opening quote or inside it",
         headerWithPatient + advised.chopped(1) + ";\"Mar\n" + later.chopped(1) + ";\"\n" +
             advised.chopped(1) + ";\n" + later,
         {laterLine}},
        {"line ends of a spreadsheet on Windows",
         header.chopped(1) + "\r\n" + advised.chopped(1) + "\r\n",
         {advisedLine}},
        {"one-digit day and month",
         header + "1/2/2026;2,1;;idem;;\n",
         {QStringLiteral("2026-02-01 2.1 [1/2/2026|2,1||idem||]")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(summary(RecordedResultsIn(c.contents)), c.expected) << c.what;
}

TEST(HistoryReader, ARowWhoseDateOrInrCannotBeReadIsLeftOut)
{
    const char* rows[] = {
        "31/02/2026;2,5;;idem;;",   "2026-12-13;2,5;;idem;;",  "13/12/26;2,5;;idem;;",
        "13/12/2026;?;;idem;;",     "13/12/2026;0;;idem;;",    "13/12/2026;-2;;idem;;",
        "13/12/2026;2,5,1;;idem;;", "13/12/2026;;;idem;;",     "13/12/2026;1e1;;idem;;",
        "13/12/2026;inf;;idem;;",   "13/12/2026;100;;idem;;",  "13/12/2026;999999999999;;idem;;",
        "31/12/9999;2,5;;idem;;",   "01/01/0001;2,5;;idem;;",  "13/12/2026;2,5;;idem;;31/12/9999",
        "13/12/2026;,;;idem;;",     "13/12/2026;2\r5;;idem;;",
    };
    for (const char* row : rows) {
        EXPECT_EQ(summary(RecordedResultsIn(header + row + "\n" + later)), QStringList{laterLine})
            << row;
    }
}

TEST(HistoryReader, ReadsTheInrWithACommaWhateverTheLocale)
{
    const struct
    {
        const char* text;
        double value;
    } cases[] = {{"2,5", 2.5}, {"2.5", 2.5}, {"3", 3.0},  {" 2,35 ", 2.35}, {",8", 0.8},
                 {"3,", 3.0},  {"2,", 2.0},  {"00", 0.0}, {"0,0", 0.0},     {"99,99", 99.99}};
    for (const auto& c : cases) {
        const std::optional<double> value = HistoryInrValue(QString::fromLatin1(c.text));
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
    }
}

// Whatever the INR field lets through and the advice takes is read back as the
// value that was advised on; what is no INR at all is never read.
TEST(HistoryReader, ReadsBackEveryInrTheAdviceTakes)
{
    formatSettings().decimalSeparator = QLatin1Char(',');
    const auto readBack = [](const QString& inr) {
        return RecordedResultsIn(
            InrHistory::resultLine({QStringLiteral("13/12/2026"), inr, QStringLiteral("Conseil"),
                                    QStringLiteral("idem"), QStringLiteral("INR entre 2 et 3"),
                                    QStringLiteral("12/01/2027"), QStringLiteral("Marie")}));
    };
    const QString typed[] = {
        QStringLiteral("3,"),  QStringLiteral("2,"),     QStringLiteral("00"),
        QStringLiteral("0,0"), QStringLiteral(",5"),     QStringLiteral("007"),
        QStringLiteral("2,5"), QStringLiteral("99,999"),
    };
    int advised = 0;
    for (const QString& inr : typed) {
        double value = 0;
        try {
            value = InrValue(inr, FormatSettings{});
        } catch (const Exception&) {
            continue; // not advised on
        }
        ++advised;
        const QList<RecordedResult> read = readBack(inr);
        ASSERT_EQ(read.size(), 1) << inr.toStdString();
        EXPECT_EQ(read.front().inr, value) << inr.toStdString();
    }
    EXPECT_GE(advised, 5);
    for (const char* noInr : {"100", ",", "2,,5", "", "1e1", "-2", "2 5"})
        EXPECT_TRUE(readBack(QString::fromLatin1(noInr)).isEmpty()) << noInr;
}

TEST(HistoryReader, CountsTheLinesItCannotReadButNotTheHeadersNorTheEmptyLines)
{
    const struct
    {
        const char* what;
        QByteArray contents;
        int unreadable;
    } cases[] = {
        {"a whole history", header + advised + headerWithPatient + later, 0},
        {"empty lines", "\n\r\n" + advised + "\n", 0},
        {"a line cut short, then ended", header + advised.left(30) + "\n" + later, 1},
        {"a last line without its end", header + advised + later.chopped(1), 1},
        {"a date far ahead and an INR too high",
         header + "31/12/9999;2,5;;idem;;\n13/12/2026;999999999999;;idem;;\n" + later, 2},
    };
    for (const auto& c : cases) {
        int unreadable = -1;
        RecordedResultsIn(c.contents, &unreadable);
        EXPECT_EQ(unreadable, c.unreadable) << c.what;
    }
}

class HistoryFile : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    const InrHistory history{folder.filePath(QStringLiteral("tromblo-historique.csv"))};
};

TEST_F(HistoryFile, NoFileIsAnEmptyHistory)
{
    const auto results = ReadHistory(history);
    ASSERT_TRUE(results.has_value());
    EXPECT_TRUE(results->isEmpty());
}

TEST_F(HistoryFile, AFileIsReadWhole)
{
    QFile file(history.fileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(header + advised + later);
    file.close();
    const auto results = ReadHistory(history);
    ASSERT_TRUE(results.has_value());
    EXPECT_EQ(summary(*results), QStringList({advisedLine, laterLine}));
}

TEST_F(HistoryFile, AFolderInThePlaceOfTheFileCannotBeRead)
{
    ASSERT_TRUE(QDir().mkdir(history.fileName()));
    EXPECT_FALSE(ReadHistory(history).has_value());
}

TEST_F(HistoryFile, AFileWithoutTheRightToReadItCannotBeReadAsUser)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    QFile file(history.fileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(header + advised);
    file.close();
    ASSERT_TRUE(file.setPermissions(QFileDevice::WriteOwner));
    EXPECT_FALSE(ReadHistory(history).has_value());
}

} // namespace

namespace {

// Whatever stands at the history's name, a FIFO, an endless device, a huge
// sparse file, is refused before anything is read; the reading runs in a
// child held to a time and a memory limit, so that a wait or a file taken
// whole into memory fails the test instead of the machine.
TEST_F(HistoryFile, ASpecialOrHugeFileIsNoHistoryAndIsNeitherWaitedOnNorTakenInAsUser)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "runs as a user through scripts/run-as-user.sh";
    const auto sparse = [](qint64 size) {
        return [size](const QString& name) {
            QFile file(name);
            return file.open(QIODevice::WriteOnly) && file.resize(size);
        };
    };
    const struct
    {
        const char* name;
        std::function<bool(const QString&)> make;
    } cases[] = {
        {"FIFO", [](const QString& name) { return ::mkfifo(QFile::encodeName(name), 0600) == 0; }},
        {"endless device", [](const QString& name) { return QFile::link("/dev/zero", name); }},
        {"one byte over 64 MiB", sparse(64LL * 1024 * 1024 + 1)},
        {"sparse 4 GiB", sparse(4LL * 1024 * 1024 * 1024)}};
    for (const auto& c : cases) {
        QFile::remove(history.fileName());
        ASSERT_TRUE(c.make(history.fileName())) << c.name;
        EXPECT_EQ(RunInChild([&] { return !ReadHistory(history).has_value(); }), "true") << c.name;
    }
}

} // namespace
