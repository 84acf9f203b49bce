/*
 * Turns a measured INR and a target range into a dose change, a message with its colours and the
 * days to the next test, and reads the INR from typed text. InrValue does the reading and the
 * limit check; AdviceFor only compares the number it is given.
 */
#include "advice.h"

#include "conversions.h"
#include "errors.h"

namespace {

constexpr double farAboveThreshold = 5.0;
// Far above any INR a blood test reports: a value from here on is a slip of the keyboard.
constexpr double impossibleInr = 100.0;
constexpr int daysAfterChange = 3;
constexpr int daysInRange = 30;

Advice doseModification(const char* doseChange)
{
    const QString change = QString::fromUtf8(doseChange);
    return {change,
            QStringLiteral("Modification de la posologie : ") + change +
                QStringLiteral(" et vérification INR"),
            clRed, clWhite, daysAfterChange};
}

} // namespace

Advice AdviceFor(double inr, const TargetRange& range)
{
    if (inr < range.lower)
        return doseModification("+ 1/4 cp");
    if (inr > range.upper && inr < farAboveThreshold)
        return doseModification("- 1/4 cp");
    // What is left above the range here is 5 or more, as the test before took the rest. With a
    // range of 2 to 3, 3 changes nothing, 3.1 takes off a quarter tablet and 5 skips a dose.
    if (inr > range.upper)
        return {QStringLiteral("0 cp"),
                QStringLiteral("Supprimer prochaine prise, réduire suivantes, appel médecin !"),
                clRed, clWhite, daysAfterChange};
    return {QStringLiteral("idem"),
            QStringLiteral("Pas de modification de la posologie actuelle d'anticoagulant."),
            clWindow, clWindowText, daysInRange};
}

double InrValue(const QString& text)
{
    const double inr = StrToFloat(text);
    if (inr >= impossibleInr)
        throw ERangeError(
            QStringLiteral("'%1' n'est pas un INR possible : un INR mesuré est inférieur à 100")
                .arg(text));
    return inr;
}
