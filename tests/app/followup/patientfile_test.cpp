#include "window_fixture.h"

#include "alignedit.h"
#include "child_process.h"
#include "indications.h"
#include "plotvixgraph.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using PatientFile = WindowTest;

TEST_F(PatientFile, AFileWrittenByTheWindowsProgramIsReadAndWrittenBackByteForByte)
{
    writePatientFile(windowsPatientFile());
    openWindow();
    EXPECT_FALSE(promptSeen);
    EXPECT_EQ(indicationComboBox()->currentText(), QStringLiteral("Prothèse valvulaire mécanique"));
    EXPECT_EQ(targetEdit()->text(), QStringLiteral("INR entre 2,5 et 3,5 voire 4"));
    EXPECT_EQ(cell(3, 2), QStringLiteral("3,8"));
    EXPECT_EQ(cell(4, 3), QStringLiteral("0 cp"));
    EXPECT_EQ(nextTestDateEdit()->text(), QStringLiteral("08/02/2005"));
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Tromblo 1.0 - Suivi INR de Hélène Dupré-Œuvray"));
    EXPECT_FALSE(barChartAction()->isChecked());
    EXPECT_TRUE(lineChartAction()->isChecked());

    window->saveState();
    EXPECT_EQ(readPatientFile(), windowsPatientFile());
}

TEST_F(PatientFile, EverySectionAndKeyIsWrittenInItsOrderFromWhatTheControlsShow)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
    openWindow();
    barChartAction()->setChecked(true);
    changeFollowUp(
        [](FollowUp& followUp) { followUp.target = QStringLiteral("INR entre 2,5 et 3,5"); });
    setCell(2, 1, QStringLiteral("13/12/2004"));
    setCell(2, 2, QStringLiteral("2,5"));
    setCell(2, 3, QStringLiteral("- 1/4 cp"));
    changeFollowUp([](FollowUp& followUp) { followUp.patientName = QStringLiteral("Zoé"); });
    window->saveState();
    EXPECT_EQ(readPatientFile(),
              QByteArray("[Default]\r\nSettings=10\r\n"
                         "[Traitement]\r\nIndication=Fibrillation auriculaire\r\n"
                         "[Reference]\r\nValeur=INR entre 2,5 et 3,5\r\n"
                         "[INR1]\r\nDate=01/12/2004\r\nINR=2\r\nPosologie=idem\r\n"
                         "[INR2]\r\nDate=13/12/2004\r\nINR=2,5\r\nPosologie=- 1/4 cp\r\n"
                         "[INR3]\r\nDate=03/12/2004\r\nINR=2\r\nPosologie=idem\r\n"
                         "[INR4]\r\nDate=04/12/2004\r\nINR=2\r\nPosologie=idem\r\n"
                         "[INR5]\r\nDate=05/12/2004\r\nINR=2\r\nPosologie=idem\r\n"
                         "[Prochain]\r\nDate=04/01/2005\r\n"
                         "[Enregistrement]\r\nNom=Zo\xE9\r\n"));
}

TEST_F(PatientFile, AStoredTargetWinsOverTheIndicationShown)
{
    QByteArray file = patientFileWith({"2", "2", "2", "2", "2"});
    file.replace("Indication=Fibrillation auriculaire", "Indication=Proth\xE8se valvulaire m\xE9"
                                                        "canique");
    writePatientFile(file);
    openWindow();
    EXPECT_EQ(indicationComboBox()->currentText(), QStringLiteral("Prothèse valvulaire mécanique"));
    EXPECT_EQ(targetEdit()->text(), QStringLiteral("INR entre 2 et 3"));
    window->reload();
    EXPECT_EQ(chartWidget()->value(3, 1), 3.0) << "the stored target decides the range";
}

TEST_F(PatientFile, AKeyAddedByHandIsGoneAfterTheNextSave)
{
    QByteArray file = patientFileWith({"2", "2", "2", "2", "2"});
    file.replace("[Traitement]\r\n", "[Traitement]\r\nNote=ajout\r\n");
    writePatientFile(file);
    openWindow();
    window->saveState();
    EXPECT_FALSE(readPatientFile().contains("Note=ajout"));
}

