#include "advice.h"

#include "conversions.h"
#include "errors.h"

namespace {

constexpr double farAboveThreshold = 5.0;
// Far above any INR a blood test reports: a value from here on is a slip of the keyboard.
constexpr double impossibleInr = 100.0;
// The measuring range of home INR meters.
constexpr double lowestMeasured = 0.8;
constexpr double highestMeasured = 8.0;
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

double InrValue(const QString& text, const FormatSettings& formats)
{
    const QChar decimalSeparator = formats.decimalSeparator;
    if (text.trimmed() == decimalSeparator)
        throw EConvertError(QStringLiteral("'%1' n'est pas un INR : tapez la valeur mesurée, "
                                           "par exemple 2,5")
                                .arg(text));
    if (text.trimmed().endsWith(decimalSeparator))
        throw EConvertError(QStringLiteral("'%1' n'est pas un INR complet : tapez les chiffres "
                                           "après la virgule, ou effacez la virgule")
                                .arg(text));
    const double inr = StrToFloat(text, formats);
    if (inr >= impossibleInr)
        throw ERangeError(
            QStringLiteral("'%1' n'est pas un INR possible : un INR mesuré est inférieur à 100")
                .arg(text));
    return inr;
}

bool IsOutsideMeasuringRange(double inr)
{
    return inr < lowestMeasured || inr > highestMeasured;
}

QString MeasuringRangeQuestion(const QString& inrText)
{
    return QStringLiteral("Vous avez tapé un INR de %1. Les appareils de mesure de l'INR donnent "
                          "une valeur entre 0,8 et 8 : vérifiez la valeur tapée.\n\n"
                          "Est-ce bien l'INR mesuré ?")
        .arg(inrText);
}
