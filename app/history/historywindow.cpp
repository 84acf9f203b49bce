#include "historywindow.h"

#include "application.h"
#include "conversions.h"
#include "dialogs.h"
#include "errors.h"
#include "followupchart.h"
#include "historytablemodel.h"
#include "indications.h"
#include "inrchartfeeding.h"
#include "patientbirthdate.h"
#include "plotvixgraph.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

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

} // namespace

HistoryWindow::HistoryWindow(const InrHistory& history, PatientTreatment patient,
                             const QDate& today, QPrinter& printer, const QString& colourSchemeFile,
                             QWidget* parent, HistoryCache* cache, HistoryReportMaker report)
    : QDialog(parent), m_patient(std::move(patient)), m_report(std::move(report)),
      m_printer(printer), m_today(today), m_fileName(history.fileName())
{
    setWindowTitle(QStringLiteral("Historique des INR de ") + m_patient.name);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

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
    auto* birthDateLabel = new QLabel(QStringLiteral("&Date de naissance (facultative) :"), this);
    birthDateEdit = new QLineEdit(this);
    birthDateEdit->setPlaceholderText(QStringLiteral("jj/mm/aaaa"));
    birthDateEdit->setMaxLength(10);
    birthDateEdit->setFixedWidth(
        birthDateEdit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    birthDateLabel->setBuddy(birthDateEdit);
    if (!m_patient.patientFile.isEmpty()) {
        m_birthDate = StoredBirthDate(m_patient.patientFile, m_patient.name, m_patient.formerNames);
        birthDateEdit->setText(m_birthDate.isValid() ? DateToStr(m_birthDate) : QString());
        connect(birthDateEdit, &QLineEdit::editingFinished, this,
                commandSlot(&HistoryWindow::saveBirthDate));
        birthDateEdit->installEventFilter(this);
        periodRow->addWidget(birthDateLabel);
        periodRow->addWidget(birthDateEdit);
    } else {
        birthDateLabel->hide();
        birthDateEdit->hide();
    }
    layout->addLayout(periodRow);

    notice = new QLabel(this);
    notice->setWordWrap(true);
    layout->addWidget(notice);
    readingProgress = new QProgressBar(this);
    readingProgress->setRange(0, 0); // how long it takes is not known
    readingProgress->setTextVisible(false);
    readingProgress->setMaximumHeight(readingProgress->fontMetrics().height());
    layout->addWidget(readingProgress);
    layout->addWidget(createChartBox(colourSchemeFile));

    timeInRangeText = new QLabel(this);
    // The sentence grows with the days left out: unwrapped, it would widen
    // the window past the screen.
    timeInRangeText->setWordWrap(true);
    QFont bold = timeInRangeText->font();
    bold.setBold(true);
    timeInRangeText->setFont(bold);
    layout->addWidget(timeInRangeText);
    figuresText = new QLabel(this);
    figuresText->setWordWrap(true);
    figuresText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(figuresText);

    resultsTable = new QTableView(this);
    m_tableModel = new HistoryTableModel(this);
    resultsTable->setModel(m_tableModel);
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
    unreadableNote->hide();
    layout->addWidget(unreadableNote);

    buttons = new QHBoxLayout;
    printButton = new QPushButton(QStringLiteral("&Imprimer"), this);
    connect(printButton, &QPushButton::clicked, this, commandSlot(&HistoryWindow::printReport));
    buttons->addWidget(printButton);
    pdfButton = new QPushButton(QStringLiteral("&Enregistrer en PDF…"), this);
    connect(pdfButton, &QPushButton::clicked, this, commandSlot(&HistoryWindow::saveReportAsPdf));
    buttons->addWidget(pdfButton);
    if (!m_report.print)
        printButton->hide();
    if (!m_report.writePdf)
        pdfButton->hide();
    buttons->addStretch();
    closeButton = new QPushButton(QStringLiteral("Fermer"), this);
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);

    resize(900, 660);

    m_historyParts = {periodLabel,           periodChoice,    birthDateLabel, birthDateEdit,
                      chart->parentWidget(), timeInRangeText, figuresText,    resultsTable,
                      printButton,           pdfButton};
    connect(periodChoice, &QComboBox::currentIndexChanged, this,
            [this](int index) { run([this, index] { return showPeriod(Period(index)); }); });
    periodChoice->setCurrentIndex(LastSixMonths);

    if (!cache) {
        m_ownCache = std::make_unique<HistoryCache>();
        cache = m_ownCache.get();
    }
    const QFuture<SharedHistory> reading =
        cache->reading(history, m_patient.name, m_patient.formerNames);
    if (reading.isFinished()) {
        const QString failure = takeHistory(reading.result());
        // The error box waits for the window: none opens while it is made.
        if (!failure.isEmpty())
            QMetaObject::invokeMethod(
                this, [failure] { tell(failure); }, Qt::QueuedConnection);
        return;
    }
    // Until the file is read, the window says so and offers only "Fermer".
    notice->setText(QStringLiteral("Lecture de l'historique…"));
    for (QWidget* part : std::as_const(m_historyParts))
        part->setEnabled(false);
    auto* watcher = new QFutureWatcher<SharedHistory>(this);
    connect(watcher, &QFutureWatcher<SharedHistory>::finished, this,
            [this, watcher] { run([this, watcher] { return takeHistory(watcher->result()); }); });
    watcher->setFuture(reading);
}

