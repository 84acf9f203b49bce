#include "historywindow.h"

#include "plotvixgraph.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// The accented letters are spelled as UTF-8 bytes, the encoding of the history file. This must
// stay above severalMonths, which is built from it when the program starts.
const QByteArray header =
    "Date du pr\xc3\xa9l\xc3\xa8vement;INR;Conseil;Modification de la posologie;Cible;"
    "Prochain contr\xc3\xb4le\n";

// Builds the line with InrHistory::line, so the tests write rows in the program's own format. The
// advice contains the date, which makes each day's text different.
QByteArray row(const QString& date, const QString& inr,
               const QString& target = QStringLiteral("INR entre 2 et 3"))
{
    return InrHistory::line({date, inr, QStringLiteral("Conseil du %1").arg(date),
                             QStringLiteral("idem"), target, QStringLiteral("01/01/2027")});
}

// Handed to the window as the current day, so the limits of the periods, such as 16/09/2026 for
// three months, do not move with the clock.
const QDate today(2026, 12, 16);

// Results from two years back to last week, so that each period holds more
// than the shorter ones.
const QByteArray severalMonths = header + row(QStringLiteral("01/01/2025"), QStringLiteral("2,5")) +
                                 row(QStringLiteral("01/03/2026"), QStringLiteral("2,5")) +
                                 row(QStringLiteral("01/08/2026"), QStringLiteral("2,5")) +
                                 row(QStringLiteral("01/10/2026"), QStringLiteral("2,5")) +
                                 row(QStringLiteral("01/12/2026"), QStringLiteral("3,5")) +
                                 row(QStringLiteral("11/12/2026"), QStringLiteral("2,5"));

// Reads one column from top to bottom. Each cell must hold an item, since item() returns null for
// a cell that was never filled.
QStringList column(const QTableWidget* table, int c)
{
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r)
        texts << table->item(r, c)->text();
    return texts;
}

// Compares only the red, green and blue parts: qRgb() sets the alpha byte to 255, while the
// picture's own alpha may differ.
bool hasColour(const QImage& picture, QRgb colour)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if ((picture.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
        }
    }
    return false;
}

