/*
 * Checks the conversions between TColor and QColor, the system colours that are looked up in the
 * application palette, and the reading of colours from text. The fixed values rest on one layout:
 * red in the low byte, then green, then blue.
 */
#include "errors.h"
#include "tcolor.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

TEST(TColor, FixedColoursKeepTheWindowsByteOrder)
{
    EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(clBlue), QColor(0, 0, 255));
    EXPECT_EQ(ToQColor(clNavy), QColor(0, 0, 128));
    EXPECT_EQ(ToQColor(0x00888888), QColor(0x88, 0x88, 0x88));
    // Red 0x12 lands in the low byte and blue 0x56 in the third, giving 0x563412.
    EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56)), TColor(0x563412));
    EXPECT_EQ(ColorToRGB(clLime), clLime);
}

TEST(TColor, SystemColoursFollowThePalette)
{
    // The palette is shared by the whole process, so it is put back at the end; EXPECT checks,
    // unlike ASSERT, let a failing test still reach that line.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Window, QColor(10, 20, 30));
    palette.setColor(QPalette::Text, QColor(40, 50, 60));
    QApplication::setPalette(palette);
    EXPECT_EQ(ToQColor(clWindow), QColor(1, 2, 3));
    EXPECT_EQ(ToQColor(clBtnFace), QColor(10, 20, 30));
    EXPECT_EQ(ColorToRGB(clWindowText), TColor(60 << 16 | 50 << 8 | 40));
    QApplication::setPalette(saved);
}

TEST(StringToColor, ReadsNamesInAnyCaseAndNumbers)
{
    EXPECT_EQ(StringToColor(QStringLiteral("clRed")), clRed);
    EXPECT_EQ(StringToColor(QStringLiteral("clred")), clRed);
    EXPECT_EQ(StringToColor(QStringLiteral("CLSKYBLUE")), clSkyBlue);
    EXPECT_EQ(StringToColor(QStringLiteral("clBtnFace")), clBtnFace);
    EXPECT_EQ(StringToColor(QStringLiteral("255")), clRed);
    // The $ marks hexadecimal; FF in the third byte is blue, while decimal 255 above fills the low
    // byte and is red.
    EXPECT_EQ(StringToColor(QStringLiteral("$FF0000")), clBlue);
    EXPECT_EQ(StringToColor(QStringLiteral("clNone")), clNone);
}

TEST(StringToColor, RejectsUnknownTextsWithTheIntegerMessage)
{
    try {
        StringToColor(QStringLiteral("clPink"));
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'clPink' n'est pas une valeur entière correcte"));
    }
}

} // namespace
