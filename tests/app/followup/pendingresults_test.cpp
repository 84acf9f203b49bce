#include "window_fixture.h"

#include "dateedit.h"
#include "errors.h"
#include "historyreader.h"
#include "inrhistory.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>

#include <functional>

namespace {

const QByteArray header = "Date du pr\xc3\xa9l\xc3\xa8vement;INR;Conseil;Modification de la "
                          "posologie;Cible;Prochain contr\xc3\xb4le;Patient\n";
const QByteArray belowRange = "13/12/2004;1,9;Modification de la posologie : + 1/4 cp et "
                              "v\xc3\xa9rification INR;+ 1/4 cp;INR entre 2 et 3;16/12/2004;"
                              "\"Jean Test\"\n";
const QByteArray inRange = "16/12/2004;2,5;Pas de modification de la posologie actuelle "
                           "d'anticoagulant.;idem;INR entre 2 et 3;15/01/2005;\"Jean Test\"\n";

class PendingResults : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writePatientFile(patientFileWith({"0", "0", "0", "0", "2,6"}));
        openWindow();
    }

    // The history cannot be written while a folder stands in its place.
    void blockHistory() { ASSERT_TRUE(QDir().mkdir(historyFile())); }
    void unblockHistory() { ASSERT_TRUE(QDir().rmdir(historyFile())); }

    QByteArray readHistory() const
    {
        QFile file(historyFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The section of the patient file that keeps them, in the file's Windows-1252.
    static QByteArray pendingSection(const QByteArray& utf8Lines)
    {
        return "[Historique en attente]\r\n" + QString::fromUtf8(utf8Lines).toLatin1();
    }
};

const QByteArray takenIn = "05/12/2004;2,6;;idem;;;\"Jean Test\"";

TEST_F(PendingResults, AResultThatMissedTheHistoryIsKeptThenWrittenOnceAtTheNextSave)
{
    blockHistory();
    EXPECT_THROW(advise(QStringLiteral("13/12/2004"), QStringLiteral("1,9")), EHistoryError);
    // The history had not started: the table's result goes before it.
    EXPECT_TRUE(readPatientFile().contains(
        pendingSection("Ligne1=" + takenIn + "\r\nLigne2=" + belowRange.chopped(1) + "\r\n")))
        << readPatientFile().toStdString();

    unblockHistory();
    window->saveState();
    EXPECT_EQ(readHistory(), header + takenIn + "\n" + belowRange);
    EXPECT_FALSE(readPatientFile().contains("[Historique en attente]"));
    window->saveState();
    EXPECT_EQ(readHistory(), header + takenIn + "\n" + belowRange) << "written once";
}

TEST_F(PendingResults, TheResultsKeptBackGoBeforeTheNextAdvice)
{
    blockHistory();
    EXPECT_THROW(advise(QStringLiteral("13/12/2004"), QStringLiteral("1,9")), EHistoryError);
    // Still blocked: the next result waits behind the first.
    EXPECT_THROW(advise(QStringLiteral("16/12/2004"), QStringLiteral("2,5")), EHistoryError);
    unblockHistory();
    advise(QStringLiteral("19/12/2004"), QStringLiteral("2,5"));
    QByteArray last = inRange;
    last.replace("16/12/2004", "19/12/2004").replace("15/01/2005", "18/01/2005");
    EXPECT_EQ(readHistory(), header + takenIn + "\n" + belowRange + inRange + last);
    EXPECT_FALSE(readPatientFile().contains("[Historique en attente]"));
}

TEST_F(PendingResults, AResultWrittenByARunKilledBeforeItsSaveIsNotWrittenTwice)
{
    // What a run killed between the two writes leaves: the result in the
    // history and still kept in the patient file.
    {
        QFile file(historyFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(header + belowRange);
    }
    window.reset();
    writePatientFile(patientFileWith({"0", "0", "0", "2,6", "1,9"}) +
                     pendingSection("Ligne1=" + belowRange.chopped(1) + "\r\n"));
    openWindow();
    ASSERT_EQ(window->followUp().pendingHistoryLines.size(), 1);
    advise(QStringLiteral("16/12/2004"), QStringLiteral("2,5"));
    EXPECT_EQ(readHistory(), header + belowRange + inRange);
    EXPECT_TRUE(window->followUp().pendingHistoryLines.isEmpty());
}

TEST_F(PendingResults, EveryResultAdvisedOnIsReadBackFromTheHistory)
{
    // Whatever the window asks before an advice is answered yes.
    std::function<void(QWidget*)> confirm;
    QTimer* watch = nullptr;
    confirm = [&](QWidget* dialog) {
        watch = whenModalOpens(confirm);
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QAbstractButton* yes = nullptr;
        for (QAbstractButton* button : box ? box->buttons() : QList<QAbstractButton*>()) {
            if (button->text().remove(QLatin1Char('&')) == QLatin1String("Oui"))
                yes = button;
        }
        if (yes)
            yes->click();
        else if (box)
            box->accept();
        else
            dialog->close();
    };
    watch = whenModalOpens(confirm);
    // What the INR field lets through, down to the unfinished number: each
    // value the window advises on is in the history, read back as typed.
    const QString typed[] = {QStringLiteral("3,"),  QStringLiteral("2,"), QStringLiteral("00"),
                             QStringLiteral("0,0"), QStringLiteral(",5"), QStringLiteral("2,35")};
    QStringList advised{QStringLiteral("2,6")}; // the table's, taken in first
    for (const QString& inr : typed) {
        sampleDateEdit()->setText(QStringLiteral("13/12/2004"));
        inrEdit()->setText(inr);
        const QString before = cell(5, 2) + cell(4, 2) + cell(3, 2);
        try {
            window->giveAdvice();
        } catch (const Exception&) {
        }
        if (cell(5, 2) + cell(4, 2) + cell(3, 2) != before)
            advised << cell(5, 2);
    }
    watch->stop();
    ASSERT_GT(advised.size(), 1) << "some value got an advice";
    const std::optional<QList<RecordedResult>> read =
        ReadHistory(InrHistory::besidePatientFile(patientFile()));
    ASSERT_TRUE(read.has_value());
    QStringList inrs;
    for (const RecordedResult& result : *read)
        inrs << result.texts.inr;
    EXPECT_EQ(inrs, advised);
}

} // namespace
