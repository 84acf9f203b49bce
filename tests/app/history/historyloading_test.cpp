#include "historyloading.h"

#include "historywindow.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QByteArray header =
    "Date du pr\xc3\xa9l\xc3\xa8vement;INR;Conseil;Modification de la posologie;Cible;"
    "Prochain contr\xc3\xb4le\n";

class HistoryCacheTest : public ::testing::Test
{
protected:
    void append(const QByteArray& line)
    {
        QFile file(history.fileName());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(line);
    }
    static SharedHistory readNow(const QFuture<SharedHistory>& reading)
    {
        QFuture<SharedHistory> waiting = reading;
        waiting.waitForFinished();
        return waiting.result();
    }

    const QString jean = QStringLiteral("Jean Test");
    QTemporaryDir folder;
    QPrinter printer;
    const InrHistory history{folder.filePath(QStringLiteral("tromblo-historique.csv"))};
    HistoryCache cache;
};

TEST_F(HistoryCacheTest, ReadsTheFileOnceWhileItDoesNotChange)
{
    append(header + "01/12/2026;2,5;Conseil;idem;INR entre 2 et 3;31/12/2026\n");
    const SharedHistory first = readNow(cache.reading(history, jean, {}));
    ASSERT_TRUE(first->readable);
    ASSERT_EQ(first->results.size(), 1);
    EXPECT_EQ(readNow(cache.reading(history, jean, {})).get(), first.get()) << "read again";
}

TEST_F(HistoryCacheTest, ReadsTheFileAgainOnceItChanged)
{
    append(header + "01/12/2026;2,5;Conseil;idem;INR entre 2 et 3;31/12/2026\n");
    const SharedHistory before = readNow(cache.reading(history, jean, {}));
    append("05/12/2026;1,8;Conseil;+ 1/4 cp;INR entre 2 et 3;08/12/2026\n");
    const SharedHistory after = readNow(cache.reading(history, jean, {}));
    ASSERT_EQ(after->results.size(), 2);
    EXPECT_EQ(after->results[1].texts.inr, QStringLiteral("1,8"));
    EXPECT_EQ(after->tests.size(), 2);
    EXPECT_EQ(before->results.size(), 1) << "what a window shows stays as it was";
}

TEST_F(HistoryCacheTest, ReadsAgainForAnotherPatientAndKeepsEachToHisOwnResults)
{
    append(header + "01/12/2026;2,5;Conseil;idem;INR entre 2 et 3;31/12/2026;\"Jean Test\"\n" +
           "02/12/2026;3,5;Conseil;idem;INR entre 2 et 3;05/12/2026;\"Marie\"\n");
    const SharedHistory his = readNow(cache.reading(history, jean, {}));
    ASSERT_EQ(his->results.size(), 1);
    EXPECT_EQ(his->results[0].texts.inr, QStringLiteral("2,5"));
    const SharedHistory hers = readNow(cache.reading(history, QStringLiteral("Marie"), {}));
    ASSERT_EQ(hers->results.size(), 1);
    EXPECT_EQ(hers->results[0].texts.inr, QStringLiteral("3,5"));
    // His name before a correction makes him another reader of the file too.
    const SharedHistory renamed =
        readNow(cache.reading(history, QStringLiteral("Jean Test-Martin"), {jean}));
    ASSERT_EQ(renamed->results.size(), 1);
    EXPECT_EQ(renamed->results[0].texts.inr, QStringLiteral("2,5"));
}

TEST_F(HistoryCacheTest, CountsTheLinesItCannotRead)
{
    append(header + "01/12/2026;2,5;Conseil;idem;INR entre 2 et 3;31/12/2026\n" +
           "02/12/2026;999;Conseil;idem;INR entre 2 et 3;05/12/2026\n");
    const SharedHistory read = readNow(cache.reading(history, jean, {}));
    EXPECT_EQ(read->results.size(), 1);
    EXPECT_EQ(read->unreadableLines, 1);
}

TEST_F(HistoryCacheTest, AWindowOpenedOnAHistoryReadAlreadyShowsItAtOnce)
{
    append(header + "01/12/2026;2,5;Conseil;idem;INR entre 2 et 3;31/12/2026\n");
    readNow(cache.reading(history, jean, {}));
    HistoryWindow window(history, {QStringLiteral("Jean Test"), {}, {}}, QDate(2026, 12, 16),
                         printer, folder.filePath(QStringLiteral("MERIDAN.INI")), nullptr, &cache);
    EXPECT_TRUE(window.isRead());
    EXPECT_EQ(window.resultsTable->model()->rowCount(), 1);
    EXPECT_TRUE(window.readingProgress->isHidden());
}

// The reading waits here for the test to let it go: the window is seen
// while the reading runs.
TEST_F(HistoryCacheTest, AWindowReadingItsHistoryOffersOnlyToCloseUntilItIsRead)
{
    QByteArray bytes = header;
    for (int i = 0; i < 300; ++i)
        bytes += "01/12/2026;2,5;Conseil;idem;INR entre 2 et 3;31/12/2026\n";
    append(bytes);
    QSemaphore goOn;
    HistoryCache held(
        [&goOn](const InrHistory& file, const QString& name, const QStringList& formerNames) {
            goOn.acquire();
            return LoadHistory(file, name, formerNames);
        });
    HistoryWindow window(history, {QStringLiteral("Jean Test"), {}, {}}, QDate(2026, 12, 16),
                         printer, folder.filePath(QStringLiteral("MERIDAN.INI")), nullptr, &held);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isRead());
    EXPECT_EQ(window.notice->text(), QStringLiteral("Lecture de l'historique…"));
    EXPECT_TRUE(window.notice->isVisible());
    EXPECT_TRUE(window.readingProgress->isVisible());
    EXPECT_FALSE(window.periodChoice->isEnabled());
    EXPECT_FALSE(window.printButton->isEnabled());
    EXPECT_FALSE(window.pdfButton->isEnabled());
    EXPECT_TRUE(window.closeButton->isEnabled());

    goOn.release();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.isRead(); }, 10000));
    EXPECT_EQ(window.resultsTable->model()->rowCount(), 300);
    EXPECT_TRUE(window.pdfButton->isEnabled());
    EXPECT_FALSE(window.readingProgress->isVisible());
    EXPECT_FALSE(window.notice->isVisible());
}

} // namespace