class HistoryWindowTest : public ::testing::Test
{
protected:
    // Replaces the whole file, as WriteOnly truncates it. Tests call this before open(), so that
    // the window finds the results when it is built.
    void writeHistory(const QByteArray& bytes)
    {
        QFile file(history.fileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The window must really be shown, since isVisible() is false for the children of a hidden
    // window. Handling the pending events lets the layout and the first painting happen before a
    // test looks.
    std::unique_ptr<HistoryWindow> open()
    {
        auto window = std::make_unique<HistoryWindow>(history, patient, today);
        window->show();
        QCoreApplication::processEvents();
        return window;
    }

    // Declared before history, whose path lies inside it; members are initialised in this order.
    QTemporaryDir folder;
    const InrHistory history{folder.filePath(QStringLiteral("tromblo-historique.csv"))};
    // The patient's target differs from the "INR entre 2 et 3" that row() gives by default, so a
    // test can tell the treatment's own target from that of a result.
    const PatientTreatment patient{QStringLiteral("Jean Test"),
                                   QStringLiteral("Prothèse valvulaire mécanique"),
                                   QStringLiteral("INR entre 2,5 et 3,5 voire 4")};
};

// Types a whole path in the file dialog's name field, as a user can.
void typeFileName(QFileDialog* dialog, const QString& path)
{
    // This is the object name of the field in Qt's own file dialog; a native dialog of the desktop
    // would have no such child.
    auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameField, nullptr);
    nameField->setText(path);
}

// The text pdftotext reads in a PDF file, empty when it cannot.
QString pdfText(const QString& fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {fileName, QStringLiteral("-")});
    // An unreadable or missing file gives an empty text, so the expected words are reported as not
    // found.
    if (!process.waitForFinished() || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The hand working of each period's time, day k of an interval of L days
// having the INR a + (b - a) * k / L:
// 01/10 -> 01/12 rises from 2,5 to 3,5 over 61 days, in range for k <= 30
// (31 days); 01/12 -> 11/12 falls back from 3,5 over 10 days, in range for
// k >= 5 (5 days); every other interval stays at 2,5.
// 3 months from 16/09: 15 days of 01/08 -> 01/10, then 61 and 10: 51 of 86.
// 6 months from 16/06: 46 days of 01/08 -> 01/10 more: 143 of 178 (80,3 %).
// 12 months from 16/12/2025: 75 days of 01/03 (2026) -> 01/08, and 01/03 ->
// 01/08 whole (153): 325 of 360 (90,3 %).
// The whole history adds 01/01/2025 -> 01/03/2026 (424 days): 674 of 709.
TEST_F(HistoryWindowTest, ThePeriodChoosesTheRowsAndTheTimeInRange)
{
    writeHistory(severalMonths);
    const auto window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Historique des INR de Jean Test"));
    // Six months is the period shown before anything is chosen.
    EXPECT_EQ(window->periodChoice->currentText(), QStringLiteral("6 derniers mois"));
    // The dates in the texts are the span actually measured: it ends at the last result,
    // 11/12/2026, and not today, and for the whole history it starts at the first result.
    const struct
    {
        HistoryWindow::Period period;
        QString choice;
        QStringList dates;
        QString time;
    } cases[] = {
        {HistoryWindow::LastThreeMonths,
         QStringLiteral("3 derniers mois"),
         {"11/12/2026", "01/12/2026", "01/10/2026"},
         QStringLiteral("Temps passé dans la cible : 59 % (méthode de Rosendaal, du 16/09/2026 au "
                        "11/12/2026)")},
        {HistoryWindow::LastSixMonths,
         QStringLiteral("6 derniers mois"),
         {"11/12/2026", "01/12/2026", "01/10/2026", "01/08/2026"},
         QStringLiteral("Temps passé dans la cible : 80 % (méthode de Rosendaal, du 16/06/2026 au "
                        "11/12/2026)")},
        {HistoryWindow::LastTwelveMonths,
         QStringLiteral("12 derniers mois"),
         {"11/12/2026", "01/12/2026", "01/10/2026", "01/08/2026", "01/03/2026"},
         QStringLiteral("Temps passé dans la cible : 90 % (méthode de Rosendaal, du 16/12/2025 au "
                        "11/12/2026)")},
        {HistoryWindow::WholeHistory,
         QStringLiteral("Tout l'historique"),
         {"11/12/2026", "01/12/2026", "01/10/2026", "01/08/2026", "01/03/2026", "01/01/2025"},
         QStringLiteral("Temps passé dans la cible : 95 % (méthode de Rosendaal, du 01/01/2025 au "
                        "11/12/2026)")},
    };
    for (const auto& c : cases) {
        // As the patient chooses it from the list.
        window->periodChoice->setCurrentIndex(c.period);
        // The enumerator itself served as the index, so the list must keep the order of Period;
        // comparing the text catches a list that was rearranged.
        EXPECT_EQ(window->periodChoice->currentText(), c.choice);
        EXPECT_EQ(column(window->resultsTable, 0), c.dates) << c.choice.toStdString();
        // Percentages are shown without decimals: 51 of 86 days is 59.3 and reads 59 %, 674 of 709
        // is 95.06 and reads 95 %.
        EXPECT_EQ(window->timeInRangeText->text(), c.time);
        // With at most six results the chart leaves none out, so it has one point for each row.
        EXPECT_EQ(window->chart->data().PointCount, c.dates.size());
        EXPECT_FALSE(window->notice->isVisible());
    }
}

TEST_F(HistoryWindowTest, TheTableShowsTheFileColumnsReadOnly)
{
    // The line is spelled out instead of built by row(), so the reading is tested on fixed bytes.
    // The quoted field holds a semicolon, which must not split it, and doubled quotes, which must
    // come out as single ones.
    writeHistory(header + "13/12/2026;2,5;\"dit \"\"non\"\"; puis\";+ 1/4 cp;INR entre 2,5 et "
                          "3,5;16/12/2026\n");
    const auto window = open();
    const QTableWidget* table = window->resultsTable;
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c)
        headers << table->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers, QStringList({"Date du prélèvement", "INR", "Conseil",
                                    "Modification de la posologie", "Cible", "Prochain contrôle"}));
    ASSERT_EQ(table->rowCount(), 1);
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c) {
        texts << table->item(0, c)->text();
        // Editing is barred twice over: each item lacks the editable flag, and the table below has
        // no trigger that would start an editor.
        EXPECT_FALSE(table->item(0, c)->flags() & Qt::ItemIsEditable);
    }
    EXPECT_EQ(texts, QStringList({"13/12/2026", "2,5", "dit \"non\"; puis", "+ 1/4 cp",
                                  "INR entre 2,5 et 3,5", "16/12/2026"}));
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(HistoryWindowTest, TheChartShowsTheInrBetweenTheBoundsOfItsTarget)
{
    // The first row, taken in from the follow-up table, has no target: it
    // takes the next result's.
    writeHistory(header + "01/12/2026;3,2;;idem;;\n" +
                 row(QStringLiteral("05/12/2026"), QStringLiteral("3,4"),
                     QStringLiteral("INR entre 2,5 et 3,5")) +
                 row(QStringLiteral("10/12/2026"), QStringLiteral("2,1")));
    const auto window = open();
    const TPlotvixGraph& chart = *window->chart;
    const struct
    {
        double lower, inr, upper;
        QDate date;
    } points[] = {{2.5, 3.2, 3.5, QDate(2026, 12, 1)},
                  {2.5, 3.4, 3.5, QDate(2026, 12, 5)},
                  {2.0, 2.1, 3.0, QDate(2026, 12, 10)}};
    ASSERT_EQ(chart.data().PointCount, 3);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(chart.value(1, p), points[p - 1].lower) << p;
        EXPECT_EQ(chart.value(2, p), points[p - 1].inr) << p;
        EXPECT_EQ(chart.value(3, p), points[p - 1].upper) << p;
        EXPECT_EQ(chart.PointDate(p), points[p - 1].date) << p;
    }
    EXPECT_EQ(chart.data().Header, QStringLiteral("Jean Test"));
    EXPECT_EQ(chart.picture().size(), chart.size());
    EXPECT_GT(chart.width(), 600);
    for (const QRgb colour : {qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 0)})
        EXPECT_TRUE(hasColour(chart.picture(), colour)) << std::hex << colour;
    EXPECT_FALSE(window->chartNote->isVisible());
}