HistoryWindow::~HistoryWindow()
{
    // The field loses its focus as the window goes: that is no date typed.
    disconnect(birthDateEdit, nullptr, this, nullptr);
}

std::function<void()> HistoryWindow::commandSlot(QString (HistoryWindow::*method)())
{
    return [this, method] { run([this, method] { return (this->*method)(); }); };
}

void HistoryWindow::run(const std::function<QString()>& command)
{
    // An error that no command expects (memory running out, say) stops
    // here too, and shows in the same box.
    Application::guarded([&command] { tell(command()); });
}

void HistoryWindow::tell(const QString& failure)
{
    if (!failure.isEmpty())
        ShowErrorBox(failure);
}

QString HistoryWindow::takeHistory(SharedHistory history)
{
    m_read = true;
    readingProgress->hide();
    for (QWidget* part : std::as_const(m_historyParts))
        part->setEnabled(true);
    if (!history->readable) {
        // Nothing to show but why.
        notice->setText(
            QStringLiteral("L'historique %1 ne peut pas être lu : vérifiez que vous avez le droit "
                           "de lire ce fichier.")
                .arg(QDir::toNativeSeparators(m_fileName)));
        for (QWidget* part : std::as_const(m_historyParts))
            part->hide();
        auto* box = static_cast<QVBoxLayout*>(layout());
        box->insertStretch(box->indexOf(notice) + 1);
        resize(560, 140);
        return QString();
    }
    const int unreadable = history->unreadableLines;
    unreadableNote->setText(
        (unreadable == 1
             ? QStringLiteral("Une ligne de l'historique %2 ne peut pas être lue (coupée, ou hors "
                              "des valeurs qu'un conseil donne) : elle n'est ni montrée ni "
                              "comptée.")
             : QStringLiteral("%1 lignes de l'historique %2 ne peuvent pas être lues (coupées, ou "
                              "hors des valeurs qu'un conseil donne) : elles ne sont ni montrées "
                              "ni comptées."))
            .arg(QString::number(unreadable), QDir::toNativeSeparators(m_fileName)));
    unreadableNote->setVisible(unreadable > 0);
    m_history = std::move(history);
    return showPeriod(Period(periodChoice->currentIndex()));
}

QWidget* HistoryWindow::createChartBox(const QString& colourSchemeFile)
{
    auto* box = new QGroupBox(QStringLiteral("Évolution de l'INR : "), this);
    auto* layout = new QVBoxLayout(box);
    chart = new TPlotvixGraph(box);
    chart->setMinimumHeight(220);
    chart->SetIniFileName(colourSchemeFile);
    SetUpAsFollowUpChart(*chart);
    chart->SetShowLegend(false);
    chart->installEventFilter(this);
    layout->addWidget(chart);
    layout->addWidget(legend(box));
    chartNote = new QLabel(box);
    chartNote->setWordWrap(true);
    chartNote->hide();
    layout->addWidget(chartNote);
    return box;
}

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

