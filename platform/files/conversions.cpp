#include "conversions.h"

#include "errors.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads up to maxDigits decimal digits at pos; returns how many were read.
int readDigits(const QString& text, int& pos, int maxDigits, int& value)
{
    int count = 0;
    value = 0;
    while (pos < text.size() && count < maxDigits && isAsciiDigit(text[pos])) {
        value = value * 10 + text[pos].digitValue();
        ++pos;
        ++count;
    }
    return count;
}

void skipBlanks(const QString& text, int& pos)
{
    while (pos < text.size() && text[pos] == QLatin1Char(' '))
        ++pos;
}

} // namespace

FormatSettings& formatSettings()
{
    static FormatSettings settings;
    return settings;
}

QString DateToStr(const QDate& date)
{
    return DateToStr(date, formatSettings());
}

QString DateToStr(const QDate& date, const FormatSettings& settings)
{
    const QChar sep = settings.dateSeparator;
    return QStringLiteral("%1%2%3%4%5")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(sep)
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(sep)
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QDate StrToDate(const QString& text)
{
    return StrToDate(text, formatSettings());
}

QDate StrToDate(const QString& text, const FormatSettings& settings)
{
    const auto fail = [&text]() {
        return EConvertError(QStringLiteral("'%1' n'est pas une date correcte").arg(text));
    };
    const QChar sep = settings.dateSeparator;
    int pos = 0;
    int day = 0;
    int month = 0;
    int year = QDate::currentDate().year();
    skipBlanks(text, pos);
    if (readDigits(text, pos, 2, day) == 0 || pos >= text.size() || text[pos] != sep)
        throw fail();
    ++pos;
    if (readDigits(text, pos, 2, month) == 0)
        throw fail();
    if (pos < text.size() && text[pos] == sep) {
        ++pos;
        int digits = readDigits(text, pos, 4, year);
        if (digits == 0)
            throw fail();
        if (digits <= 2)
            year += QDate::currentDate().year() / 100 * 100;
    }
    skipBlanks(text, pos);
    const QDate date(year, month, day);
    if (pos != text.size() || !date.isValid())
        throw fail();
    return date;
}

double StrToFloat(const QString& text)
{
    return StrToFloat(text, formatSettings());
}

double StrToFloat(const QString& text, const FormatSettings& settings)
{
    const QChar sep = settings.decimalSeparator;
    int pos = 0;
    QByteArray plain;
    skipBlanks(text, pos);
    if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-'))) {
        if (text[pos] == QLatin1Char('-'))
            plain.append('-');
        ++pos;
    }
    int mantissaDigits = 0;
    while (pos < text.size() && isAsciiDigit(text[pos])) {
        plain.append(char(text[pos++].unicode()));
        ++mantissaDigits;
    }
    if (pos < text.size() && text[pos] == sep) {
        plain.append('.');
        ++pos;
        while (pos < text.size() && isAsciiDigit(text[pos])) {
            plain.append(char(text[pos++].unicode()));
            ++mantissaDigits;
        }
    }
    bool ok = mantissaDigits > 0;
    if (ok && pos < text.size() &&
        (text[pos] == QLatin1Char('e') || text[pos] == QLatin1Char('E'))) {
        plain.append('e');
        ++pos;
        if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-')))
            plain.append(char(text[pos++].unicode()));
        int exponentDigits = 0;
        while (pos < text.size() && isAsciiDigit(text[pos])) {
            plain.append(char(text[pos++].unicode()));
            ++exponentDigits;
        }
        ok = exponentDigits > 0;
    }
    skipBlanks(text, pos);
    double value = 0;
    if (ok && pos == text.size()) {
        // from_chars reads the C form whatever the machine's locale says: on a
        // French desktop strtod would stop at the point and drop the decimals.
        const char* end = plain.constData() + plain.size();
        const auto [stop, error] = std::from_chars(plain.constData(), end, value);
        ok = error == std::errc() && stop == end;
    }
    if (!ok || pos != text.size())
        throw EConvertError(
            QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(text));
    return value;
}

std::int32_t StrToInt(const QString& text)
{
    const auto fail = [&text]() {
        return EConvertError(
            QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text));
    };
    int pos = 0;
    skipBlanks(text, pos);
    bool negative = false;
    if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-')))
        negative = text[pos++] == QLatin1Char('-');
    bool hex = false;
    if (pos < text.size() && text[pos] == QLatin1Char('$')) {
        hex = true;
        ++pos;
    } else if (text.mid(pos, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) {
        hex = true;
        pos += 2;
    }
    if (pos >= text.size())
        throw fail();
    std::uint64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = hex ? QStringLiteral("0123456789abcdef").indexOf(text[pos].toLower())
                              : (isAsciiDigit(text[pos]) ? text[pos].digitValue() : -1);
        if (digit < 0)
            throw fail();
        magnitude = magnitude * (hex ? 16 : 10) + std::uint64_t(digit);
        // Hexadecimal takes the full 32 bits, as colour values need; decimal stays signed.
        const std::uint64_t limit =
            hex ? 0xFFFFFFFFull
                : std::uint64_t(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
        if (magnitude > limit)
            throw fail();
    }
    const auto value = std::int64_t(hex ? std::int64_t(std::int32_t(std::uint32_t(magnitude)))
                                        : std::int64_t(magnitude));
    return std::int32_t(negative ? -value : value);
}

QString FormatThousands(std::int64_t value)
{
    // Negated as unsigned: the most negative number has no positive twin.
    const std::uint64_t magnitude = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
    const QString digits = QString::number(magnitude);
    QString grouped;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped.append(formatSettings().thousandSeparator);
        grouped.append(digits[i]);
    }
    return value < 0 ? QLatin1Char('-') + grouped : grouped;
}
