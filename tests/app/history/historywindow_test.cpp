#include "historywindow.h"

#include "colourschemes_fixture.h"
#include "errors.h"
#include "historyreport.h"
#include "patientbirthdate.h"
#include "plotvixgraph.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray header =
    "Date du pr\xc3\xa9l\xc3\xa8vement;INR;Conseil;Modification de la posologie;Cible;"
    "Prochain contr\xc3\xb4le\n";

QByteArray row(const QString& date, const QString& inr,
               const QString& target = QStringLiteral("INR entre 2 et 3"))
{
    return InrHistory::line({date, inr, QStringLiteral("Conseil du %1").arg(date),
                             QStringLiteral("idem"), target, QStringLiteral("01/01/2027")});
}

const QDate today(2026, 12, 16);

// Results from two years back to last week, so that each period holds more
// than the shorter ones.
const QByteArray severalMonths = header + row(QStringLiteral("01/01/2025"), QStringLiteral("2,5")) +
                                 row(QStringLiteral("01/03/2026"), QStringLiteral("2,5")) +
                                 row(QStringLiteral("01/08/2026"), QStringLiteral("2,5")) +
                                 row(QStringLiteral("01/10/2026"), QStringLiteral("2,5")) +
                                 row(QStringLiteral("01/12/2026"), QStringLiteral("3,5")) +
                                 row(QStringLiteral("11/12/2026"), QStringLiteral("2,5"));

QStringList column(const QTableView* table, int c)
{
    QStringList texts;
    const QAbstractItemModel* model = table->model();
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->index(r, c).data().toString();
    return texts;
}

int rowCount(const QTableView* table)
{
    return table->model()->rowCount();
}

// Types a date of birth into the window's field and presses Enter.
void typeBirthDate(HistoryWindow& window, const QString& text)
{
    window.birthDateEdit->setFocus();
    window.birthDateEdit->setText(text);
    QTest::keyClick(window.birthDateEdit, Qt::Key_Return);
}

// Waits until the window has read its history, on its worker thread.
bool read(HistoryWindow& window)
{
    return QTest::qWaitFor([&window] { return window.isRead(); }, 10000);
}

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
    void writeHistory(const QByteArray& bytes)
    {
        QFile file(history.fileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    std::unique_ptr<HistoryWindow> open()
    {
        auto window = std::make_unique<HistoryWindow>(history, patient, today, printer,
                                                      colourSchemeFile, nullptr, nullptr,
                                                      HistoryReport::maker(colourSchemeFile));
        window->show();
        EXPECT_TRUE(read(*window));
        return window;
    }

    QTemporaryDir folder;
    QPrinter printer;
    const InrHistory history{folder.filePath(QStringLiteral("tromblo-historique.csv"))};
    // None there: the charts take their default colours.
    const QString colourSchemeFile = folder.filePath(QStringLiteral("MERIDAN.INI"));
    const PatientTreatment patient{QStringLiteral("Jean Test"),
                                   QStringLiteral("Prothèse valvulaire mécanique"),
                                   QStringLiteral("INR entre 2,5 et 3,5 voire 4")};
};

// Types a whole path in the file dialog's name field, as a user can.
void typeFileName(QFileDialog* dialog, const QString& path)
{
    auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameField, nullptr);
    nameField->setText(path);
}

// Saves the report as PDF into that file, named in the file dialog as a user
// can, and keeps the message box that follows, if one does.
void saveAsPdfIn(HistoryWindow& window, const QString& file, CapturedBox& box)
{
    const auto watch = whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        typeFileName(dialog, file);
        acceptNextMessageBox(box);
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    window.pdfButton->click();
    watch->stop();
}

