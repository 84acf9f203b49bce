// Feeding the chart from the window's texts, and the window's chart commands.

#include "followupwindow.h"

#include "alignedit.h"
#include "conversions.h"
#include "indications.h"
#include "inrchartfeeding.h"
#include "ondemand.h"
#include "plotvixgraph.h"

#include <QAction>
#include <QLineEdit>

void FollowUpWindow::updateChart()
{
    const TargetRange range = TargetRangeOf(targetEdit->text());
    QList<InrChartPoint> points;
    for (const auto& row : followUpCells) {
        // The date without its year: 13/12/2004 gives 13/12.
        const QString date = row[0]->text();
        points.append({range, QDate(), date.left(std::max(0, int(date.size()) - 5))});
    }
    FeedInrChart(
        *chartWidget, points,
        [this](qsizetype row) {
            return StrToFloat(followUpCells[row][1]->text(), m_environment.formats);
        },
        patientNameEdit->text());
    chartWidget->setAccessibleDescription(chartDescription(range));
    if (barChartAction->isChecked())
        chartWidget->ShowBars();
    else
        chartWidget->ShowLines();
}

QString FollowUpWindow::chartDescription(const TargetRange& range) const
{
    // What the chart shows, in words, for those who cannot see it.
    const auto number = [](double value) {
        return QString::number(value, 'g', 3).replace(QLatin1Char('.'), QLatin1Char(','));
    };
    QStringList results;
    for (const auto& row : followUpCells) {
        const QString inr = row[1]->text();
        if (!inr.isEmpty() && inr != QLatin1String("0"))
            results << QStringLiteral("le %1, %2").arg(row[0]->text(), inr);
    }
    return QStringLiteral("Norme inférieure %1, norme supérieure %2. ")
               .arg(number(range.lower), number(range.upper)) +
           (results.isEmpty() ? QStringLiteral("Aucun résultat.")
                              : QStringLiteral("INR : ") + results.join(QStringLiteral(" ; ")) +
                                    QLatin1Char('.'));
}

void FollowUpWindow::showChartAsBars()
{
    chartWidget->ShowBars();
    barChartAction->setChecked(true);
    lineChartAction->setChecked(false);
}

void FollowUpWindow::showChartAsLines()
{
    chartWidget->ShowLines();
    barChartAction->setChecked(false);
    lineChartAction->setChecked(true);
}

void FollowUpWindow::printChart()
{
    // The job shows in the print queue under the program's and the patient's names.
    if (const OnDemandFeatures* features = OnDemand())
        features->printChart(*chartWidget, m_environment.printer(),
                             QStringLiteral("Tromblo - ") + m_followUp.patientName, this);
}

void FollowUpWindow::copyChart()
{
    chartWidget->CopyToClipboard();
}

void FollowUpWindow::resizeChart()
{
    chartWidget->ResizeGraph();
}
