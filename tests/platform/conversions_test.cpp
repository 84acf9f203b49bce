#include "conversions.h"
#include "errors.h"
#include "test_names.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// An empty result means that nothing was thrown, so a caller can test for a refusal with
// isEmpty(). An exception of another type is not caught and fails the test.
template <typename Function> QString errorOf(Function function)
{
    try {
        function();
    } catch (const EConvertError& e) {
        return e.message();
    }
    return QString();
}

struct FloatCase
{
    const char* text;
    double value;
};

// Shared by the plain test and the one that changes the locale, so both ask for the same values. A
// digit may be missing on one side of the comma, and blanks around the number are accepted.
const FloatCase floatCases[] = {{"2,5", 2.5}, {"0", 0},       {"00", 0},     {"0,0", 0},
                                {"12", 12},   {",5", 0.5},    {"3,", 3},     {"-1,25", -1.25},
                                {"+4", 4},    {" 2,5 ", 2.5}, {"1E2", 100},  {"2,5e-1", 0.25},
                                {"4,9", 4.9}, {"2,7", 2.7},   {"3,51", 3.51}};

TEST(StrToFloat, ReadsCommaDecimalsSignsExponentsAndBlanks)
{
    for (const auto& c : floatCases)
        EXPECT_DOUBLE_EQ(StrToFloat(QString::fromUtf8(c.text)), c.value) << c.text;
}

// The C library's number functions follow the desktop's locale once the
// application has set it; a French desktop reads "2.7" as 2.
TEST(StrToFloat, ReadsTheSameWhateverTheLocaleOfTheMachine)
{
    // Called with a null pointer, setlocale only reports the current locale. The text it points to
    // may be overwritten by the next call, hence the copy in a string.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    for (const char* machineLocale : {"fr_FR.UTF-8", "C.UTF-8", "C"}) {
        ASSERT_NE(std::setlocale(LC_ALL, machineLocale), nullptr)
            << machineLocale << " is not installed (scripts/install-deps.sh makes it)";
        for (const auto& c : floatCases)
            EXPECT_DOUBLE_EQ(StrToFloat(QString::fromUtf8(c.text)), c.value)
                << c.text << " under " << machineLocale;
        // The point must be refused under the "C" locale too, where the C library itself would
        // take it as the decimal mark.
        EXPECT_FALSE(errorOf([] { StrToFloat(QStringLiteral("2.7")); }).isEmpty()) << machineLocale;
    }
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(StrToFloat, FollowsTheCurrentDecimalSeparator)
{
    // From here the point is the decimal mark and the comma is refused, the reverse of the cases
    // above. The last line of the test restores the comma for the tests that follow.
    formatSettings().decimalSeparator = QLatin1Char('.');
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("2.5")), 2.5);
    EXPECT_FALSE(errorOf([] { StrToFloat(QStringLiteral("2,5")); }).isEmpty());
    formatSettings().decimalSeparator = QLatin1Char(',');
}