// The text pdftotext reads in a PDF file, empty when it cannot.
QString pdfText(const QString& fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {fileName, QStringLiteral("-")});
    if (!process.waitForFinished() || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The hand working of each period's time, day k of an interval of L days
// having the INR a + (b - a) * k / L: only 01/12 -> 11/12 (10 days) has its
// tests at most 56 days apart, and falls from 3,5 to 2,5: in range for
// k >= 5, 5 of 10 (50 %) in every period. The intervals 01/01/2025 ->
// 01/03/2026 (424 days), 01/03 -> 01/08 (153), 01/08 -> 01/10 and 01/10 ->
// 01/12 (61 each) are left out for their days in the period:
// 3 months from 16/09: 15 + 61 = 76 days; 6 months from 16/06: 46 + 61 + 61
// = 168; 12 months from 16/12/2025: 75 + 153 + 61 + 61 = 350; the whole
// history 424 + 153 + 61 + 61 = 699.
TEST_F(HistoryWindowTest, ThePeriodChoosesTheRowsAndTheTimeInRange)
{
    writeHistory(severalMonths);
    const auto window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Historique des INR de Jean Test"));
    EXPECT_EQ(window->periodChoice->currentText(), QStringLiteral("6 derniers mois"));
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
         QStringLiteral("Temps passé dans la cible : 50 % (méthode de Rosendaal, 10 jours mesurés "
                        "du 01/12/2026 au 11/12/2026) ; 76 jours de la période laissés de "
                        "côté, faute de contrôle pendant plus de 56 jours (du 01/08/2026 au "
                        "01/10/2026, du 01/10/2026 au 01/12/2026)")},
        {HistoryWindow::LastSixMonths,
         QStringLiteral("6 derniers mois"),
         {"11/12/2026", "01/12/2026", "01/10/2026", "01/08/2026"},
         QStringLiteral("Temps passé dans la cible : 50 % (méthode de Rosendaal, 10 jours mesurés "
                        "du 01/12/2026 au 11/12/2026) ; 168 jours de la période laissés de "
                        "côté, faute de contrôle pendant plus de 56 jours (du 01/03/2026 au "
                        "01/08/2026, du 01/08/2026 au 01/10/2026, du 01/10/2026 au 01/12/2026)")},
        {HistoryWindow::LastTwelveMonths,
         QStringLiteral("12 derniers mois"),
         {"11/12/2026", "01/12/2026", "01/10/2026", "01/08/2026", "01/03/2026"},
         QStringLiteral("Temps passé dans la cible : 50 % (méthode de Rosendaal, 10 jours mesurés "
                        "du 01/12/2026 au 11/12/2026) ; 350 jours de la période laissés de "
                        "côté, faute de contrôle pendant plus de 56 jours (du 01/01/2025 au "
                        "01/03/2026, du 01/03/2026 au 01/08/2026, du 01/08/2026 au 01/10/2026, du "
                        "01/10/2026 au 01/12/2026)")},
        {HistoryWindow::WholeHistory,
         QStringLiteral("Tout l'historique"),
         {"11/12/2026", "01/12/2026", "01/10/2026", "01/08/2026", "01/03/2026", "01/01/2025"},
         QStringLiteral("Temps passé dans la cible : 50 % (méthode de Rosendaal, 10 jours mesurés "
                        "du 01/12/2026 au 11/12/2026) ; 699 jours de la période laissés de "
                        "côté, faute de contrôle pendant plus de 56 jours (du 01/01/2025 au "
                        "01/03/2026, du 01/03/2026 au 01/08/2026, du 01/08/2026 au 01/10/2026, du "
                        "01/10/2026 au 01/12/2026)")},
    };
    for (const auto& c : cases) {
        // As the patient chooses it from the list.
        window->periodChoice->setCurrentIndex(c.period);
        EXPECT_EQ(window->periodChoice->currentText(), c.choice);
        EXPECT_EQ(column(window->resultsTable, 0), c.dates) << c.choice.toStdString();
        EXPECT_EQ(window->timeInRangeText->text(), c.time);
        EXPECT_EQ(window->chart->data().PointCount, c.dates.size());
        EXPECT_FALSE(window->notice->isVisible());
    }
}

