#include "window_fixture.h"

#include "alignedit.h"
#include "historywindow.h"
#include "inrhistory.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

#include <functional>
#include <vector>

namespace {

const QString restartNotice =
    QStringLiteral("Relancez le logiciel\npour prendre en compte les modifications !");
const QByteArray historyHeader = "Date du pr\xc3\xa9l\xc3\xa8vement;INR;Conseil;Modification de "
                                 "la posologie;Cible;Prochain contr\xc3\xb4le;Patient\n";

using Answer = std::function<void(QWidget*)>;

// The question's answer: the button of that text.
Answer choose(const QString& button)
{
    return [button](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr) << "a question, not " << dialog->metaObject()->className();
        for (QAbstractButton* candidate : box->buttons()) {
            if (candidate->text() == button) {
                candidate->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << button.toStdString();
        box->reject();
    };
}

// The name prompt's answer: a name typed, or a null name to cancel.
Answer typeName(const QString& name, QString* shownDefault = nullptr,
                QStringList* choices = nullptr)
{
    return [=](QWidget* dialog) {
        auto* prompt = qobject_cast<QInputDialog*>(dialog);
        ASSERT_NE(prompt, nullptr) << "the name prompt, not " << dialog->metaObject()->className();
        EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Enregistrement..."));
        EXPECT_EQ(prompt->labelText(), QStringLiteral("Entrez le nom du patient :"));
        if (shownDefault)
            *shownDefault = prompt->textValue();
        if (choices)
            *choices = prompt->comboBoxItems();
        if (name.isNull()) {
            prompt->reject();
        } else {
            prompt->setTextValue(name);
            prompt->accept();
        }
    };
}

class ChangePatient : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        removeKeptFiles();
        writePatientFile(patientFileWith({"2", "2,2", "2,4", "2,6", "2,8"},
                                         QStringLiteral("INR entre 2,5 et 3,5"),
                                         QStringLiteral("00"), QStringLiteral("Marie")));
        writeHistory(historyHeader + "05/12/2004;2,8;;idem;;;\"Marie\"\n");
        openWindow();
        showWindow();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        removeKeptFiles();
    }

    QDir folder() const { return QFileInfo(patientFile()).dir(); }

    QString keptPatientFile(const QString& part)
    {
        return folder().filePath(QFileInfo(patientFile()).completeBaseName() +
                                 QStringLiteral(" - ") + part + QStringLiteral(".ini"));
    }
    QString keptHistoryFile(const QString& part)
    {
        return folder().filePath(QStringLiteral("tromblo-historique - ") + part +
                                 QStringLiteral(".csv"));
    }

    void removeKeptFiles()
    {
        const QStringList kept = folder().entryList({QStringLiteral("* - *")}, QDir::Files);
        for (const QString& name : kept)
            QFile::remove(folder().filePath(name));
    }

