#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <cstdint>

// The process-wide format settings of every conversion: French, whatever the
// machine's locale is.
struct FormatSettings
{
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QChar(0x00A0); // no-break space, as on a French desktop
    QChar dateSeparator = QLatin1Char('/');
};

FormatSettings& formatSettings();

// The conversions below read the process-wide settings; the forms taking
// settings read those given instead, for a window that has its own.

// The short date form: day/month/four-digit year, two digits for day and month.
QString DateToStr(const QDate& date);
QString DateToStr(const QDate& date, const FormatSettings& settings);

// Reads a short date. Day and month take one or two digits; a missing year is
// the current one and a year below 100 lies in the current century. Throws
// EConvertError "'<text>' n'est pas une date correcte".
QDate StrToDate(const QString& text);
QDate StrToDate(const QString& text, const FormatSettings& settings);

// Reads a decimal number with the current decimal separator, an optional sign
// and exponent, and blanks around it. Throws EConvertError
// "'<text>' n'est pas une valeur en virgule flottante correcte".
double StrToFloat(const QString& text);
double StrToFloat(const QString& text, const FormatSettings& settings);

// Reads a 32-bit integer in decimal, or in hexadecimal after '$' or "0x".
// Throws EConvertError "'<text>' n'est pas une valeur entière correcte".
std::int32_t StrToInt(const QString& text);

// A whole number with the current thousands separator between groups of three digits.
QString FormatThousands(std::int64_t value);