TEST_F(HistoryWindowTest, TheTableShowsTheFileColumnsReadOnly)
{
    writeHistory(header + "13/12/2026;2,5;\"dit \"\"non\"\"; puis\";+ 1/4 cp;INR entre 2,5 et "
                          "3,5;16/12/2026\n");
    const auto window = open();
    const QAbstractItemModel* table = window->resultsTable->model();
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c)
        headers << table->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Date du prélèvement", "INR", "Conseil",
                                    "Modification de la posologie", "Cible", "Prochain contrôle"}));
    ASSERT_EQ(table->rowCount(), 1);
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c) {
        texts << table->index(0, c).data().toString();
        EXPECT_FALSE(table->flags(table->index(0, c)) & Qt::ItemIsEditable);
    }
    EXPECT_EQ(texts, QStringList({"13/12/2026", "2,5", "dit \"non\"; puis", "+ 1/4 cp",
                                  "INR entre 2,5 et 3,5", "16/12/2026"}));
    EXPECT_EQ(window->resultsTable->editTriggers(), QAbstractItemView::NoEditTriggers);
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
        EXPECT_EQ(chart.pointDate(p), points[p - 1].date) << p;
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
    EXPECT_EQ(rowCount(window->resultsTable), 130);
    ASSERT_EQ(chart.data().PointCount, 100);
    // The 31st result, of 01/01 + 60 days, opens the chart; the 130th closes it.
    EXPECT_EQ(chart.value(2, 1), 2 + 30 % 10 + 0.5);
    EXPECT_EQ(chart.value(2, 100), 2 + 129 % 10 + 0.5);
    EXPECT_EQ(chart.pointDate(100), QDate(2026, 9, 16));
    EXPECT_TRUE(window->chartNote->isVisible());
    EXPECT_EQ(window->chartNote->text(),
              QStringLiteral(
                  "Le graphique ne montre que les 100 derniers jours de contrôle de la période, "
                  "sur 130."));

    window->showPeriod(HistoryWindow::LastThreeMonths);
    EXPECT_EQ(chart.data().PointCount, rowCount(window->resultsTable));
    EXPECT_FALSE(window->chartNote->isVisible());
}

TEST_F(HistoryWindowTest, AnEmptyHistoryShowsAnEmptyTableAndSaysSo)
{
    for (const QByteArray& contents : {QByteArray(), header}) {
        if (!contents.isNull())
            writeHistory(contents);
        const auto window = open();
        EXPECT_EQ(rowCount(window->resultsTable), 0);
        EXPECT_TRUE(window->notice->isVisible());
        EXPECT_EQ(window->notice->text(),
                  QStringLiteral("L'historique ne contient encore aucun résultat : chaque "
                                 "conseil demandé sur un INR dosé y sera ajouté."));
        EXPECT_EQ(window->timeInRangeText->text(),
                  QStringLiteral("Temps passé dans la cible : non calculable, il faut au moins "
                                 "deux contrôles de jours différents, à 56 jours au plus l'un de "
                                 "l'autre, sur la période"));
    }
}

TEST_F(HistoryWindowTest, APeriodWithoutResultsSaysSoAndNeverShowsAPercentage)
{
    writeHistory(header + row(QStringLiteral("01/03/2026"), QStringLiteral("2,5")) +
                 row(QStringLiteral("01/04/2026"), QStringLiteral("2,5")));
    const auto window = open();
    window->showPeriod(HistoryWindow::LastThreeMonths);
    EXPECT_EQ(rowCount(window->resultsTable), 0);
    EXPECT_TRUE(window->notice->isVisible());
    EXPECT_EQ(window->notice->text(), QStringLiteral("Aucun résultat sur cette période."));
    EXPECT_FALSE(window->timeInRangeText->text().contains(QLatin1Char('%')));
}