TEST_F(HistoryWindowTest, TheChartsLegendIsTheFollowUpWindows)
{
    writeHistory(header + row(QStringLiteral("05/12/2026"), QStringLiteral("3,4")));
    const auto window = open();
    // The legend is found by its star label, and the star's parent then gives all the legend's
    // labels to compare with those of the follow-up window.
    const QLabel* star = nullptr;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text() == QLatin1String("*"))
            star = label;
    }
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(labelsLeftToRight(star->parentWidget()), followUpLegendSeen());
}

TEST_F(HistoryWindowTest, MoreResultsThanTheChartHoldsChartTheLatestAndSaySo)
{
    QByteArray bytes = header;
    const QDate first(2026, 1, 1);
    for (int i = 0; i < 130; ++i)
        bytes += row(first.addDays(2 * i).toString(QStringLiteral("dd/MM/yyyy")),
                     QString::number(2 + i % 10) + QStringLiteral(",5"));
    writeHistory(bytes);
    const auto window = open();
    window->showPeriod(HistoryWindow::WholeHistory);
    const TPlotvixGraph& chart = *window->chart;
    EXPECT_EQ(window->resultsTable->rowCount(), 130);
    ASSERT_EQ(chart.data().PointCount, 100);
    // The 31st result, of 01/01 + 60 days, opens the chart; the 130th closes it.
    EXPECT_EQ(chart.value(2, 1), 2 + 30 % 10 + 0.5);
    EXPECT_EQ(chart.value(2, 100), 2 + 129 % 10 + 0.5);
    EXPECT_EQ(chart.PointDate(100), QDate(2026, 9, 16));
    EXPECT_TRUE(window->chartNote->isVisible());
    EXPECT_EQ(window->chartNote->text(),
              QStringLiteral(
                  "Le graphique ne montre que les 100 derniers résultats de la période, sur 130."));

    window->showPeriod(HistoryWindow::LastThreeMonths);
    EXPECT_EQ(chart.data().PointCount, window->resultsTable->rowCount());
    EXPECT_FALSE(window->chartNote->isVisible());
}