std::pair<qsizetype, qsizetype> HistoryWindow::resultsOf(Period period) const
{
    const QList<RecordedResult>& results = m_history->results;
    const QDate first = firstDayOf(period);
    const auto begin =
        first.isValid()
            ? std::find_if(results.begin(), results.end(),
                           [&first](const RecordedResult& r) { return r.sampleDate >= first; })
            : results.begin();
    const auto end = std::find_if(
        begin, results.end(), [this](const RecordedResult& r) { return r.sampleDate > m_today; });
    return {begin - results.begin(), end - results.begin()};
}

QString HistoryWindow::showPeriod(Period period)
{
    if (!m_history)
        return QString();
    {
        // Shown here rather than by the list's signal, so that what stops the
        // chart comes back to the caller.
        const QSignalBlocker quiet(periodChoice);
        periodChoice->setCurrentIndex(period);
    }
    m_period = period;
    m_shown = resultsOf(period);
    const auto [first, end] = m_shown;
    fillTable(first, end);
    showFigures(period);
    const QString chartFailure = drawChart();
    if (m_history->results.isEmpty())
        notice->setText(QStringLiteral("L'historique ne contient encore aucun résultat : chaque "
                                       "conseil demandé sur un INR dosé y sera ajouté."));
    else if (first == end)
        notice->setText(QStringLiteral("Aucun résultat sur cette période."));
    notice->setVisible(m_history->results.isEmpty() || first == end);
    return chartFailure;
}