TEST_F(HistoryWindowTest, NewestFirstByDateAndAResultDatedAfterTodayOnlyPointedOut)
{
    // Out of date order in the file: a sample dated back, two of one day, and
    // one dated after today, which no period takes in.
    writeHistory(header + row(QStringLiteral("10/12/2026"), QStringLiteral("2,1")) +
                 row(QStringLiteral("20/12/2026"), QStringLiteral("2,2")) +
                 row(QStringLiteral("05/12/2026"), QStringLiteral("2,3")) +
                 row(QStringLiteral("10/12/2026"), QStringLiteral("2,4")));
    const auto window = open();
    for (const HistoryWindow::Period period :
         {HistoryWindow::LastThreeMonths, HistoryWindow::WholeHistory}) {
        window->showPeriod(period);
        EXPECT_EQ(column(window->resultsTable, 1), QStringList({"2,4", "2,1", "2,3"}));
        // One point a day, the mean of the day's results, as the figures count it.
        const TPlotvixGraph& chart = *window->chart;
        ASSERT_EQ(chart.data().PointCount, 2);
        EXPECT_EQ(chart.value(2, 1), 2.3);
        EXPECT_DOUBLE_EQ(chart.value(2, 2), 2.25);
        EXPECT_TRUE(window->figuresText->text().contains(
            QStringLiteral("Résultats datés après aujourd'hui : non comptés ni montrés, vérifiez "
                           "leur date : 20/12/2026 (INR 2,2)")));
        EXPECT_EQ(window->reportContent().periodEnd, today);
    }
}

TEST_F(HistoryWindowTest, AHistoryThatCannotBeReadIsSaidSo)
{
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
    EXPECT_TRUE(window->closeButton->isVisible());
}

TEST_F(HistoryWindowTest, TheReportTellsThePeriodShown)
{
    writeHistory(severalMonths);
    const auto window = open();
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
        window->showPeriod(c.period);
        const HistoryReportContent content = window->reportContent();
        EXPECT_EQ(content.periodStart, c.start) << c.period;
        EXPECT_EQ(content.periodEnd, c.end) << c.period;
        QStringList dates;
        for (const InrResult& result : content.results)
            dates << result.sampleDate;
        EXPECT_EQ(dates, c.dates) << c.period;
        ASSERT_FALSE(content.figures.isEmpty());
        EXPECT_EQ(content.figures[0].first + QStringLiteral(" : ") + content.figures[0].second,
                  window->timeInRangeText->text())
            << c.period;
        QStringList others;
        for (qsizetype i = 1; i < content.figures.size(); ++i)
            others << content.figures[i].first + QStringLiteral(" : ") + content.figures[i].second;
        EXPECT_EQ(others.join(QLatin1Char('\n')), window->figuresText->text()) << c.period;
        EXPECT_EQ(content.periodTargets, QStringLiteral("INR entre 2 et 3"));
        EXPECT_EQ(content.patientName, patient.name);
        EXPECT_EQ(content.indication, patient.indication);
        EXPECT_EQ(content.target, patient.target);
    }
}

const QString badColourBox = QStringLiteral("'clPink' n'est pas une valeur entière correcte.");

TEST_F(HistoryWindowTest, AChartThatCannotBeDrawnIsSaidOnceAndThePeriodStillShows)
{
    writeHistory(severalMonths);
    const auto window = open();
    window->chart->SetIniFileName(QStringLiteral(TROMBLO_FIXTURES "/chart/bad.ini"));
    CapturedBox box;
    acceptNextMessageBox(box);
    // As the patient chooses it from the list: the list's signal brings no
    // error back into the list's own code.
    EXPECT_NO_THROW(window->periodChoice->setCurrentIndex(HistoryWindow::WholeHistory));
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.text, badColourBox);
    EXPECT_EQ(rowCount(window->resultsTable), 6);
    EXPECT_TRUE(window->timeInRangeText->text().contains(QStringLiteral("699 jours")));

    // Drawn again at another size, it tells nothing new.
    CapturedBox again;
    acceptNextMessageBox(again);
    EXPECT_NO_THROW(window->resize(window->width() + 60, window->height() + 40));
    QCoreApplication::processEvents();
    EXPECT_FALSE(again.seen) << again.text.toStdString();
}

