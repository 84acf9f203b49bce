// The banner on a screen of device pixel ratio 2 (the test runs with
// QT_SCALE_FACTOR=2): its letters are drawn at the screen's resolution, not
// its picture of ratio 1 with every pixel doubled.

#include "fineblocks.h"
#include "fonts.h"
#include "scrollingtext.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

TEST(ScrollingTextOnAFineScreen, DrawsItsLettersAtTheScreensResolution)
{
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "to be run with QT_SCALE_FACTOR=2";
    QWidget panel;
    panel.resize(400, 60);
    panel.setFont(MakeFont(QStringLiteral("MS Sans Serif"), -11));
    QPalette palette = panel.palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    panel.setPalette(palette);
    auto* banner = new TALScrollingText(&panel);
    banner->SetSpeed(0);
    banner->setGeometry(0, 0, 305, 22);
    banner->SetText(QStringLiteral("Confirmez les posologies"));
    banner->SetTextDirection(tdRightToLeft);
    banner->Loaded();
    banner->SetPixelJump(200);
    banner->ScrollTick(); // the text now stands in the middle

    const QImage shown = banner->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(610, 44));
    EXPECT_GT(MixedBlocksWith(shown, QRect(20, 0, 265, 22), Qt::blue), 40);
}

} // namespace