TEST_F(PatientFile, StoredChartSettingsAddCheckMarksAndNeverRemoveThem)
{
    struct Case
    {
        const char* settings;
        bool barsBefore, linesBefore;
        bool barsAfter, linesAfter;
    };
    const Case cases[] = {
        {"11", false, false, true, true},  {"1", false, false, true, false},
        {"", false, true, false, true},    {"00", true, true, true, true},
        {"01", false, false, false, true}, {"10", false, true, true, true},
        {"x1", false, false, false, true},
    };
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
    openWindow();
    for (const Case& c : cases) {
        writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}, "INR entre 2 et 3",
                                         QString::fromLatin1(c.settings)));
        barChartAction()->setChecked(c.barsBefore);
        lineChartAction()->setChecked(c.linesBefore);
        window->loadState();
        EXPECT_EQ(barChartAction()->isChecked(), c.barsAfter) << c.settings;
        EXPECT_EQ(lineChartAction()->isChecked(), c.linesAfter) << c.settings;
    }
}

TEST_F(PatientFile, LinesChosenThenAnActivationWithAFileSayingBarsStoresBoth)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}, "INR entre 2 et 3", "10"));
    openWindow();
    window->showChartAsLines();
    window->reload();
    window->saveState();
    EXPECT_TRUE(readPatientFile().startsWith("[Default]\r\nSettings=11\r\n"));
}

TEST_F(PatientFile, AMissingSectionEmptiesItsControls)
{
    QByteArray file = patientFileWith({"2", "2", "2", "2", "2"});
    file.replace("[INR3]\r\nDate=03/12/2004\r\nINR=2\r\nPosologie=idem\r\n", "");
    writePatientFile(file);
    openWindow();
    EXPECT_EQ(cell(3, 1), QString());
    EXPECT_EQ(cell(3, 2), QString());
    EXPECT_EQ(cell(3, 3), QString());
    EXPECT_EQ(cell(4, 2), QStringLiteral("2"));
}

TEST_F(PatientFile, ANameWindows1252CannotHoldIsStoredInUtf8AndReadBack)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
    openWindow();
    changeFollowUp(
        [](FollowUp& followUp) { followUp.patientName = QStringLiteral("Łukasz Żółć"); });
    window->saveState();
    EXPECT_TRUE(readPatientFile().startsWith("\xEF\xBB\xBF[Default]"));
    patientNameEdit()->clear();
    window->loadState();
    EXPECT_EQ(patientNameEdit()->text(), QStringLiteral("Łukasz Żółć"));
}

} // namespace

namespace {

// Answers every dialog that start-up opens: the message boxes are recorded
// and closed, the name prompt gets a name.
class PatientFileStart : public WindowTest
{
protected:
    void TearDown() override
    {
        answering.reset();
        WindowTest::TearDown();
        for (const QString& aside : setAsideFiles())
            QFile::remove(aside);
    }

    void answerEveryDialog()
    {
        answering = std::make_unique<QTimer>();
        answering->setInterval(10);
        QObject::connect(answering.get(), &QTimer::timeout, [this]() {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* prompt = qobject_cast<QInputDialog*>(modal)) {
                promptSeen = true;
                prompt->setTextValue(QStringLiteral("Jean Test"));
                prompt->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                messages << box->text();
                box->accept();
            } else if (modal) {
                modal->close();
            }
        });
        answering->start();
    }

    void start()
    {
        answerEveryDialog();
        window = std::make_unique<FollowUpWindow>(environment());
        window->finishStartUp();
        answering.reset();
    }