TEST_F(HistoryWindowTest, AWindowOnAHistoryReadAlreadyOpensThoughItsChartCannotBeDrawn)
{
    writeHistory(severalMonths);
    HistoryCache cache;
    {
        HistoryWindow first(history, patient, today, printer, colourSchemeFile, nullptr, &cache);
        ASSERT_TRUE(read(first));
    }
    const OwnColourSchemes badColours(QStringLiteral(TROMBLO_FIXTURES "/chart/bad.ini"));
    CapturedBox box;
    acceptNextMessageBox(box);
    std::unique_ptr<HistoryWindow> window;
    ASSERT_NO_THROW(window = std::make_unique<HistoryWindow>(history, patient, today, printer,
                                                             badColours.file(), nullptr, &cache));
    EXPECT_TRUE(window->isRead()) << "from the cache, at once";
    EXPECT_EQ(rowCount(window->resultsTable), 4);
    EXPECT_FALSE(box.seen) << "no box while the window is made";
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&box] { return box.seen; }, 10000));
    EXPECT_EQ(box.text, badColourBox);
}

// A report maker that keeps what it is asked, in place of the report.
struct ReportRequests
{
    QList<HistoryReportContent> contents;
    QStringList files;
    HistoryReportMaker maker(bool fails)
    {
        return {[](const HistoryReportContent&, QPrinter&, const HistoryReportMaker::Progress&) {},
                [this, fails](const HistoryReportContent& content, const QString& file,
                              const HistoryReportMaker::Progress&) {
                    contents << content;
                    files << file;
                    if (fails)
                        throw EConvertError(QStringLiteral("'clPink' n'est pas une valeur "
                                                           "entière correcte"));
                    return true;
                }};
    }
};

TEST_F(HistoryWindowTest, TheReportIsMadeByTheMakerTheWindowIsGivenOfThePeriodShown)
{
    writeHistory(severalMonths);
    for (const bool fails : {false, true}) {
        ReportRequests requests;
        HistoryWindow window(history, patient, today, printer, colourSchemeFile, nullptr, nullptr,
                             requests.maker(fails));
        window.show();
        ASSERT_TRUE(read(window));
        window.showPeriod(HistoryWindow::LastThreeMonths);
        const QString chosen = folder.filePath(QStringLiteral("rapport.pdf"));
        CapturedBox box;
        EXPECT_NO_THROW(saveAsPdfIn(window, chosen, box)) << fails;
        ASSERT_EQ(requests.files, QStringList{chosen}) << fails;
        EXPECT_EQ(requests.contents[0].results.size(), 3) << fails;
        EXPECT_EQ(requests.contents[0].periodStart, window.reportContent().periodStart) << fails;
        EXPECT_EQ(box.seen, fails);
        EXPECT_EQ(box.text, fails ? badColourBox : QString());
    }
}

TEST_F(HistoryWindowTest, WithoutTheWayToMakeTheReportNoneIsOffered)
{
    writeHistory(severalMonths);
    HistoryWindow window(history, patient, today, printer, colourSchemeFile);
    window.show();
    ASSERT_TRUE(read(window));
    EXPECT_FALSE(window.printButton->isVisible());
    EXPECT_FALSE(window.pdfButton->isVisible());
    EXPECT_TRUE(window.closeButton->isVisible());
}

class HistoryWindowBirthDate : public HistoryWindowTest
{
protected:
    void SetUp() override
    {
        writeHistory(severalMonths);
        withFile.patientFile = folder.filePath(QStringLiteral("tromblo.ini"));
    }
    PatientTreatment withFile = patient;
};

