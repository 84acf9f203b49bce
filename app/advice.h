#pragma once

#include "indications.h"
#include "tcolor.h"

#include <QString>

// What the program advises for one measured INR.
struct Advice
{
    QString doseChange; // stored in the follow-up table
    QString text;       // shown to the patient
    TColor background;
    TColor textColor;
    int daysToNextTest;
};

// Below the range a quarter tablet more, above it a quarter tablet less, from
// 5 on skip the next dose and call the doctor; both bounds belong to the range.
Advice AdviceFor(double inr, const TargetRange& range);

// The INR typed by the patient, read with the comma as decimal separator.
// Throws EConvertError for a text that is no number, and ERangeError for a
// number no blood test gives (100 or more: a slip of the keyboard), which
// would otherwise be stored and drawn.
double InrValue(const QString& text);
