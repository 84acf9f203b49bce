/*
 * Rounds a double once, through scientific notation, and picks the layout from the exponent of
 * that rounded text: 9999999.6 becomes 1.000000e+07 and so shows as "1E7".
 */
#include "valuetext.h"

#include "conversions.h"

#include <cmath>

QString ValueText(double value)
{
    constexpr int precision = 7;
    // Infinity and NaN have no exponent to parse, so they leave here.
    if (!std::isfinite(value))
        return QString::number(value);
    const QChar separator = formatSettings().decimalSeparator;
    const QString scientific = QString::number(value, 'e', precision - 1); // "-1.234568e+08"
    const int exponentAt = scientific.indexOf(QLatin1Char('e'));
    const int exponent = scientific.mid(exponentAt + 1).toInt();
    if (exponent >= precision) {
        QString mantissa = scientific.left(exponentAt);
        while (mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.')))
            mantissa.chop(1);
        mantissa.replace(QLatin1Char('.'), separator);
        return mantissa + QLatin1Char('E') + QString::number(exponent);
    }
    // The three decimals start from the rounded number: 12345.6789 becomes 12345.68, then
    // "12345.680".
    const double rounded = scientific.toDouble();
    // A value that shows as zero shows without a sign.
    QString fixed = QString::number(std::fabs(rounded) < 0.0005 ? 0.0 : rounded, 'f', 3);
    fixed.replace(QLatin1Char('.'), separator);
    return fixed;
}