TEST_F(HistoryWindowBirthDate, TheDateTypedIsKeptForThePatientAndGoesIntoTheReport)
{
    {
        HistoryWindow window(history, withFile, today, printer, colourSchemeFile);
        window.show();
        ASSERT_TRUE(read(window));
        EXPECT_TRUE(window.birthDateEdit->isVisible());
        EXPECT_TRUE(window.birthDateEdit->text().isEmpty());
        EXPECT_FALSE(window.reportContent().birthDate.isValid());
        typeBirthDate(window, QStringLiteral("7/3/1948"));
        EXPECT_EQ(window.birthDateEdit->text(), QStringLiteral("07/03/1948"));
        EXPECT_TRUE(window.isVisible()) << "Enter took the date, not the default button";
        EXPECT_EQ(window.reportContent().birthDate, QDate(1948, 3, 7));
    }
    HistoryWindow again(history, withFile, today, printer, colourSchemeFile);
    ASSERT_TRUE(read(again));
    EXPECT_EQ(again.birthDateEdit->text(), QStringLiteral("07/03/1948"));
    EXPECT_EQ(again.reportContent().birthDate, QDate(1948, 3, 7));

    // Another patient in the same file has none.
    withFile.name = QStringLiteral("Marie Autre");
    HistoryWindow other(history, withFile, today, printer, colourSchemeFile);
    ASSERT_TRUE(read(other));
    EXPECT_TRUE(other.birthDateEdit->text().isEmpty());
    EXPECT_FALSE(other.reportContent().birthDate.isValid());
}

TEST_F(HistoryWindowBirthDate, ADateThatIsNoPastDateIsRefusedAndTheOneKeptStays)
{
    HistoryWindow window(history, withFile, today, printer, colourSchemeFile);
    window.show();
    ASSERT_TRUE(read(window));
    typeBirthDate(window, QStringLiteral("07/03/1948"));
    for (const char* typed : {"31/02/1950", "01/01/2030", "hier"}) {
        QString boxText;
        const auto watch = whenModalOpens([&boxText](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxText = box->text();
                box->accept();
            }
        });
        typeBirthDate(window, QString::fromUtf8(typed));
        watch->stop();
        EXPECT_EQ(boxText,
                  QStringLiteral("'%1' n'est pas une date de naissance correcte : tapez-la "
                                 "sous la forme jj/mm/aaaa.")
                      .arg(QString::fromUtf8(typed)))
            << typed;
        EXPECT_EQ(window.birthDateEdit->text(), QStringLiteral("07/03/1948")) << typed;
    }
    EXPECT_EQ(StoredBirthDate(withFile.patientFile, withFile.name), QDate(1948, 3, 7));
}

