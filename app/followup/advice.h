#pragma once

#include "indications.h"
#include "tcolor.h"

#include <QString>

struct FormatSettings;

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

// The INR typed by the patient, read with the decimal separator of the
// settings given (the comma on a French desktop).
// Throws EConvertError for a text that is no number or an unfinished one (a
// comma with no digit after it, "3," say, whose decimals the patient has not
// typed yet), and ERangeError for a number no blood test gives (100 or more: a
// slip of the keyboard), which would otherwise be stored and drawn.
double InrValue(const QString& text, const FormatSettings& formats);

// Whether an INR lies outside what home INR meters measure (0,8 to 8): such a
// value is far more often a slip of the keyboard than a measurement, and the
// patient confirms it before any advice.
bool IsOutsideMeasuringRange(double inr);

// The question that asks the patient to confirm such a value.
QString MeasuringRangeQuestion(const QString& inrText);
