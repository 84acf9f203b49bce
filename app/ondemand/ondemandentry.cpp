#include "ondemandentry.h"

#include "historyreport.h"
#include "historywindow.h"
#include "htmlhelp.h"

namespace {

void ShowHistory(const InrHistory& history, const PatientTreatment& patient, const QDate& today,
                 QPrinter& printer, const QString& colourSchemeFile, QWidget* parent,
                 HistoryCache* cache)
{
    HistoryWindow window(history, patient, today, printer, colourSchemeFile, parent, cache,
                         HistoryReport::maker(colourSchemeFile));
    window.exec();
}

} // namespace

const OnDemandFeatures* TrombloOnDemandFeatures()
{
    static constexpr OnDemandFeatures features{ShowHistory, HtmlHelp};
    return &features;
}