    QStringList setAsideFiles() const
    {
        const QFileInfo file(patientFile());
        QStringList found;
        for (const QString& name : file.dir().entryList({file.fileName() + QStringLiteral(".*")},
                                                        QDir::Files | QDir::System)) {
            if (name.startsWith(file.fileName() + QStringLiteral(".mis-de-cote")))
                found << file.dir().filePath(name);
        }
        return found;
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The window shows what a new patient starts with, and its chart is drawn.
    void expectANewPatient(const char* which)
    {
        EXPECT_TRUE(promptSeen) << which;
        EXPECT_EQ(indicationComboBox()->currentText(),
                  QString::fromUtf8(Indications().front().name))
            << which;
        EXPECT_EQ(targetEdit()->text(), QString::fromUtf8(Indications().front().target)) << which;
        EXPECT_EQ(cell(5, 2), QStringLiteral("0")) << which;
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Tromblo 1.0 - Suivi INR de Jean Test"));
        EXPECT_NO_THROW(window->reload()) << which;
        EXPECT_EQ(chartWidget()->data().Header, QStringLiteral("Jean Test"));
        const QByteArray saved = readPatientFile();
        EXPECT_TRUE(saved.contains("[Reference]\r\nValeur=INR entre 2 et 3\r\n")) << which;
        EXPECT_TRUE(saved.endsWith("[Enregistrement]\r\nNom=Jean Test\r\n")) << which;
    }

    QStringList messages;
    std::unique_ptr<QTimer> answering;
};

// What a power cut can leave: an empty file. Nothing to keep, nothing to say.
TEST_F(PatientFileStart, AnEmptyFileStartsAsANewPatientDoes)
{
    writePatientFile(QByteArray());
    start();
    expectANewPatient("empty");
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(setAsideFiles(), QStringList());
}

struct SetAsideCase
{
    const char* name;
    QByteArray bytes;
    const char* reason;
};

// A file at the patient file's name that is no follow-up of the program's:
// it is kept aside as it was, the patient is told where, and starts afresh.
TEST_F(PatientFileStart, AFileThatIsNoFollowUpIsKeptAsideAndANewPatientStarts)
{
    const SetAsideCase cases[] = {
        {"no key of the program's", "; notes\r\n[Autre]\r\nCle=valeur\r\n",
         "ne contient aucune donnée de suivi."},
        {"UTF-32",
         QByteArray("\xFF\xFE\0\0[\0\0\0A\0\0\0]\0\0\0\r\0\0\0\n\0\0\0", 24) +
             QByteArray("N\0\0\0=\0\0\0x\0\0\0", 12),
         "est écrit en UTF-32, un codage qui n'est pas lu."}};
    for (const SetAsideCase& c : cases) {
        removePatientFile();
        writePatientFile(c.bytes);
        messages.clear();
        start();
        ASSERT_EQ(messages.size(), 1) << c.name;
        const QStringList aside = setAsideFiles();
        ASSERT_EQ(aside.size(), 1) << c.name;
        EXPECT_EQ(messages[0],
                  QStringLiteral("Le fichier ") + patientFile() + QLatin1Char(' ') +
                      QString::fromUtf8(c.reason) +
                      QStringLiteral("\nIl est gardé tel quel sous le nom %1, et un nouveau "
                                     "suivi commence.")
                          .arg(aside[0]));
        EXPECT_EQ(bytesOf(aside[0]), c.bytes) << c.name;
        expectANewPatient(c.name);
        window.reset();
        QFile::remove(aside[0]);
    }
}

// A FIFO that nobody writes at the patient file's name (its open waits for
// ever) or a huge sparse file (taking it whole fills the memory): the window
// is made in a child held to a time and a memory limit, so that a wait or an
// exhausted memory fails the test instead of the machine.
TEST_F(PatientFileStart, ASpecialOrHugeFileIsKeptAsideAndTheWindowOpensAsUser)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "runs as a user through scripts/run-as-user.sh";
    const struct
    {
        const char* name;
        std::function<bool()> make;
        const char* reason;
    } cases[] = {{"FIFO", [this] { return ::mkfifo(QFile::encodeName(patientFile()), 0600) == 0; },
                  "n'est pas un fichier ordinaire."},
                 {"sparse 2 GiB",
                  [this] {
                      QFile file(patientFile());
                      return file.open(QIODevice::WriteOnly) &&
                             file.resize(2LL * 1024 * 1024 * 1024);
                  },
                  "est trop grand pour être lu (plus de 1 Mio)."}};
    for (const auto& c : cases) {
        removePatientFile();
        ASSERT_TRUE(c.make()) << c.name;
        const QString expected = QStringLiteral("Le fichier ") + patientFile() + QLatin1Char(' ') +
                                 QString::fromUtf8(c.reason);
        EXPECT_EQ(RunInChild([&] {
                      start();
                      return messages.size() == 1 && messages[0].startsWith(expected) &&
                             promptSeen &&
                             readPatientFile().endsWith("[Enregistrement]\r\nNom=Jean Test\r\n");
                  }),
                  "true")
            << c.name;
        EXPECT_EQ(setAsideFiles().size(), 1) << c.name;
        for (const QString& aside : setAsideFiles())
            QFile::remove(aside);
    }
}

} // namespace
