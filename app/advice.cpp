#include "advice.h"

namespace {

constexpr double farAboveThreshold = 5.0;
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
    if (inr > range.upper)
        return {QStringLiteral("0 cp"),
                QStringLiteral("Supprimer prochaine prise, réduire suivantes, appel médecin !"),
                clRed, clWhite, daysAfterChange};
    return {QStringLiteral("idem"),
            QStringLiteral("Pas de modification de la posologie actuelle d'anticoagulant."),
            clWindow, clWindowText, daysInRange};
}
