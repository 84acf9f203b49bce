#include "historywindow.h"

#include "application.h"
#include "conversions.h"
#include "dialogs.h"
#include "followupchart.h"
#include "indications.h"
#include "plotvixgraph.h"
#include "printer.h"
#include "timeinrange.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// The window's own legend of the chart, as the follow-up window has it.
QWidget* legend(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const FollowUpLegendEntry& entry : FollowUpLegend()) {
        layout->addWidget(NewFollowUpLegendStar(entry.color, row));
        layout->addWidget(new QLabel(entry.name, row));
        layout->addSpacing(16);
    }
    layout->addStretch();
    return row;
}

// Leaving Qt::ItemIsEditable out of the flags keeps the cell read-only. The tooltip repeats the
// text because the table does not wrap words, so a long advice can be cut off in its column.
QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setToolTip(text);
    return item;
}

} // namespace

HistoryWindow::HistoryWindow(const InrHistory& history, PatientTreatment patient,
                             const QDate& today, QWidget* parent)
    : QDialog(parent), m_patient(std::move(patient)), m_today(today),
      m_fileName(history.fileName()), m_history(ReadHistory(history, &m_unreadableLines))
{
    if (m_history)
        m_history = ResultsOfPatient(*m_history, m_patient.name, m_patient.formerNames);
    setWindowTitle(QStringLiteral("Historique des INR de ") + m_patient.name);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (m_history) {
        std::stable_sort(m_history->begin(), m_history->end(),
                         [](const RecordedResult& a, const RecordedResult& b) {
                             return a.sampleDate < b.sampleDate;
                         });
        m_targets = TargetsInForce(*m_history);
    }

    auto* layout = new QVBoxLayout(this);
    auto* periodRow = new QHBoxLayout;
    auto* periodLabel = new QLabel(QStringLiteral("&Période :"), this);
    periodChoice = new QComboBox(this);
    periodChoice->addItems({QStringLiteral("3 derniers mois"), QStringLiteral("6 derniers mois"),
                            QStringLiteral("12 derniers mois"),
                            QStringLiteral("Tout l'historique")});
    periodLabel->setBuddy(periodChoice);
    periodRow->addWidget(periodLabel);
    periodRow->addWidget(periodChoice);
    periodRow->addStretch();
    layout->addLayout(periodRow);

    notice = new QLabel(this);
    notice->setWordWrap(true);
    layout->addWidget(notice);
    layout->addWidget(createChartBox());

    timeInRangeText = new QLabel(this);
    QFont bold = timeInRangeText->font();
    bold.setBold(true);
    timeInRangeText->setFont(bold);
    layout->addWidget(timeInRangeText);

    resultsTable = new QTableWidget(0, int(InrHistory::columnNames().size()), this);
    resultsTable->setHorizontalHeaderLabels(InrHistory::columnNames());
    resultsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultsTable->setAlternatingRowColors(true);
    resultsTable->setWordWrap(false);
    resultsTable->verticalHeader()->hide();
    resultsTable->verticalHeader()->setDefaultSectionSize(resultsTable->fontMetrics().height() + 8);
    resultsTable->horizontalHeader()->setHighlightSections(false);
    layout->addWidget(resultsTable, 1);
    unreadableNote = new QLabel(this);
    unreadableNote->setWordWrap(true);
    unreadableNote->setText(
        (m_unreadableLines == 1
             ? QStringLiteral("Une ligne de l'historique %2 ne peut pas être lue (coupée, ou hors "
                              "des valeurs qu'un conseil donne) : elle n'est ni montrée ni "
                              "comptée.")
             : QStringLiteral("%1 lignes de l'historique %2 ne peuvent pas être lues (coupées, ou "
                              "hors des valeurs qu'un conseil donne) : elles ne sont ni montrées "
                              "ni comptées."))
            .arg(QString::number(m_unreadableLines), QDir::toNativeSeparators(m_fileName)));
    unreadableNote->setVisible(m_history && m_unreadableLines > 0);
    layout->addWidget(unreadableNote);

    buttons = new QHBoxLayout;
    printButton = new QPushButton(QStringLiteral("&Imprimer"), this);
    connect(printButton, &QPushButton::clicked, this,
            Application::handler(this, &HistoryWindow::printReport));
    buttons->addWidget(printButton);
    pdfButton = new QPushButton(QStringLiteral("&Enregistrer en PDF…"), this);
    connect(pdfButton, &QPushButton::clicked, this,
            Application::handler(this, &HistoryWindow::saveReportAsPdf));
    buttons->addWidget(pdfButton);
    buttons->addStretch();
    closeButton = new QPushButton(QStringLiteral("Fermer"), this);
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);

    resize(900, 660);

    if (!m_history) {
        // Nothing to show but why.
        notice->setText(
            QStringLiteral("L'historique %1 ne peut pas être lu : vérifiez que vous avez le droit "
                           "de lire ce fichier.")
                .arg(QDir::toNativeSeparators(m_fileName)));
        for (QWidget* part :
             std::initializer_list<QWidget*>{periodLabel, periodChoice, chart->parentWidget(),
                                             timeInRangeText, resultsTable, printButton, pdfButton})
            part->hide();
        layout->insertStretch(layout->indexOf(notice) + 1);
        resize(560, 140);
        return;
    }
    connect(periodChoice, &QComboBox::currentIndexChanged, this,
            [this](int index) { showPeriod(Period(index)); });
    periodChoice->setCurrentIndex(LastSixMonths);
}