TEST(StrToInt, ReadsDecimalAndHexadecimal)
{
    EXPECT_EQ(StrToInt(QStringLiteral("255")), 255);
    EXPECT_EQ(StrToInt(QStringLiteral("-12")), -12);
    EXPECT_EQ(StrToInt(QStringLiteral("$FF0000")), 0xFF0000);
    EXPECT_EQ(StrToInt(QStringLiteral("$00888888")), 0x888888);
    EXPECT_EQ(StrToInt(QStringLiteral("0x10")), 16);
    // Eight hexadecimal digits may fill all 32 bits: the result is then negative, here -16777211,
    // and the cast gives back the bit pattern to compare.
    EXPECT_EQ(std::uint32_t(StrToInt(QStringLiteral("$FF000005"))), 0xFF000005u);
    EXPECT_EQ(StrToInt(QStringLiteral("2147483647")), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would
    // only apply after the literal had taken a wider type.
    EXPECT_EQ(StrToInt(QStringLiteral("-2147483648")), -2147483647 - 1);
}

TEST(Dates, WriteTheShortFormAndReadItBack)
{
    EXPECT_EQ(DateToStr(QDate(2004, 12, 13)), QStringLiteral("13/12/2004"));
    EXPECT_EQ(DateToStr(QDate(2005, 1, 4)), QStringLiteral("04/01/2005"));
    EXPECT_EQ(StrToDate(QStringLiteral("13/12/2004")), QDate(2004, 12, 13));
    // The day comes first, so this is the first of February; leading zeros are not required.
    EXPECT_EQ(StrToDate(QStringLiteral("1/2/2004")), QDate(2004, 2, 1));
    EXPECT_EQ(StrToDate(QStringLiteral("29/02/2004")), QDate(2004, 2, 29));
    // A year of two digits falls in the current century: in 2031, 2031 / 100 * 100 + 4 gives 2004.
    // Without any year, as in the next check, the current one is used.
    EXPECT_EQ(StrToDate(QStringLiteral("05/06/04")),
              QDate(QDate::currentDate().year() / 100 * 100 + 4, 6, 5));
    EXPECT_EQ(StrToDate(QStringLiteral("05/06")), QDate(QDate::currentDate().year(), 6, 5));
}

// Each conversion refuses what it cannot read with its own French message,
// which names the text.
struct Rejection
{
    const char* name;
    std::function<void(const QString&)> convert;
    const char* message;
    std::vector<const char*> bad;
};

void PrintTo(const Rejection& rejection, std::ostream* out)
{
    *out << rejection.name;
}

class ConversionRejection : public ::testing::TestWithParam<Rejection>
{
};

TEST_P(ConversionRejection, NamesTheTextInTheFrenchMessage)
{
    const Rejection& rejection = GetParam();
    for (const char* text : rejection.bad) {
        const QString t = QString::fromUtf8(text);
        EXPECT_EQ(errorOf([&] { rejection.convert(t); }),
                  QString::fromUtf8(rejection.message).arg(t))
            << text;
    }
}

const Rejection rejections[] = {
    {"StrToFloat",
     [](const QString& t) { StrToFloat(t); },
     "'%1' n'est pas une valeur en virgule flottante correcte",
     {"", ",", "2,,5", "2,5,", "2.5", "abc", "1e", "- 1", "1 2", "e5"}},
    {"StrToInt",
     [](const QString& t) { StrToInt(t); },
     "'%1' n'est pas une valeur entière correcte",
     {"", "$", "12a", "clNothing", "2147483648", "1,5", "$1FFFFFFFF"}},
    {"StrToDate",
     [](const QString& t) { StrToDate(t); },
     "'%1' n'est pas une date correcte",
     {"", "?", "29/02/2005", "32/01/2004", "13-12-2004", "13/13/2004", "13/12/2004x"}},
};

INSTANTIATE_TEST_SUITE_P(Conversions, ConversionRejection, ::testing::ValuesIn(rejections),
                         ByCaseName());

TEST(FormatThousands, GroupsByThreeWithTheSeparatorInForce)
{
    // The separator in force at the start is the no-break space, which keeps a number from being
    // split at the end of a line.
    const QChar nbsp(0x00A0);
    EXPECT_EQ(FormatThousands(524288), QStringLiteral("524") + nbsp + QStringLiteral("288"));
    EXPECT_EQ(FormatThousands(999), QStringLiteral("999"));
    EXPECT_EQ(FormatThousands(16000000),
              QStringLiteral("16") + nbsp + QStringLiteral("000") + nbsp + QStringLiteral("000"));
    formatSettings().thousandSeparator = QLatin1Char(',');
    EXPECT_EQ(FormatThousands(524288), QStringLiteral("524,288"));
    EXPECT_EQ(FormatThousands(-1234), QStringLiteral("-1,234"));
    // The lowest 64-bit value has no positive counterpart: 9,223,372,036,854,775,808 is one more
    // than the maximum, so the digits cannot be had by simply negating the number.
    EXPECT_EQ(FormatThousands(std::numeric_limits<std::int64_t>::min()),
              QStringLiteral("-9,223,372,036,854,775,808"));
    EXPECT_EQ(FormatThousands(std::numeric_limits<std::int64_t>::max()),
              QStringLiteral("9,223,372,036,854,775,807"));
    formatSettings().thousandSeparator = nbsp;
}

} // namespace
