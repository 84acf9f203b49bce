#pragma once

#include "historyfigures.h"
#include "historyloading.h"
#include "historyreader.h"
#include "historyreportmaker.h"
#include "inrhistory.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QPrinter;
class QProgressBar;
class QTableView;
class HistoryTableModel;
class TPlotvixGraph;

// Whose history it is and the treatment chosen in the follow-up window, as
// the report for the doctor names them.
struct PatientTreatment
{
    QString name;
    QString indication;
    QString target;
    QStringList formerNames{}; // his names before a correction: his results too
    // Where the patient's date of birth is kept; none asked for when empty.
    QString patientFile{};
};

// The patient's INR history over a period: every result of his in a table,
// newest first, the INR between the two bounds of its target on a chart, one
// point a day, and the figures of the period (HistoryFigures). Another
// patient's results are left out, and the lines that cannot be read are
// counted under the table.
//
// The window's commands give back what stopped them, in French, and the
// window shows it in the error box: no error leaves them for Qt's code.
class HistoryWindow : public QDialog
{
    Q_OBJECT
public:
    // The periods, in the order of the list. A limited one runs from the same
    // day some months back to today, the whole history from its first result
    // to today. A result dated after today is in none: the figures point it
    // out.
    enum Period
    {
        LastThreeMonths,
        LastSixMonths,
        LastTwelveMonths,
        WholeHistory
    };

    // The history is read on a worker thread, or taken from the cache when
    // its file has not changed since the cache read it (the window then
    // shows it at once); without a cache, the window reads it for itself.
    // The report for the doctor is offered when the window is given the way
    // to make it, and printed on the printer it is given, which the window's
    // opener keeps. The chart takes its colours from the colour-scheme file
    // it is given (a name without a folder lies beside the program).
    HistoryWindow(const InrHistory& history, PatientTreatment patient, const QDate& today,
                  QPrinter& printer, const QString& colourSchemeFile, QWidget* parent = nullptr,
                  HistoryCache* cache = nullptr, HistoryReportMaker report = {});
    ~HistoryWindow() override;

    // True once the history is read and shown, or said to be unreadable.
    bool isRead() const { return m_read; }

    // Shows the period's results, figures and chart; what kept the chart
    // from being drawn (its colours, say), empty when it was.
    QString showPeriod(Period period);

    // The report of the period shown.
    HistoryReportContent reportContent() const;
    // "Imprimer": the print dialog, then the report on the printer chosen.
    // A long report shows its progress and can be cancelled.
    QString printReport();
    // "Enregistrer en PDF…": the file dialog, then the report in that file,
    // with the same progress.
    QString saveReportAsPdf();
    // Keeps the date of birth typed, when it changed: an empty field removes
    // it; a text that is no past date is refused, the date kept staying.
    QString saveBirthDate();

    QComboBox* periodChoice = nullptr;
    // The patient's date of birth for the report, optional.
    QLineEdit* birthDateEdit = nullptr;
    TPlotvixGraph* chart = nullptr;
    QLabel* chartNote = nullptr;
    QLabel* timeInRangeText = nullptr;
    // The other figures of the period, a line each.
    QLabel* figuresText = nullptr;
    QLabel* notice = nullptr;
    QLabel* unreadableNote = nullptr;
    // Shown while the history is read.
    QProgressBar* readingProgress = nullptr;
    QTableView* resultsTable = nullptr;
    // The window's commands, "Fermer" last.
    QHBoxLayout* buttons = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* pdfButton = nullptr;
    QPushButton* closeButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs one of the window's commands as the patient gives it, and shows
    // what stopped it in the error box; nothing leaves it for Qt's code.
    static void run(const std::function<QString()>& command);
    // A slot that runs that command of the window.
    std::function<void()> commandSlot(QString (HistoryWindow::*method)());
    // Shows what stopped a command in the error box, if anything did.
    static void tell(const QString& failure);

    QWidget* createChartBox(const QString& colourSchemeFile);
    // Runs the making of a report under a progress dialog that lets the
    // patient cancel it; false when cancelled.
    bool makeReport(const std::function<void(const HistoryReportMaker::Progress&)>& make);
    QString takeHistory(SharedHistory history);
    // Null for the whole history.
    QDate firstDayOf(Period period) const;
    // Where the results of the period lie in the history: from first to end.
    std::pair<qsizetype, qsizetype> resultsOf(Period period) const;
    void fillTable(qsizetype first, qsizetype end);
    // What kept the chart from being drawn, empty when it was.
    QString drawChart();
    void showFigures(Period period);

    PatientTreatment m_patient;
    HistoryReportMaker m_report;
    QPrinter& m_printer;
    QDate m_birthDate;
    QDate m_today;
    Period m_period = LastSixMonths;
    QString m_fileName;
    std::unique_ptr<HistoryCache> m_ownCache;
    bool m_read = false;
    // None until read, and when the file cannot be read.
    SharedHistory m_history;
    HistoryTableModel* m_tableModel = nullptr;
    // What is shown only of a history read.
    QList<QWidget*> m_historyParts;
    std::pair<qsizetype, qsizetype> m_shown;
    HistoryFigures m_figures;
};