QWidget* HistoryWindow::createChartBox()
{
    auto* box = new QGroupBox(QStringLiteral("Évolution de l'INR : "), this);
    auto* layout = new QVBoxLayout(box);
    chart = new TPlotvixGraph(box);
    chart->setMinimumHeight(220);
    SetUpAsFollowUpChart(*chart);
    chart->SetShowLegend(false);
    // Resizes of the chart then reach eventFilter, which redraws it for the new width.
    chart->installEventFilter(this);
    layout->addWidget(chart);
    layout->addWidget(legend(box));
    chartNote = new QLabel(box);
    chartNote->hide();
    layout->addWidget(chartNote);
    return box;
}

// The first day that counts, itself included, or a null date when the period has no lower limit.
// addMonths falls back to the last day of a shorter month: three months before 31/05/2024 is
// 29/02/2024.
QDate HistoryWindow::firstDayOf(Period period) const
{
    switch (period) {
    case LastThreeMonths:
        return m_today.addMonths(-3);
    case LastSixMonths:
        return m_today.addMonths(-6);
    case LastTwelveMonths:
        return m_today.addMonths(-12);
    case WholeHistory:
        break;
    }
    return QDate();
}

// Returns a half-open range of indexes into m_history, found by two forward searches over the
// sorted dates. With today at 15/06, three months takes in a result of 15/03 but neither one of
// 14/03 nor one of 16/06. When nothing matches, both indexes are equal. The whole history has no
// upper limit either, so it keeps results dated after today. Needs a readable history, as it
// dereferences m_history unchecked.
std::pair<qsizetype, qsizetype> HistoryWindow::resultsOf(Period period) const
{
    const QList<RecordedResult>& results = *m_history;
    if (period == WholeHistory)
        return {0, results.size()};
    const QDate first = firstDayOf(period);
    const auto begin =
        std::find_if(results.begin(), results.end(),
                     [&first](const RecordedResult& r) { return r.sampleDate >= first; });
    const auto end = std::find_if(
        begin, results.end(), [this](const RecordedResult& r) { return r.sampleDate > m_today; });
    return {begin - results.begin(), end - results.begin()};
}

void HistoryWindow::showPeriod(Period period)
{
    if (!m_history)
        return;
    // A call from code with another period only moves the box; its signal calls this method again
    // with the index now matching, and that second call does the work. Box and contents thus
    // cannot disagree, and nothing is drawn twice.
    if (periodChoice->currentIndex() != period) {
        periodChoice->setCurrentIndex(period); // which shows it
        return;
    }
    m_period = period;
    m_shown = resultsOf(period);
    const auto [first, end] = m_shown;
    fillTable(first, end);
    drawChart(first, end);
    showTimeInRange(period);
    // An empty history also gives an empty range, so it has to be tested first to get its own
    // message. When there are results the old text stays in the label, and the line below merely
    // hides it.
    if (m_history->isEmpty())
        notice->setText(QStringLiteral("L'historique ne contient encore aucun résultat : chaque "
                                       "conseil demandé sur un INR dosé y sera ajouté."));
    else if (first == end)
        notice->setText(QStringLiteral("Aucun résultat sur cette période."));
    notice->setVisible(m_history->isEmpty() || first == end);
}

