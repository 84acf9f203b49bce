// The number and date conversions on any text: each either reads it or throws
// EConvertError, and what it reads comes back the same through its own
// writing. The first eight bytes also give a whole number to group by
// thousands.

#include "conversions.h"
#include "errors.h"

#include <QString>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void mismatch(const char* what, const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", what, text.toUtf8().constData());
    std::abort();
}

// The number as a user types it: the current decimal separator, every digit needed.
QString typedFloat(double value)
{
    return QString::number(value, 'g', 17)
        .replace(QLatin1Char('.'), formatSettings().decimalSeparator);
}

void checkFloat(const QString& text)
{
    double value = 0;
    try {
        value = StrToFloat(text);
    } catch (const EConvertError&) {
        return;
    }
    if (StrToFloat(typedFloat(value)) != value)
        mismatch("StrToFloat does not read back its number", text);
}

void checkInt(const QString& text)
{
    std::int32_t value = 0;
    try {
        value = StrToInt(text);
    } catch (const EConvertError&) {
        return;
    }
    if (StrToInt(QString::number(value)) != value)
        mismatch("StrToInt does not read back its decimal", text);
    const QString hex = QLatin1Char('$') + QString::number(std::uint32_t(value), 16);
    if (StrToInt(hex) != value)
        mismatch("StrToInt does not read back its hexadecimal", text);
}

void checkDate(const QString& text)
{
    QDate date;
    try {
        date = StrToDate(text);
    } catch (const EConvertError&) {
        return;
    }
    if (StrToDate(DateToStr(date)) != date)
        mismatch("StrToDate does not read back its date", text);
}

void checkThousands(std::int64_t value)
{
    QString digits = FormatThousands(value);
    digits.remove(formatSettings().thousandSeparator);
    if (digits != QString::number(value))
        mismatch("FormatThousands changes the number", QString::number(value));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // As the program runs: under the user's locale, whose strtod may want a comma.
    std::setlocale(LC_ALL, "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    checkFloat(text);
    checkInt(text);
    checkDate(text);
    std::int64_t value = 0;
    std::memcpy(&value, data, std::min(size, sizeof value));
    checkThousands(value);
    return 0;
}
