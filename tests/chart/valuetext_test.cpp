/*
 * Checks the text made from a number: its rounding, its switch to exponent form and its decimal
 * separator.
 */
#include "valuetext.h"

#include "conversions.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueText, RoundsToSevenDigitsAndShowsThreeDecimals)
{
    // 12345.6789 keeps seven digits, 12345.68, then is padded to three decimals; 123456789 has
    // nine before the separator and turns to an exponent.
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {3.65, "3,650"},
        {12345.6789, "12345,680"},
        {91.25, "91,250"},
        {0, "0,000"},
        {-2.5, "-2,500"},
        {1234567.4, "1234567,000"},
        {0.00012, "0,000"},
        {-0.0001, "0,000"},
        {123456789, "1,234568E8"},
        {-98765432.1, "-9,876543E7"},
        {1e20, "1E20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueText(c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST(ValueText, UsesTheCurrentDecimalSeparator)
{
    // The settings are shared, so later tests need the old separator back.
    const QChar saved = formatSettings().decimalSeparator;
    formatSettings().decimalSeparator = QLatin1Char('.');
    EXPECT_EQ(ValueText(3.65), QStringLiteral("3.650"));
    formatSettings().decimalSeparator = saved;
}

} // namespace
