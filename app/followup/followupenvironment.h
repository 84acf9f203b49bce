#pragma once

#include "conversions.h"

#include <QDate>
#include <QString>
#include <functional>

class QPrinter;

// What the follow-up window is given instead of reaching for it: the
// program's entry makes one, and a test makes its own, so that no two windows
// share a file, a printer or a day without being told to. Every member is
// given; the scheme file has its usual name.
struct FollowUpEnvironment
{
    using Clock = std::function<QDate()>;

    // The patient file; the history and the kept follow-ups live beside it.
    QString patientFile;
    // The chart's colour-scheme file, looked for beside the program when it
    // names no folder.
    QString colourSchemeFile = QStringLiteral("MERIDAN.INI");
    using PrinterSource = std::function<QPrinter&()>;

    // The printer the print dialog sets up and the chart is printed on, asked
    // for at the first print: making one loads Qt's print support, a sixth of
    // what the window's start costs.
    PrinterSource printer;
    // The number and date settings the window reads typed text with.
    FormatSettings formats;
    // Today's date as the window sees it.
    Clock today;
};
