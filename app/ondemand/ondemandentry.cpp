#include "ondemandentry.h"

#include "application.h"
#include "historyreport.h"
#include "historywindow.h"
#include "htmlhelp.h"
#include "plotvixgraph.h"
#include "printer.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

void ShowHistory(const InrHistory& history, const PatientTreatment& patient, const QDate& today,
                 QPrinter& printer, const QString& colourSchemeFile, QWidget* parent,
                 HistoryCache* cache)
{
    HistoryWindow window(history, patient, today, printer, colourSchemeFile, parent, cache,
                         HistoryReport::maker(colourSchemeFile));
    window.exec();
}

void PrintChart(TPlotvixGraph& chart, QPrinter& printer, const QString& jobName, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    // The print dialog is the system's, not one of the program's forms.
    dialog.setProperty(Application::noActivationProperty, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printer.setDocName(jobName);
    chart.PrintGraph(printer);
}

} // namespace

const OnDemandFeatures* TrombloOnDemandFeatures()
{
    static constexpr OnDemandFeatures features{ShowHistory, HtmlHelp, Printer, PrintChart};
    return &features;
}