    void writeHistory(const QByteArray& bytes)
    {
        QFile file(historyFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray read(const QString& fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs the command, its question and prompt answered in turn; the
    // program's message boxes (errors, notices) are recorded and closed.
    void changePatient(std::vector<Answer> answers)
    {
        notices.clear();
        remaining = std::move(answers);
        watch = whenModalOpens(answerNext);
        changePatientAction()->trigger();
        watch->stop();
        QCoreApplication::processEvents();
    }

    const std::function<void(QWidget*)> answerNext = [this](QWidget* dialog) {
        watch = whenModalOpens(answerNext);
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (box && box->objectName() == QLatin1String("MessageBox")) {
            notices << box->text();
            box->accept();
        } else if (!remaining.empty()) {
            const Answer answer = remaining.front();
            remaining.erase(remaining.begin());
            answer(dialog);
        } else {
            ADD_FAILURE() << "an unexpected " << dialog->metaObject()->className();
            dialog->close();
        }
    };
    std::vector<Answer> remaining;
    QTimer* watch = nullptr;
    QStringList notices;
};

TEST_F(ChangePatient, CancelledAtTheQuestionOrAtThePromptItChangesNothingAndKeepsTheWindowOpen)
{
    const QByteArray stored = readPatientFile();
    const std::vector<Answer> ways[] = {
        {choose(QStringLiteral("Annuler"))},
        {choose(QStringLiteral("&Corriger le nom")), typeName(QString())},
        {choose(QStringLiteral("&Autre patient")), typeName(QString())},
        {choose(QStringLiteral("&Autre patient")), typeName(QStringLiteral("   "))},
    };
    for (const std::vector<Answer>& answers : ways) {
        changePatient(answers);
        EXPECT_TRUE(notices.isEmpty());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(patientNameEdit()->text(), QStringLiteral("Marie"));
        EXPECT_EQ(readPatientFile(), stored);
        EXPECT_FALSE(QFileInfo::exists(keptPatientFile(QStringLiteral("Marie"))));
    }
}

TEST_F(ChangePatient, ACorrectionKeepsTheFollowUpAndItsHistoryUnderTheNewName)
{
    window->clearRow(1); // not stored: the prompt's return reloads the stored rows
    QString shownDefault;
    changePatient({choose(QStringLiteral("&Corriger le nom")),
                   typeName(QStringLiteral("Marie Dupont"), &shownDefault)});
    EXPECT_EQ(shownDefault, QStringLiteral("Marie")) << "the name to correct is offered";
    EXPECT_EQ(notices, QStringList{restartNotice});
    EXPECT_FALSE(window->isVisible());
    const QByteArray stored = readPatientFile();
    EXPECT_TRUE(stored.contains("[INR1]\r\nDate=01/12/2004\r\nINR=2\r\n"));
    EXPECT_TRUE(stored.contains("[Reference]\r\nValeur=INR entre 2,5 et 3,5\r\n"));
    EXPECT_TRUE(stored.contains("[Enregistrement]\r\nNom=Marie Dupont\r\nNomPrecedent1=Marie\r\n"));
    EXPECT_EQ(read(historyFile()), historyHeader + "05/12/2004;2,8;;idem;;;\"Marie\"\n");

    // Her results under her earlier name are still hers.
    openWindow();
    HistoryWindow history(
        InrHistory::besidePatientFile(patientFile()),
        {patientNameEdit()->text(), QString(), QString(), window->followUp().formerPatientNames},
        QDate(2004, 12, 20), printer, colourSchemeFile());
    // The history is read on a worker thread.
    ASSERT_TRUE(QTest::qWaitFor([&history] { return history.isRead(); }, 10000));
    history.showPeriod(HistoryWindow::WholeHistory);
    EXPECT_EQ(history.resultsTable->model()->rowCount(), 1);
}

TEST_F(ChangePatient, AnotherPatientStartsAFollowUpOfHisOwnAndTheEarlierOneIsKeptWhole)
{
    const QByteArray marieFile = readPatientFile();
    const QByteArray marieHistory = read(historyFile());
    changePatient({choose(QStringLiteral("&Autre patient")), typeName(QStringLiteral("Paul"))});
    EXPECT_EQ(notices, QStringList{restartNotice});
    EXPECT_FALSE(window->isVisible());

    EXPECT_EQ(read(keptPatientFile(QStringLiteral("Marie"))), marieFile);
    EXPECT_EQ(read(keptHistoryFile(QStringLiteral("Marie"))), marieHistory);
    EXPECT_FALSE(QFileInfo::exists(historyFile())) << "Paul has no result yet";

    // Paul starts as a fresh installation does.
    openWindow();
    EXPECT_EQ(patientNameEdit()->text(), QStringLiteral("Paul"));
    EXPECT_EQ(indicationComboBox()->currentIndex(), 0);
    EXPECT_EQ(targetEdit()->text(), QStringLiteral("INR entre 2 et 3"));
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(cell(r, 2), QStringLiteral("0")) << "row " << r;
    EXPECT_EQ(nextTestDateEdit()->text(), QStringLiteral("?"));
    EXPECT_TRUE(window->followUp().formerPatientNames.isEmpty());
}

TEST_F(ChangePatient, TheEarlierPatientGoesBackToHisFollowUpAndTheOtherIsKept)
{
    const QByteArray marieFile = readPatientFile();
    changePatient({choose(QStringLiteral("&Autre patient")), typeName(QStringLiteral("Paul"))});
    openWindow();
    showWindow();
    const QByteArray paulFile = readPatientFile();

    QStringList choices;
    QString shownDefault = QStringLiteral("(not shown)");
    // The name as the patient types it again, not quite as it was stored.
    changePatient({choose(QStringLiteral("&Autre patient")),
                   typeName(QStringLiteral(" marie "), &shownDefault, &choices)});
    EXPECT_EQ(choices, QStringList{QStringLiteral("Marie")}) << "the kept patients are offered";
    EXPECT_EQ(shownDefault, QString()) << "none is taken without being chosen";
    EXPECT_EQ(notices, QStringList{restartNotice});
    EXPECT_EQ(readPatientFile(), marieFile);
    EXPECT_TRUE(read(historyFile()).endsWith("05/12/2004;2,8;;idem;;;\"Marie\"\n"));
    EXPECT_EQ(read(keptPatientFile(QStringLiteral("Paul"))), paulFile);
    EXPECT_FALSE(QFileInfo::exists(keptPatientFile(QStringLiteral("Marie"))));
    EXPECT_FALSE(QFileInfo::exists(keptHistoryFile(QStringLiteral("Marie"))));
}

TEST_F(ChangePatient, TheHistoryWindowAndTheReportShowOnlyTheCurrentPatientsResults)
{
    // A history from before the patients had files of their own: both
    // patients' lines, and older lines that name nobody.
    writeHistory(historyHeader + "01/12/2004;2,1;;idem;;\n" +
                 "02/12/2004;3,9;;- 1/4 cp;;;\"Paul\"\n" + "03/12/2004;2,4;;idem;;;\"Marie\"\n");
    HistoryWindow history(InrHistory::besidePatientFile(patientFile()),
                          {QStringLiteral("Marie"), QString(), QString()}, QDate(2004, 12, 20),
                          printer, colourSchemeFile());
    // The history is read on a worker thread.
    ASSERT_TRUE(QTest::qWaitFor([&history] { return history.isRead(); }, 10000));
    history.showPeriod(HistoryWindow::WholeHistory);
    QStringList inrs;
    for (const InrResult& result : history.reportContent().results)
        inrs << result.inr;
    EXPECT_EQ(inrs, QStringList({QStringLiteral("2,4"), QStringLiteral("2,1")}));
    EXPECT_EQ(history.resultsTable->model()->rowCount(), 2);
}

TEST_F(ChangePatient, TheHistoryWindowSaysHowManyLinesItCannotRead)
{
    // A line cut inside its patient, a year no result has, an INR the advice refuses.
    writeHistory(
        historyHeader + "03/12/2004;2,4;;idem;;;\"Mar\n" + "31/12/9999;2,4;;idem;;;\"Marie\"\n" +
        "04/12/2004;999999999999;;idem;;;\"Marie\"\n" + "05/12/2004;2,8;;idem;;;\"Marie\"\n");
    HistoryWindow history(InrHistory::besidePatientFile(patientFile()),
                          {QStringLiteral("Marie"), QString(), QString()}, QDate(2004, 12, 20),
                          printer, colourSchemeFile());
    // The history is read on a worker thread.
    ASSERT_TRUE(QTest::qWaitFor([&history] { return history.isRead(); }, 10000));
    history.showPeriod(HistoryWindow::WholeHistory);
    EXPECT_EQ(history.resultsTable->model()->rowCount(), 1);
    EXPECT_TRUE(history.unreadableNote->isVisibleTo(&history));
    EXPECT_EQ(
        history.unreadableNote->text(),
        QStringLiteral("3 lignes de l'historique %1 ne peuvent pas être lues (coupées, ou hors "
                       "des valeurs qu'un conseil donne) : elles ne sont ni montrées ni "
                       "comptées.")
            .arg(historyFile()));
}

TEST_F(ChangePatient, AFailedSaveStopsTheChangeBeforeTheNoticeAndKeepsTheWindowOpen)
{
    for (const QString& way :
         {QStringLiteral("&Corriger le nom"), QStringLiteral("&Autre patient")}) {
        blockPatientFile();
        changePatient({choose(way), typeName(QStringLiteral("Paul"))});
        ASSERT_FALSE(notices.isEmpty()) << way.toStdString();
        EXPECT_FALSE(notices.contains(restartNotice));
        EXPECT_EQ(notices.last(),
                  QStringLiteral("Impossible d'écrire dans ") + patientFile() + '.');
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(read(historyFile()), historyHeader + "05/12/2004;2,8;;idem;;;\"Marie\"\n");
        EXPECT_FALSE(QFileInfo::exists(keptHistoryFile(QStringLiteral("Marie"))));
        removePatientFile();
        writeHistory(historyHeader + "05/12/2004;2,8;;idem;;;\"Marie\"\n");
    }
}

} // namespace
