#include "contrast.h"
#include "test_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct RatioCase
{
    const char* name;
    QColor one;
    QColor other;
    double ratio;
};

void PrintTo(const RatioCase& ratioCase, std::ostream* out)
{
    *out << ratioCase.name;
}

class ContrastRatioOf : public ::testing::TestWithParam<RatioCase>
{
};

TEST_P(ContrastRatioOf, IsWcagsRatio)
{
    const RatioCase& ratioCase = GetParam();
    EXPECT_NEAR(ContrastRatio(ratioCase.one, ratioCase.other), ratioCase.ratio, 0.01);
    EXPECT_NEAR(ContrastRatio(ratioCase.other, ratioCase.one), ratioCase.ratio, 0.01);
}

// The ratios of the colours the window and its chart use by default.
INSTANTIATE_TEST_SUITE_P(
    Colours, ContrastRatioOf,
    ::testing::Values(RatioCase{"BlackOnWhite", Qt::black, Qt::white, 21.0},
                      RatioCase{"WhiteOnTheAdvicesRed", Qt::white, Qt::red, 4.0},
                      RatioCase{"LimeOnWhite", QColor(0, 255, 0), Qt::white, 1.37},
                      RatioCase{"BlackOnADarkWindow", Qt::black, QColor(0x24, 0x24, 0x24), 1.35},
                      RatioCase{"BlueOnTheGreyWindow", Qt::blue, QColor(0xef, 0xef, 0xef), 7.47},
                      RatioCase{"SameColour", Qt::red, Qt::red, 1.0}),
    ByCaseName());

TEST(WithContrast, KeepsAColourThatReachesTheRatio)
{
    EXPECT_EQ(WithContrast(Qt::blue, Qt::white, TextContrastAA), QColor(Qt::blue));
}

TEST(WithContrast, DarkensOnLightAndLightensOnDarkKeepingTheHue)
{
    const QColor lime(0, 255, 0);
    const QColor darker = WithContrast(lime, Qt::white, TextContrastAA);
    EXPECT_GE(ContrastRatio(darker, Qt::white), TextContrastAA);
    EXPECT_LT(ContrastRatio(darker, Qt::white), 5.0); // no darker than it needs
    EXPECT_EQ(darker.red(), 0);
    EXPECT_EQ(darker.blue(), 0);

    const QColor dark(0x24, 0x24, 0x24);
    const QColor lighter = WithContrast(Qt::blue, dark, TextContrastAA);
    EXPECT_GE(ContrastRatio(lighter, dark), TextContrastAA);
    EXPECT_GT(lighter.blue(), lighter.red()); // still a blue
}

TEST(ReadableOn, GivesBlackTextOnADarkPaletteThePalettesOwnTextColour)
{
    const QColor dark(0x24, 0x24, 0x24);
    const QColor paletteText(0xe6, 0xe6, 0xe6);
    EXPECT_EQ(ReadableOn(Qt::black, dark, paletteText), paletteText);
    EXPECT_EQ(ReadableOn(Qt::black, QColor(0xef, 0xef, 0xef), Qt::black), QColor(Qt::black));
    const QColor blue = ReadableOn(Qt::blue, dark, paletteText);
    EXPECT_GE(ContrastRatio(blue, dark), TextContrastAA);
    EXPECT_NE(blue, paletteText);
}

// The environment of the test program, changed for one test and put back.
class ChangedEnvironment
{
public:
    ChangedEnvironment(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ChangedEnvironment()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

TEST(DesktopAsksHighContrast, FollowsTheGtkTheme)
{
    QTemporaryDir config;
    const ChangedEnvironment home("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    {
        const ChangedEnvironment theme("GTK_THEME", "HighContrast");
        EXPECT_TRUE(DesktopAsksHighContrast());
    }
    {
        const ChangedEnvironment theme("GTK_THEME", "HighContrastInverse:dark");
        EXPECT_TRUE(DesktopAsksHighContrast());
    }
    const ChangedEnvironment theme("GTK_THEME", "Adwaita");
    EXPECT_FALSE(DesktopAsksHighContrast());

    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("gtk-3.0")));
    QFile settings(config.path() + QStringLiteral("/gtk-3.0/settings.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Settings]\ngtk-font-name=Cantarell 11\ngtk-theme-name=HighContrast\n");
    settings.close();
    const ChangedEnvironment noTheme("GTK_THEME", "");
    EXPECT_TRUE(DesktopAsksHighContrast());
}

} // namespace