// Walks the range backwards, so that row 0 is the newest result while m_history stays oldest
// first. The index is signed, which lets the loop end properly when first is 0. The fields must
// follow the order of InrHistory::columnNames(), which gives the headings. The table owns the
// items and deletes those it replaces.
void HistoryWindow::fillTable(qsizetype first, qsizetype end)
{
    resultsTable->setRowCount(int(end - first));
    int row = 0;
    for (qsizetype i = end - 1; i >= first; --i, ++row) {
        const InrResult& texts = (*m_history)[i].texts;
        const QString fields[] = {texts.sampleDate, texts.inr,    texts.advice,
                                  texts.doseChange, texts.target, texts.nextTestDate};
        for (int column = 0; column < int(std::size(fields)); ++column)
            resultsTable->setItem(row, column, cell(fields[column]));
        resultsTable->item(row, 1)->setTextAlignment(Qt::AlignCenter);
        resultsTable->item(row, 3)->setTextAlignment(Qt::AlignCenter);
    }
    resultsTable->resizeColumnsToContents();
    // Some air between the columns, the short ones above all.
    for (int column = 0; column < resultsTable->columnCount(); ++column)
        resultsTable->setColumnWidth(column, resultsTable->columnWidth(column) + 16);
    // The advice column takes whatever width the others leave.
    resultsTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

void HistoryWindow::drawChart(qsizetype first, qsizetype end)
{
    const qsizetype shownFirst = std::max(first, end - chartPoints);
    const int count = int(end - shownFirst);
    chartNote->setText(
        QStringLiteral(
            "Le graphique ne montre que les %1 derniers résultats de la période, sur %2.")
            .arg(chartPoints)
            .arg(end - first));
    chartNote->setVisible(shownFirst > first);

    chart->ClearGraph();
    for (int point = 1; point <= count; ++point) {
        const qsizetype i = shownFirst + point - 1;
        const TargetRange range = TargetRangeOf(m_targets[i]);
        chart->SetValue(1, point, range.lower);
        chart->SetValue(2, point, (*m_history)[i].inr);
        chart->SetValue(3, point, range.upper);
        // Each result at its date, on a time axis that writes its own dates.
        chart->SetPointDate(point, (*m_history)[i].sampleDate);
    }
    ShowTargetAsSteps(*chart);
    chart->SetHeader(m_patient.name);
    chart->UpdateGraph();
    chart->ShowLines();
}

// Hands over the full history with two limiting dates rather than the range in m_shown. The
// sentence ends up in the report too, since reportContent takes it from the label.
void HistoryWindow::showTimeInRange(Period period)
{
    // The whole history takes in a result dated after today as well.
    const TimeInRange time = TimeInTargetRange(*m_history, firstDayOf(period),
                                               period == WholeHistory ? QDate() : m_today);
    if (time.known()) {
        timeInRangeText->setText(
            QStringLiteral("Temps passé dans la cible : %1 % (méthode de Rosendaal, du %2 au %3)")
                .arg(time.percent())
                .arg(DateToStr(time.firstDay), DateToStr(time.lastDay)));
    } else {
        timeInRangeText->setText(QStringLiteral(
            "Temps passé dans la cible : non calculable, il faut au moins deux résultats de "
            "jours différents sur la période."));
    }
}

// Gathers what the window shows at this moment, with the results turned to newest first as the
// report expects. With an unreadable history the period and the results stay unset.
HistoryReportContent HistoryWindow::reportContent() const
{
    HistoryReportContent content;
    content.patientName = m_patient.name;
    content.indication = m_patient.indication;
    content.target = m_patient.target;
    content.timeInRange = timeInRangeText->text();
    content.madeOn = m_today;
    if (!m_history)
        return content;
    const auto [first, end] = m_shown;
    for (qsizetype i = end - 1; i >= first; --i)
        content.results << (*m_history)[i].texts;
    // A limited period runs to today; the whole history from its first result
    // to today, or to a result dated later.
    content.periodStart = firstDayOf(m_period);
    content.periodEnd = m_today;
    // firstDayOf gives a null date for the whole history, so the start is replaced in both
    // branches. With results from 03/01 to 10/06 and today at 05/06, the period reads 03/01 to
    // 10/06; with no results it is today alone.
    if (m_period == WholeHistory && first < end) {
        content.periodStart = (*m_history)[first].sampleDate;
        content.periodEnd = std::max(m_today, (*m_history)[end - 1].sampleDate);
    } else if (m_period == WholeHistory) {
        content.periodStart = m_today;
    }
    return content;
}

// The dialog works on the program's shared printer, so the choices made in it are already in place
// when the report is printed. An EPrinterError from print is not caught here and leaves through
// the handler that the button is connected to.
void HistoryWindow::printReport()
{
    QPrintDialog dialog(&Printer(), this);
    // The print dialog is the system's, not one of the program's forms.
    dialog.setProperty(Application::noActivationProperty, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    HistoryReport(reportContent()).print(Printer());
}

void HistoryWindow::saveReportAsPdf()
{
    // Falls back to the home folder when the system names no documents folder or names one that
    // does not exist.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString suggested = QDir(folder).filePath(
        QStringLiteral("Rapport INR %1.pdf").arg(m_today.toString(QStringLiteral("yyyy-MM-dd"))));
    QFileDialog dialog(this, QStringLiteral("Enregistrer le rapport en PDF"), suggested,
                       QStringLiteral("Documents PDF (*.pdf)"));
    dialog.setProperty(Application::noActivationProperty, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added to a name typed without an extension.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    // On false an existing file of that name is unchanged, so telling the user is enough.
    if (!HistoryReport(reportContent()).writePdf(fileName))
        ShowErrorBox(QStringLiteral("Impossible d'enregistrer le rapport dans le fichier %1 : "
                                    "vérifiez que le dossier accepte de nouveaux fichiers et "
                                    "que le disque n'est pas plein")
                         .arg(QDir::toNativeSeparators(fileName)));
}

bool HistoryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The widget already has its new size when this event arrives, so drawChart computes the label
    // step from the new width. The event is then passed on, so the chart still handles it itself.
    if (watched == chart && event->type() == QEvent::Resize) {
        chart->ResizeGraph();
        // How many dates fit under the points depends on the width.
        if (m_history)
            drawChart(m_shown.first, m_shown.second);
    }
    return QDialog::eventFilter(watched, event);
}
