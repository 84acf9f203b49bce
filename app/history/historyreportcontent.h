#pragma once

#include "inrhistory.h"

#include <QDate>
#include <QList>
#include <QString>

#include <utility>

// What the report of the INR history tells, as the history window shows it.
struct HistoryReportContent
{
    QString patientName; // may be empty
    QString indication;  // the indication chosen in the main window
    QString target;      // its target text, "INR entre 2 et 3"
    QDate periodStart;
    QDate periodEnd;
    // The window's figures of the period, label and value, the time in range
    // first.
    QList<std::pair<QString, QString>> figures;
    QList<InrResult> results; // newest first
    QDate madeOn = QDate::currentDate();
    QDate birthDate;       // null when not given
    QString periodTargets; // the targets the period's results had; empty: target
};
