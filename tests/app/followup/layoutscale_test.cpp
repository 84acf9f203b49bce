#include "layoutscale.h"

#include "fonts.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct ScaleCase
{
    const char* name;
    int desktopFontPixels;
    QSize available;
    double scale;
};

void PrintTo(const ScaleCase& scaleCase, std::ostream* out)
{
    *out << scaleCase.name;
}

class LayoutScale : public ::testing::TestWithParam<ScaleCase>
{
};

const QSize designSize(532, 462);
const QSize wideScreen(1920, 1050);

TEST_P(LayoutScale, FollowsTheDesktopFontInQuarterStepsWithinTheScreen)
{
    const ScaleCase& scaleCase = GetParam();
    QFont desktop = MakeFont(QStringLiteral("Liberation Sans"), -scaleCase.desktopFontPixels);
    EXPECT_EQ(LayoutScaleFor(desktop, designSize, scaleCase.available), scaleCase.scale);
}

INSTANTIATE_TEST_SUITE_P(
    DesktopFonts, LayoutScale,
    ::testing::Values(ScaleCase{"TheDesignsOwn8Points", 11, wideScreen, 1.0},
                      ScaleCase{"AStockQt9Points", 12, wideScreen, 1.0},
                      ScaleCase{"ASmallerFontNeverShrinks", 8, wideScreen, 1.0},
                      ScaleCase{"Plasmas10Points", 13, wideScreen, 1.25},
                      ScaleCase{"Gnomes11Points", 15, wideScreen, 1.25},
                      ScaleCase{"TwelvePoints", 16, wideScreen, 1.5},
                      ScaleCase{"SixteenPoints", 21, wideScreen, 2.0},
                      ScaleCase{"ThirtyTwoPointsHeldToTheScreen", 43, wideScreen, 2.25},
                      ScaleCase{"TooLargeForTheScreen", 21, QSize(800, 600), 1.25},
                      ScaleCase{"NoScreen", 21, QSize(), 1.0}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

TEST(ScaleLayout, EnlargesPlacesSizesAndFixedSizesButNotTheInsidesOfWidgets)
{
    QWidget root;
    root.setFont(MakeFont(QStringLiteral("MS Sans Serif"), -22)); // enlarged already
    auto* panel = new QFrame(&root);
    panel->setGeometry(3, 32, 526, 73);
    auto* group = new QGroupBox(QStringLiteral("Traitement AVK : "), panel);
    group->setGeometry(8, 8, 513, 57);
    auto* caption = new QLabel(QStringLiteral("Indication :"), group);
    caption->move(22, 28);
    auto* list = new QComboBox(group);
    list->setEditable(true);
    list->setGeometry(80, 24, 209, 21);
    auto* button = new QPushButton(&root);
    button->setFixedSize(23, 22);
    button->move(10, 2);

    ScaleLayout(&root, 2);

    EXPECT_EQ(panel->geometry(), QRect(6, 64, 1052, 146));
    EXPECT_EQ(group->geometry(), QRect(16, 16, 1026, 114));
    EXPECT_EQ(list->geometry(), QRect(160, 48, 418, 42));
    EXPECT_EQ(caption->pos(), QPoint(44, 56));
    EXPECT_EQ(caption->size(), caption->sizeHint()); // the text's own size in its font
    EXPECT_EQ(button->minimumSize(), QSize(46, 44));
    EXPECT_EQ(button->maximumSize(), QSize(46, 44));
    // The combo box places its own edit: it is not enlarged a second time.
    EXPECT_LT(list->lineEdit()->width(), list->width());
}

TEST(ScaleLayout, AtOneChangesNothing)
{
    QWidget root;
    auto* panel = new QFrame(&root);
    panel->setGeometry(3, 32, 526, 73);
    ScaleLayout(&root, 1);
    EXPECT_EQ(panel->geometry(), QRect(3, 32, 526, 73));
}

} // namespace