TEST_F(HistoryWindowTest, AnEmptyHistoryShowsAnEmptyTableAndSaysSo)
{
    // The null array stands for a history file that does not exist, the header for a file without
    // results. The null case has to come first, as the second one leaves a file in the folder.
    for (const QByteArray& contents : {QByteArray(), header}) {
        if (!contents.isNull())
            writeHistory(contents);
        const auto window = open();
        EXPECT_EQ(window->resultsTable->rowCount(), 0);
        EXPECT_TRUE(window->notice->isVisible());
        EXPECT_EQ(window->notice->text(),
                  QStringLiteral("L'historique ne contient encore aucun résultat : chaque "
                                 "conseil demandé sur un INR dosé y sera ajouté."));
        // A time in range needs an interval between two days, so the text gives the reason in
        // place of a number such as 0 %.
        EXPECT_EQ(window->timeInRangeText->text(),
                  QStringLiteral("Temps passé dans la cible : non calculable, il faut au moins "
                                 "deux résultats de jours différents sur la période."));
    }
}

TEST_F(HistoryWindowTest, APeriodWithoutResultsSaysSoAndNeverShowsAPercentage)
{
    // Both results lie before 16/09/2026, where the three months begin. The history is thus not
    // empty and the notice must speak of the period.
    writeHistory(header + row(QStringLiteral("01/03/2026"), QStringLiteral("2,5")) +
                 row(QStringLiteral("01/04/2026"), QStringLiteral("2,5")));
    const auto window = open();
    window->showPeriod(HistoryWindow::LastThreeMonths);
    EXPECT_EQ(window->resultsTable->rowCount(), 0);
    EXPECT_TRUE(window->notice->isVisible());
    EXPECT_EQ(window->notice->text(), QStringLiteral("Aucun résultat sur cette période."));
    EXPECT_FALSE(window->timeInRangeText->text().contains(QLatin1Char('%')));
}

TEST_F(HistoryWindowTest, NewestFirstByDateWithALaterResultOfADayAboveAnEarlierOne)
{
    // Out of date order in the file: a sample dated back, two of one day, and
    // one dated after today, which only the whole history takes in.
    writeHistory(header + row(QStringLiteral("10/12/2026"), QStringLiteral("2,1")) +
                 row(QStringLiteral("20/12/2026"), QStringLiteral("2,2")) +
                 row(QStringLiteral("05/12/2026"), QStringLiteral("2,3")) +
                 row(QStringLiteral("10/12/2026"), QStringLiteral("2,4")));
    const auto window = open();
    window->showPeriod(HistoryWindow::LastThreeMonths);
    // The result of 20/12 lies after today and is left out. Of the two on 10/12 the one written
    // later in the file, 2,4, stands first.
    EXPECT_EQ(column(window->resultsTable, 1), QStringList({"2,4", "2,1", "2,3"}));
    window->showPeriod(HistoryWindow::WholeHistory);
    EXPECT_EQ(column(window->resultsTable, 1), QStringList({"2,2", "2,4", "2,1", "2,3"}));
    const TPlotvixGraph& chart = *window->chart;
    ASSERT_EQ(chart.data().PointCount, 4);
    // The chart runs the other way, from the oldest to the newest, so its points are the table's
    // rows in exactly reversed order, the two of one day included.
    for (const auto& [point, inr] : {std::pair{1, 2.3}, {2, 2.1}, {3, 2.4}, {4, 2.2}})
        EXPECT_EQ(chart.value(2, point), inr) << point;
}

