#pragma once

#include "historyreader.h"
#include "historyreport.h"
#include "inrhistory.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QStringList>
#include <optional>
#include <utility>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class TPlotvixGraph;

// Whose history it is and the treatment chosen in the follow-up window, as
// the report for the doctor names them.
struct PatientTreatment
{
    QString name;
    QString indication;
    QString target;
    QStringList formerNames{}; // his names before a correction: his results too
};

// The patient's INR history over a period: every result of his in a table,
// newest first, the INR between the two bounds of its target on a chart, and
// the time spent in the target range. Another patient's results are left out,
// and the lines that cannot be read are counted under the table.
class HistoryWindow : public QDialog
{
    Q_OBJECT
public:
    // The periods, in the order of the list. A limited one runs from the same
    // day some months back to today; the whole history also takes in a
    // result dated after today.
    enum Period
    {
        LastThreeMonths,
        LastSixMonths,
        LastTwelveMonths,
        WholeHistory
    };

    // The chart holds this many points at most.
    static constexpr int chartPoints = 100;

    HistoryWindow(const InrHistory& history, PatientTreatment patient, const QDate& today,
                  QWidget* parent = nullptr);

    void showPeriod(Period period);

    // The report of the period shown.
    HistoryReportContent reportContent() const;
    // "Imprimer": the print dialog, then the report on the printer chosen.
    void printReport();
    // "Enregistrer en PDF…": the file dialog, then the report in that file.
    void saveReportAsPdf();

    QComboBox* periodChoice = nullptr;
    TPlotvixGraph* chart = nullptr;
    QLabel* chartNote = nullptr;
    QLabel* timeInRangeText = nullptr;
    QLabel* notice = nullptr;
    QLabel* unreadableNote = nullptr;
    QTableWidget* resultsTable = nullptr;
    // The window's commands, "Fermer" last.
    QHBoxLayout* buttons = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* pdfButton = nullptr;
    QPushButton* closeButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createChartBox();
    // Null for the whole history.
    QDate firstDayOf(Period period) const;
    // Where the results of the period lie in the history: from first to end.
    std::pair<qsizetype, qsizetype> resultsOf(Period period) const;
    void fillTable(qsizetype first, qsizetype end);
    void drawChart(qsizetype first, qsizetype end);
    void showTimeInRange(Period period);

    PatientTreatment m_patient;
    QDate m_today;
    Period m_period = LastSixMonths;
    QString m_fileName;
    int m_unreadableLines = 0;
    // The whole history, oldest first, and the target in force at each
    // result; no history when the file cannot be read.
    std::optional<QList<RecordedResult>> m_history;
    QStringList m_targets;
    std::pair<qsizetype, qsizetype> m_shown;
};
