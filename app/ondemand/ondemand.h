#pragma once

#include <QtGlobal>

class HistoryCache;
class InrHistory;
class QDate;
class QPrinter;
class QString;
class QWidget;
class TPlotvixGraph;
struct PatientTreatment;

// What the follow-up window does only when asked: the history window with the
// report for the doctor, the help viewer, and printing with Qt's print
// support. The program keeps them in a library of its own, loaded at their
// first use, so that its start neither loads nor relocates their code.
struct OnDemandFeatures
{
    // The history window, modal over `parent`, until the patient closes it;
    // its report is printed on `printer`. Its chart and the report's take
    // their colours from `colourSchemeFile`, as the follow-up window's does.
    void (*showHistory)(const InrHistory& history, const PatientTreatment& patient,
                        const QDate& today, QPrinter& printer, const QString& colourSchemeFile,
                        QWidget* parent, HistoryCache* cache);
    // The help viewer's entry point (HtmlHelp).
    QWidget* (*htmlHelp)(QWidget* owner, const QString& file, unsigned command, quintptr data);
    // The process's printer, Printer(): every print dialog sets it up.
    QPrinter& (*printer)();
    // The print dialog on `printer`, modal over `parent`, then, once the
    // patient accepts it, `chart` printed on one page as the job `jobName`.
    // The printer's errors are thrown as the chart throws them.
    void (*printChart)(TPlotvixGraph& chart, QPrinter& printer, const QString& jobName,
                       QWidget* parent);
};

// The features, their library loaded at the first call; nullptr, after an
// error box saying what is missing, when it cannot be loaded.
const OnDemandFeatures* OnDemand();

// The features when their library is loaded already, else nullptr: closing
// the help viewers loads nothing when none was ever opened.
const OnDemandFeatures* OnDemandIfLoaded();