TEST_F(HistoryWindowTest, AHistoryThatCannotBeReadIsSaidSo)
{
    // A folder in the place of the file cannot be read as one, even by root, which ignores file
    // modes.
    ASSERT_TRUE(QDir().mkdir(history.fileName()));
    const auto window = open();
    EXPECT_TRUE(window->notice->isVisible());
    EXPECT_EQ(window->notice->text(),
              QStringLiteral("L'historique %1 ne peut pas être lu : vérifiez que vous avez le "
                             "droit de lire ce fichier.")
                  .arg(history.fileName()));
    // Not the chart's own demonstration, nor an empty table: nothing but why.
    EXPECT_FALSE(window->chart->isVisible());
    EXPECT_FALSE(window->resultsTable->isVisible());
    EXPECT_FALSE(window->periodChoice->isVisible());
    EXPECT_FALSE(window->timeInRangeText->isVisible());
    EXPECT_FALSE(window->printButton->isVisible());
    EXPECT_FALSE(window->pdfButton->isVisible());
    // The way out has to remain when everything else is hidden.
    EXPECT_TRUE(window->closeButton->isVisible());
}

TEST_F(HistoryWindowTest, TheReportTellsThePeriodShown)
{
    writeHistory(severalMonths);
    const auto window = open();
    // The report's period ends today even though the last result is of 11/12/2026, unlike the time
    // in range, which is measured up to that result.
    const struct
    {
        HistoryWindow::Period period;
        QDate start;
        QDate end;
        QStringList dates; // newest first
    } cases[] = {
        {HistoryWindow::LastThreeMonths,
         QDate(2026, 9, 16),
         today,
         {"11/12/2026", "01/12/2026", "01/10/2026"}},
        {HistoryWindow::LastTwelveMonths,
         QDate(2025, 12, 16),
         today,
         {"11/12/2026", "01/12/2026", "01/10/2026", "01/08/2026", "01/03/2026"}},
        // The whole history runs from its first result to today.
        {HistoryWindow::WholeHistory,
         QDate(2025, 1, 1),
         today,
         {"11/12/2026", "01/12/2026", "01/10/2026", "01/08/2026", "01/03/2026", "01/01/2025"}},
    };
    for (const auto& c : cases) {
        // The content is asked for after each change on the same window, so anything kept from the
        // previous period would show as a wrong date.
        window->showPeriod(c.period);
        const HistoryReportContent content = window->reportContent();
        EXPECT_EQ(content.periodStart, c.start) << c.period;
        EXPECT_EQ(content.periodEnd, c.end) << c.period;
        QStringList dates;
        for (const InrResult& result : content.results)
            dates << result.sampleDate;
        EXPECT_EQ(dates, c.dates) << c.period;
        // The report repeats the sentence on the window word for word, so the two cannot give
        // different percentages.
        EXPECT_EQ(content.timeInRange, window->timeInRangeText->text()) << c.period;
        EXPECT_EQ(content.patientName, patient.name);
        EXPECT_EQ(content.indication, patient.indication);
        // This is the target of the treatment, 2,5 to 3,5 voire 4, and not the 2 to 3 of the rows.
        EXPECT_EQ(content.target, patient.target);
    }
}

