#pragma once

#include <QString>
#include <array>

// A therapeutic indication and the INR target text it shows.
struct Indication
{
    const char* name;
    const char* target;
};

// The indications in the order of the list, the first one shown at start.
const std::array<Indication, 10>& Indications();

// The target text of an indication named exactly (case, accents and spaces
// count); an empty text when no indication has that name.
QString TargetTextOf(const QString& indication);

// The INR bounds that the advice compares with and the chart draws.
struct TargetRange
{
    double lower;
    double upper;
};

// The one rule from target text to target range: 2.5 to 3.5 for the two texts
// of the higher range ("voire 4" changes no number), 2.0 to 3.0 for any other.
TargetRange TargetRangeOf(const QString& targetText);