void HistoryWindow::fillTable(qsizetype first, qsizetype end)
{
    m_tableModel->showResults(m_history, first, end);
    resultsTable->resizeColumnsToContents();
    // Some air between the columns, the short ones above all.
    for (int column = 0; column < m_tableModel->columnCount(); ++column)
        resultsTable->setColumnWidth(column, resultsTable->columnWidth(column) + 16);
    resultsTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

QString HistoryWindow::drawChart()
{
    const QList<DailyTest>& tests = m_figures.tests;
    chartNote->setText(
        QStringLiteral(
            "Le graphique ne montre que les %1 derniers jours de contrôle de la période, sur %2.")
            .arg(InrChartMostPoints)
            .arg(tests.size()));
    chartNote->setVisible(tests.size() > InrChartMostPoints);

    QList<InrChartPoint> points;
    points.reserve(tests.size());
    for (const DailyTest& test : tests)
        points.append({TargetRangeOf(test.target), test.day, {}});
    try {
        FeedInrChart(
            *chart, points, [&tests](qsizetype i) { return tests[i].inr; }, m_patient.name);
        chart->ShowLines();
    } catch (const Exception& e) {
        // The colour-scheme file holds a colour that cannot be read, say.
        return e.message();
    }
    return QString();
}

void HistoryWindow::showFigures(Period period)
{
    m_figures = FiguresOf(*m_history, firstDayOf(period), m_today);
    const QList<std::pair<QString, QString>> lines = FigureLines(m_figures);
    timeInRangeText->setText(lines.constFirst().first + QStringLiteral(" : ") +
                             lines.constFirst().second);
    QStringList others;
    for (qsizetype i = 1; i < lines.size(); ++i)
        others << lines[i].first + QStringLiteral(" : ") + lines[i].second;
    figuresText->setText(others.join(QLatin1Char('\n')));
}

HistoryReportContent HistoryWindow::reportContent() const
{
    HistoryReportContent content;
    content.patientName = m_patient.name;
    content.birthDate = m_birthDate;
    content.indication = m_patient.indication;
    content.target = m_patient.target;
    content.madeOn = m_today;
    if (!m_history)
        return content;
    content.figures = FigureLines(m_figures);
    const QString targets = TargetsOfPeriod(m_figures);
    content.periodTargets = targets.isEmpty() ? m_patient.target : targets;
    const auto [first, end] = m_shown;
    for (qsizetype i = end - 1; i >= first; --i)
        content.results << m_history->results[i].texts;
    // A limited period runs to today; the whole history from its first result.
    content.periodStart = firstDayOf(m_period);
    content.periodEnd = m_today;
    if (m_period == WholeHistory)
        content.periodStart = first < end ? m_history->results[first].sampleDate : m_today;
    return content;
}

QString HistoryWindow::printReport()
{
    QPrintDialog dialog(&m_printer, this);
    // The print dialog is the system's, not one of the program's forms.
    dialog.setProperty(Application::noActivationProperty, true);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const HistoryReportContent content = reportContent();
    try {
        makeReport([this, &content](const HistoryReportMaker::Progress& progress) {
            m_report.print(content, m_printer, progress);
        });
    } catch (const Exception& e) {
        // No printer, or a colour of the chart that cannot be read.
        return e.message();
    }
    return QString();
}

bool HistoryWindow::makeReport(const std::function<void(const HistoryReportMaker::Progress&)>& make)
{
    constexpr int steps = 1000;
    QProgressDialog progress(QStringLiteral("Préparation du rapport…"), QStringLiteral("Annuler"),
                             0, steps, this);
    progress.setWindowTitle(QStringLiteral("Rapport pour le médecin"));
    progress.setWindowModality(Qt::WindowModal);
    // A short report comes without it.
    progress.setMinimumDuration(500);
    progress.setAutoReset(false);
    progress.setValue(0);
    QElapsedTimer sinceShown;
    sinceShown.start();
    make([&](qint64 done, qint64 total) {
        // Often enough for the dialog to answer at once, seldom enough to
        // cost nothing: each step runs the events.
        if (sinceShown.elapsed() >= 25) {
            progress.setValue(total > 0 ? int(done * steps / total) : 0);
            sinceShown.restart();
        }
        return !progress.wasCanceled();
    });
    return !progress.wasCanceled();
}

QString HistoryWindow::saveReportAsPdf()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString suggested = QDir(folder).filePath(
        QStringLiteral("Rapport INR %1.pdf").arg(m_today.toString(QStringLiteral("yyyy-MM-dd"))));
    QFileDialog dialog(this, QStringLiteral("Enregistrer le rapport en PDF"), suggested,
                       QStringLiteral("Documents PDF (*.pdf)"));
    dialog.setProperty(Application::noActivationProperty, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString fileName = dialog.selectedFiles().constFirst();
    const HistoryReportContent content = reportContent();
    bool written = false;
    bool finished = false;
    try {
        finished = makeReport([&](const HistoryReportMaker::Progress& progress) {
            written = m_report.writePdf(content, fileName, progress);
        });
    } catch (const Exception& e) {
        // A colour of the chart that cannot be read.
        return e.message();
    }
    // Cancelled, the report is not written and that is all.
    if (!written && finished)
        return QStringLiteral("Impossible d'enregistrer le rapport dans le fichier %1 : "
                              "vérifiez que le dossier accepte de nouveaux fichiers et "
                              "que le disque n'est pas plein")
            .arg(QDir::toNativeSeparators(fileName));
    return QString();
}

QString HistoryWindow::saveBirthDate()
{
    const QString text = birthDateEdit->text().trimmed();
    const QDate date = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    if (!text.isEmpty() && (!date.isValid() || date > m_today || date.year() < 1900)) {
        birthDateEdit->setText(m_birthDate.isValid() ? DateToStr(m_birthDate) : QString());
        return QStringLiteral("'%1' n'est pas une date de naissance correcte : tapez-la sous la "
                              "forme jj/mm/aaaa")
            .arg(text);
    }
    if (date == m_birthDate)
        return QString();
    try {
        StoreBirthDate(m_patient.patientFile, m_patient.name, date);
    } catch (const Exception& e) {
        // The patient file cannot be written.
        return e.message();
    }
    m_birthDate = date;
    birthDateEdit->setText(date.isValid() ? DateToStr(date) : QString());
    return QString();
}

bool HistoryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == chart && event->type() == QEvent::Resize) {
        // Drawn again at its size, its dates spaced for the width. A chart
        // that cannot be drawn was said so when it was fed: its size changes
        // nothing of that.
        try {
            chart->ResizeGraph();
        } catch (const Exception&) {
        }
    }
    if (watched == birthDateEdit && event->type() == QEvent::KeyPress) {
        // Enter takes the date typed; it does not close the window.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            run([this] { return saveBirthDate(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