TEST_F(HistoryWindowTest, SavingAsPdfWritesTheReportOfThePeriodInTheFileChosen)
{
    writeHistory(severalMonths);
    const auto window = open();
    window->showPeriod(HistoryWindow::LastThreeMonths);
    const QString chosen = folder.filePath(QStringLiteral("rapport.pdf"));
    QString suggested;
    const auto watch = whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        suggested = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        typeFileName(dialog, chosen);
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    window->pdfButton->click();
    watch->stop();
    EXPECT_EQ(suggested, QStringLiteral("Rapport INR 2026-12-16.pdf"));

    const QString text = pdfText(chosen);
    for (const char* expected : {"Jean Test", "Prothèse valvulaire mécanique", "01/10/2026",
                                 "11/12/2026", "Temps passé dans la cible"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // Outside the period shown: its row, though the figures name its date
    // where a gap starts.
    EXPECT_FALSE(text.contains(QStringLiteral("Conseil du 01/08/2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("Conseil du 01/10/2026")));
}

TEST_F(HistoryWindowTest, AReportThatCannotBeWrittenSaysWhereAndWritesNothing)
{
    writeHistory(severalMonths);
    const auto window = open();
    // A folder stands where the file should go: no file can replace it.
    const QString chosen = folder.filePath(QStringLiteral("rapport.pdf"));
    ASSERT_TRUE(QDir().mkdir(chosen));
    CapturedBox errorBox;
    saveAsPdfIn(*window, chosen, errorBox);
    ASSERT_TRUE(errorBox.seen);
    EXPECT_TRUE(errorBox.text.startsWith(
        QStringLiteral("Impossible d'enregistrer le rapport dans le fichier %1 :").arg(chosen)))
        << errorBox.text.toStdString();
    EXPECT_TRUE(QFileInfo(chosen).isDir());
    EXPECT_TRUE(QDir(chosen).isEmpty());
}

TEST_F(HistoryWindowTest, CancellingTheFileChoiceWritesNothing)
{
    writeHistory(severalMonths);
    const auto window = open();
    const QStringList before = QDir(folder.path()).entryList(QDir::Files);
    const auto watch = whenModalOpens([](QWidget* modal) { modal->close(); });
    window->pdfButton->click();
    watch->stop();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), before);
}

class HistoryMenu : public WindowTest
{
protected:
    // A patient file and, beside it, a history of one result of 2,7 today.
    void writePatientWithAResultOfToday()
    {
        writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
        QFile file(historyFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(header + row(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                                QStringLiteral("2,7")));
    }
};

TEST_F(HistoryMenu, TheEditionMenuOpensTheHistoryBesideThePatientFile)
{
    writePatientWithAResultOfToday();
    openWindow();
    showWindow();
    ASSERT_TRUE(editMenu()->actions().contains(historyAction()));
    EXPECT_EQ(historyAction()->text(), QStringLiteral("&Historique…"));

    QString title;
    QStringList inrs;
    HistoryReportContent report;
    const auto watch = whenModalOpens([&](QWidget* modal) {
        auto* history = qobject_cast<HistoryWindow*>(modal);
        if (!history)
            return;
        ASSERT_TRUE(read(*history));
        title = history->windowTitle();
        inrs = column(history->resultsTable, 1);
        report = history->reportContent();
        history->closeButton->click();
    });
    historyAction()->trigger();
    watch->stop();
    EXPECT_EQ(title, QStringLiteral("Historique des INR de Jean Test"));
    EXPECT_EQ(inrs, QStringList{QStringLiteral("2,7")});
    // The report names the treatment the follow-up window shows.
    EXPECT_EQ(report.patientName, QStringLiteral("Jean Test"));
    EXPECT_EQ(report.indication, indicationComboBox()->currentText());
    EXPECT_EQ(report.target, targetEdit()->text());
    EXPECT_FALSE(report.target.isEmpty());
    EXPECT_EQ(window->findChildren<HistoryWindow*>().size(), 0) << "closed and gone";
}

// The process-wide printer is no PDF writer here: a report printed on it
// would not reach the file the follow-up window's printer writes.
TEST_F(HistoryMenu, TheHistoryPrintsItsReportOnThePrinterTheFollowUpWindowWasGiven)
{
    writePatientWithAResultOfToday();
    QTemporaryDir printed;
    const QString pdf = printed.filePath(QStringLiteral("rapport.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    openWindow();
    showWindow();

    QString failure;
    const auto print = whenModalOpens([&failure](QWidget* modal) {
        auto* history = qobject_cast<HistoryWindow*>(modal);
        ASSERT_TRUE(history);
        ASSERT_TRUE(read(*history));
        // The print dialog opens over the history, which it leaves modal.
        whenModalOpens([](QWidget* dialog) {
            auto* printDialog = qobject_cast<QPrintDialog*>(dialog);
            ASSERT_TRUE(printDialog);
            printDialog->accept();
        });
        failure = history->printReport();
        history->closeButton->click();
    });
    historyAction()->trigger();
    print->stop();
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    QFile report(pdf);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.read(5) == "%PDF-");
}

TEST_F(HistoryMenu, TheDateOfBirthGivenInTheHistoryOutlivesTheFollowUpWindowsSaving)
{
    writePatientFile(patientFileWith({"2", "2", "2", "2", "2"}));
    openWindow();
    showWindow();
    const auto typeIt = whenModalOpens([](QWidget* modal) {
        if (auto* history = qobject_cast<HistoryWindow*>(modal)) {
            ASSERT_TRUE(read(*history));
            typeBirthDate(*history, QStringLiteral("07/03/1948"));
            history->closeButton->click();
        }
    });
    historyAction()->trigger();
    typeIt->stop();
    window->saveState();

    QDate seen;
    const auto look = whenModalOpens([&seen](QWidget* modal) {
        if (auto* history = qobject_cast<HistoryWindow*>(modal)) {
            ASSERT_TRUE(read(*history));
            seen = history->reportContent().birthDate;
            history->closeButton->click();
        }
    });
    historyAction()->trigger();
    look->stop();
    EXPECT_EQ(seen, QDate(1948, 3, 7));
}

} // namespace