TEST_F(HistoryWindowTest, SavingAsPdfWritesTheReportOfThePeriodInTheFileChosen)
{
    writeHistory(severalMonths);
    const auto window = open();
    window->showPeriod(HistoryWindow::LastThreeMonths);
    const QString chosen = folder.filePath(QStringLiteral("rapport.pdf"));
    QString suggested;
    // Must be set up before the click below: the click runs the dialog to its end, and only this
    // callback can act while it is open.
    const auto watch = whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The suggestion has to be read before the path is typed, which replaces it.
        suggested = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        typeFileName(dialog, chosen);
        // QFileDialog declares done() as protected, so it is called through QDialog, where it is
        // public; being virtual it still runs the file dialog's version.
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    window->pdfButton->click();
    watch->stop();
    EXPECT_EQ(suggested, QStringLiteral("Rapport INR 2026-12-16.pdf"));

    // Read back from the file itself, which proves that it is a readable PDF at the path typed.
    const QString text = pdfText(chosen);
    for (const char* expected : {"Jean Test", "Prothèse valvulaire mécanique", "01/10/2026",
                                 "11/12/2026", "Temps passé dans la cible"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // Outside the period shown.
    EXPECT_FALSE(text.contains(QStringLiteral("01/08/2026")));
}

TEST_F(HistoryWindowTest, AReportThatCannotBeWrittenSaysWhereAndWritesNothing)
{
    writeHistory(severalMonths);
    const auto window = open();
    // A folder stands where the file should go: no file can replace it.
    const QString chosen = folder.filePath(QStringLiteral("rapport.pdf"));
    ASSERT_TRUE(QDir().mkdir(chosen));
    // Receives what the message box says; it belongs to the test so that it can be checked after
    // the box has closed.
    CapturedBox errorBox;
    const auto watch = whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        typeFileName(dialog, chosen);
        // Arranged before the dialog is finished, because the error box opens within the same
        // click, before the test gets control back.
        acceptNextMessageBox(errorBox);
        // Ends the dialog directly: accepting a folder's name the usual way would make the file
        // dialog enter that folder instead of closing.
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    window->pdfButton->click();
    watch->stop();
    ASSERT_TRUE(errorBox.seen);
    // Only the beginning is compared; the reason after the colon is left open.
    EXPECT_TRUE(errorBox.text.startsWith(
        QStringLiteral("Impossible d'enregistrer le rapport dans le fichier %1 :").arg(chosen)))
        << errorBox.text.toStdString();
    EXPECT_TRUE(QFileInfo(chosen).isDir());
    // Neither the report nor a temporary file may end up inside the folder.
    EXPECT_TRUE(QDir(chosen).isEmpty());
}

TEST_F(HistoryWindowTest, CancellingTheFileChoiceWritesNothing)
{
    writeHistory(severalMonths);
    const auto window = open();
    const QStringList before = QDir(folder.path()).entryList(QDir::Files);
    // Closing the dialog counts as rejecting it, as when the user presses Escape.
    const auto watch = whenModalOpens([](QWidget* modal) { modal->close(); });
    window->pdfButton->click();
    watch->stop();
    // The same names as before the click, so no report and no empty file was created.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), before);
}

using HistoryMenu = WindowTest;

TEST_F(HistoryMenu, TheEditionMenuOpensTheHistoryBesideThePatientFile)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
    {
        QFile file(historyFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Dated on the machine's current day and not the fixed one above, so that it lies within
        // the six months shown at first whenever the test runs.
        file.write(header + row(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                                QStringLiteral("2,7")));
    }
    openWindow();
    showWindow();
    ASSERT_TRUE(window->editMenu->actions().contains(window->historyAction));
    EXPECT_EQ(window->historyAction->text(), QStringLiteral("&Historique…"));

    QString title;
    QStringList inrs;
    HistoryReportContent report;
    const auto watch = whenModalOpens([&](QWidget* modal) {
        // The callback may meet another modal window; it then leaves it alone, and the empty title
        // makes the checks below fail.
        auto* history = qobject_cast<HistoryWindow*>(modal);
        if (!history)
            return;
        title = history->windowTitle();
        // Everything is copied out before the close button is clicked, since the history window
        // does not outlive the menu action.
        inrs = column(history->resultsTable, 1);
        report = history->reportContent();
        history->closeButton->click();
    });
    // Does not return until the history window has closed, so the values filled in by the callback
    // are ready on the next lines.
    window->historyAction->trigger();
    watch->stop();
    EXPECT_EQ(title, QStringLiteral("Historique des INR de Jean Test"));
    EXPECT_EQ(inrs, QStringList{QStringLiteral("2,7")});
    // The report names the treatment the follow-up window shows.
    EXPECT_EQ(report.patientName, QStringLiteral("Jean Test"));
    EXPECT_EQ(report.indication, window->indicationComboBox->currentText());
    EXPECT_EQ(report.target, window->targetEdit->text());
    // Two empty targets would also pass the comparison above; this rules that out.
    EXPECT_FALSE(report.target.isEmpty());
    // A window that was only hidden would still be a child here, and one more would pile up each
    // time the menu is used.
    EXPECT_EQ(window->findChildren<HistoryWindow*>().size(), 0) << "closed and gone";
}

} // namespace
