// The window's text colours on the desktop's palette: the documented colours
// on a light one, readable ones on a dark one, and AA contrast when the
// desktop asks for high contrast.

#include "contrast.h"
#include "plotvixgraph.h"
#include "scrollingtext.h"
#include "window_fixture.h"

#include <QLabel>
#include <QLineEdit>

namespace {

QPalette darkPalette()
{
    QPalette dark = QApplication::palette();
    dark.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Button, QColor(0x32, 0x32, 0x32));
    return dark;
}

double textContrast(const QWidget* widget, QPalette::ColorRole text, QPalette::ColorRole background)
{
    return ContrastRatio(widget->palette().color(text), widget->palette().color(background));
}

class WindowColours : public WindowTest
{
protected:
    void TearDown() override
    {
        WindowTest::TearDown();
        QApplication::setPalette(m_desktop);
        qunsetenv("GTK_THEME");
    }

private:
    QPalette m_desktop = QApplication::palette();
};

TEST_F(WindowColours, OnALightDesktopTheNextTestDateIsBlackAndTheBannerBlue)
{
    openWindow();
    EXPECT_EQ(nextTestDateLabel()->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(nextTestDateEdit()->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(banner()->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

TEST_F(WindowColours, OnADarkDesktopEveryTextOfTheNextTestPanelIsReadable)
{
    QApplication::setPalette(darkPalette());
    openWindow();
    EXPECT_GE(textContrast(nextTestDateLabel(), QPalette::WindowText, QPalette::Window),
              TextContrastAA);
    EXPECT_GE(textContrast(nextTestDateEdit(), QPalette::Text, QPalette::Base), TextContrastAA);
    EXPECT_GE(textContrast(banner(), QPalette::WindowText, QPalette::Window), TextContrastAA);
}

TEST_F(WindowColours, OnADarkDesktopTheAdviceKeepsItsColoursOnItsOwnBackground)
{
    QApplication::setPalette(darkPalette());
    openWindow();
    inrEdit()->setText(QStringLiteral("4"));
    window->advise();
    const QPalette advice = adviceText()->palette();
    EXPECT_EQ(advice.color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(advice.color(QPalette::Text), QColor(Qt::white));
}

TEST_F(WindowColours, HighContrastGivesTheAdviceAndTheLowerNormAAColours)
{
    qputenv("GTK_THEME", "HighContrast");
    openWindow();
    inrEdit()->setText(QStringLiteral("4"));
    window->advise();
    const QPalette advice = adviceText()->palette();
    EXPECT_GE(ContrastRatio(advice.color(QPalette::Text), advice.color(QPalette::Base)),
              TextContrastAA);
    const QColor lowerNorm = ToQColor(chartWidget()->seriesColor(1));
    EXPECT_GE(ContrastRatio(lowerNorm, Qt::white), TextContrastAA);
}

TEST_F(WindowColours, ByDefaultTheChartKeepsItsDocumentedColours)
{
    openWindow();
    EXPECT_EQ(chartWidget()->seriesColor(1), clLime);
    EXPECT_EQ(chartWidget()->seriesColor(3), clRed);
}

} // namespace
