/*
 * Holds the fixed list of indications with their target texts, and answers which text goes with an
 * indication and which INR bounds go with a text. The two lookups are linked by the text alone, so
 * TargetRangeOf compares with the same constants that fill the list.
 */
#include "indications.h"

namespace {
constexpr const char* normalTarget = "INR entre 2 et 3";
constexpr const char* higherTarget = "INR entre 2,5 et 3,5";
constexpr const char* higherTargetUpTo4 = "INR entre 2,5 et 3,5 voire 4";
} // namespace

const std::array<Indication, 10>& Indications()
{
    static const std::array<Indication, 10> indications{{
        {"Prévention de la thrombose veineuse", normalTarget},
        {"Prévention des embolies systémiques", normalTarget},
        {"Traitement d'une thrombose veineuse", normalTarget},
        {"Traitement d'une embolie pulmonaire", normalTarget},
        {"Prothèse valvulaire tissulaire", normalTarget},
        {"Prothèse valvulaire mécanique", higherTargetUpTo4},
        {"Embolies systémiques récidivantes", higherTarget},
        {"Fibrillation auriculaire", normalTarget},
        {"Cardiopathie valvulaire", normalTarget},
        {"Infarctus du myocarde", normalTarget},
    }};
    return indications;
}

QString TargetTextOf(const QString& indication)
{
    for (const Indication& known : Indications()) {
        // The names hold accents and are decoded as UTF-8; read as Latin-1 they would not match
        // the text of the window.
        if (indication == QString::fromUtf8(known.name))
            return QString::fromUtf8(known.target);
    }
    return QString();
}

TargetRange TargetRangeOf(const QString& targetText)
{
    if (targetText == QLatin1String(higherTarget) || targetText == QLatin1String(higherTargetUpTo4))
        return {2.5, 3.5};
    return {2.0, 3.0};
}
