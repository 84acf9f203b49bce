#include "scrollingtext.h"

#include "errors.h"
#include "fonts.h"
#include "qt_printers.h"
#include "test_colours.h"
#include "test_names.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using namespace PaletteRgb;

const QString reminder = QStringLiteral(
    "A chaque changement de posologie de l'anticoagulant, vérifiez de nouveau le INR trois "
    "jours plus tard. Confirmez les posologies avec votre médecin traitant ou votre "
    "cardiologue !");

// A panel with a blue font, as on the main window, holding the banner.
class ScrollingTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        panel.resize(400, 60);
        // Font and colour are set on the panel and never on the banner, which takes both from its
        // parent.
        panel.setFont(MakeFont(QStringLiteral("MS Sans Serif"), -11));
        setPanelTextColor(Qt::blue);
        // The panel is the banner's parent and deletes it, so the fixture has no clean-up of its
        // own.
        banner = new TALScrollingText(&panel);
        banner->SetSpeed(0); // the tests tick by hand
        // Shown, so that only the control's own rebuilds make its picture.
        panel.show();
    }

    void setPanelTextColor(const QColor& color)
    {
        QPalette palette = panel.palette();
        palette.setColor(QPalette::WindowText, color);
        panel.setPalette(palette);
    }

    // A banner of the given size running right to left, the text across its
    // whole width, placed after the given number of ticks.
    void runAcross(int width, int height, int ticks)
    {
        banner->setGeometry(0, 0, width, height);
        banner->SetText(QString(40, QLatin1Char('H')));
        banner->SetTextDirection(tdRightToLeft);
        // Loaded puts a right-to-left text at position 0, just outside the right edge. With the
        // default jump of 1, the position is then minus the number of ticks: 150 ticks on a banner
        // 120 wide take the start of the text 30 pixels past the left edge.
        banner->Loaded();
        tick(ticks);
    }

    void tick(int count)
    {
        for (int i = 0; i < count; ++i)
            banner->ScrollTick();
    }

    QImage picture() const { return banner->grab().toImage(); }

    // The letters of the picture: with no fade, the pixels in the font colour.
    std::vector<std::vector<bool>> letters(QRgb fontColour) const
    {
        const QImage image = picture();
        // Indexed by column first, then row, as the tests read it: mask[x][y].
        std::vector<std::vector<bool>> mask(image.width(), std::vector<bool>(image.height()));
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y)
                mask[x][y] = image.pixel(x, y) == fontColour;
        }
        return mask;
    }

    // Returns -1 when no pixel has exactly this colour, which a test uses to show that the old
    // colour is gone.
    int topmostLetterRow(QRgb fontColour) const
    {
        const QImage image = picture();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == fontColour)
                    return y;
            }
        }
        return -1;
    }

    // Made afresh at each call, so that it follows a font changed on the panel.
    QFontMetrics metrics() const { return QFontMetrics(banner->font()); }

    QWidget panel;
    TALScrollingText* banner = nullptr;
    const QRgb buttonFace = ToQColor(clBtnFace).rgb();
};

TEST_F(ScrollingTextTest, StartsRunningItsPlaceholderOnePixelEveryFiftyMilliseconds)
{
    TALScrollingText fresh(&panel);
    EXPECT_EQ(fresh.Text(), QStringLiteral("Text"));
    EXPECT_EQ(fresh.Speed(), 50);
    auto* timer = fresh.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 50);
    EXPECT_EQ(fresh.BackgroundColor(), clBtnFace);
    EXPECT_EQ(fresh.EdgeFadeWidth(), 15);
    EXPECT_EQ(fresh.Layout(), tlCenter);
    EXPECT_EQ(fresh.TextDirection(), tdLeftToRight);
    EXPECT_EQ(fresh.PixelJump(), 1);
    EXPECT_TRUE(fresh.Visible());
    EXPECT_TRUE(fresh.isEnabled());
    EXPECT_EQ(fresh.size(), QSize(50, 18));
    EXPECT_EQ(fresh.position(), -50);
}

// One step of a fade: index runs from 1 to count. Colours are TColor values with red in the lowest
// byte, so 0x4000BF has blue 0x40 and red 0xBF.
struct FadeCase
{
    const char* name;
    TColor start;
    TColor end;
    int index;
    int count;
    TColor expected;
};

void PrintTo(const FadeCase& c, std::ostream* out)
{
    *out << c.name;
}

class FadeColorTest : public ::testing::TestWithParam<FadeCase>
{
};

TEST_P(FadeColorTest, StepsEvenlyFromStartToEnd)
{
    const FadeCase& c = GetParam();
    EXPECT_EQ(TALScrollingText::FadeColor(c.start, c.end, c.index, c.count), c.expected);
}

// The change is rounded, halves away from zero, and then added to the start. From 255 to 0 the
// middle change is -127.5, so -128, giving 127 or 0x7F. From 11 to 10 it is -0.5, so -1, giving
// 10; rounding the sum 10.5 would give 11. For red to blue, step 2 of 5 is a quarter of the way:
// 63.75 gives 64 (0x40) of blue and leaves 191 (0xBF) of red. A count of 1 has no distance to
// divide by, so the start is returned.
INSTANTIATE_TEST_SUITE_P(
    Steps, FadeColorTest,
    ::testing::Values(FadeCase{"FirstIsStart", clBlack, clWhite, 1, 3, 0x000000},
                      FadeCase{"MiddleHalfRoundsUp", clBlack, clWhite, 2, 3, 0x808080},
                      FadeCase{"LastIsEnd", clBlack, clWhite, 3, 3, 0xFFFFFF},
                      FadeCase{"DownwardHalfRoundsAwayFromZero", clWhite, clBlack, 2, 3, 0x7F7F7F},
                      FadeCase{"HalfAboveAnOddValue", 0x00000A, 0x00000B, 2, 3, 0x00000B},
                      FadeCase{"HalfBelowAnOddValue", 0x00000B, 0x00000A, 2, 3, 0x00000A},
                      FadeCase{"ChannelsApart", clRed, clBlue, 2, 5, 0x4000BF},
                      FadeCase{"OneStepIsTheStart", clNavy, clWhite, 1, 1, clNavy}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FadeColorSystemTest, ResolvesSystemColours)
{
    // System colours have to be turned into real RGB values before their channels can be mixed, so
    // even the first and last steps return the resolved colour.
    EXPECT_EQ(TALScrollingText::FadeColor(clBtnFace, clBlue, 1, 15), ColorToRGB(clBtnFace));
    EXPECT_EQ(TALScrollingText::FadeColor(clBtnFace, clBlue, 15, 15), clBlue);
    EXPECT_EQ(TALScrollingText::FadeColor(clBlack, clWindowText, 2, 2), ColorToRGB(clWindowText));
}

struct BadIndexCase
{
    int index;
    int count;
    const char* message;
};

void PrintTo(const BadIndexCase& c, std::ostream* out)
{
    *out << "index " << c.index << " of " << c.count;
}

class FadeColorRangeTest : public ::testing::TestWithParam<BadIndexCase>
{
};

TEST_P(FadeColorRangeTest, RejectsAnIndexOutOfRange)
{
    // Caught by hand because the message is checked as well as the type. FAIL leaves the test if
    // nothing is thrown.
    try {
        TALScrollingText::FadeColor(clBlack, clWhite, GetParam().index, GetParam().count);
        FAIL() << "no range error";
    } catch (const ERangeError& error) {
        EXPECT_EQ(error.message(), QString::fromLatin1(GetParam().message));
    }
}

// The upper limit in the message is the count passed in. With a count of 0 no index is valid, not
// even 1. The minus sign of -1 is not allowed in a test name, hence testNameOf.
INSTANTIATE_TEST_SUITE_P(
    Indexes, FadeColorRangeTest,
    ::testing::Values(BadIndexCase{0, 15, "ColorIndex can't be less than 1 or greater than 15"},
                      BadIndexCase{16, 15, "ColorIndex can't be less than 1 or greater than 15"},
                      BadIndexCase{-1, 3, "ColorIndex can't be less than 1 or greater than 3"},
                      BadIndexCase{1, 0, "ColorIndex can't be less than 1 or greater than 0"}),
    [](const ::testing::TestParamInfo<BadIndexCase>& info) {
        return "Index" + testNameOf(info.param.index) + "Of" + testNameOf(info.param.count);
    });

// The colour the letters show in column x of a banner w wide: the fade
// columns painted from the outside in, the later over the earlier.
QRgb letterColour(int x, int w, int fadeWidth, TColor font)
{
    TColor colour = font;
    // Step i + 1 colours column i and its mirror image, so the outermost columns get the
    // background and the innermost ones the font colour. When the fade is wider than half the
    // banner, a column is hit twice and the later step wins: with w 120 and a fade of 70, column
    // 50 gets step 51 and then step 70, the pure font colour. With a width of 0 or less the loop
    // does not run.
    for (int i = 0; i < fadeWidth; ++i) {
        if (x == i || x == w - 1 - i)
            colour = TALScrollingText::FadeColor(clBtnFace, font, i + 1, fadeWidth);
    }
    return ToQColor(colour).rgb();
}

class EdgeFadeTest : public ScrollingTextTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(EdgeFadeTest, LettersFadeIntoTheBackgroundAtBothEdges)
{
    const int fadeWidth = GetParam();
    const int w = 120;
    bool leftEdgeSeen = false;
    bool rightEdgeSeen = false;
    runAcross(w, 22, 150);
    // Over a few positions every edge column meets a letter.
    for (int step = 0; step < 8; ++step) {
        // The mask is taken without a fade and the picture with one, with no tick between them, so
        // both show the same position and can be compared pixel by pixel.
        banner->SetEdgeFadeWidth(0);
        const auto mask = letters(blue);
        banner->SetEdgeFadeWidth(fadeWidth);
        const QImage faded = picture();
        int letterColumns = 0;
        for (int x = 0; x < w; ++x) {
            bool letterInColumn = false;
            for (int y = 0; y < 22; ++y) {
                const QRgb expected =
                    mask[x][y] ? letterColour(x, w, fadeWidth, clBlue) : buttonFace;
                ASSERT_EQ(faded.pixel(x, y), expected) << "x " << x << " y " << y;
                letterInColumn = letterInColumn || mask[x][y];
            }
            letterColumns += letterInColumn;
            leftEdgeSeen = leftEdgeSeen || (x == 0 && letterInColumn);
            rightEdgeSeen = rightEdgeSeen || (x == w - 1 && letterInColumn);
        }
        // Letters must stand in more than half of the columns; otherwise a nearly empty banner
        // would match the expected background and pass.
        EXPECT_GT(letterColumns, w / 2);
        // The letter H has gaps, so an edge column may show only background at one position.
        // Moving a pixel at a time brings strokes to both edges, which the two flags confirm after
        // the loop.
        banner->ScrollTick();
    }
    EXPECT_TRUE(leftEdgeSeen);
    EXPECT_TRUE(rightEdgeSeen);
}

// Besides the default of 15: a width of 1 paints just the two outer columns in the background
// colour, 0 and -3 mean no fade, and 70 makes the two sides overlap on a banner 120 wide.
INSTANTIATE_TEST_SUITE_P(Widths, EdgeFadeTest, ::testing::Values(15, 1, 0, -3, 70),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Width" + testNameOf(info.param);
                         });

// Checks the helper that EdgeFadeTest relies on, without painting anything. On a width of 305 the
// right-hand fade ends at column 305 - 1 - 14 = 290.
TEST_F(ScrollingTextTest, FifteenPixelFadeGoesFromButtonFaceToPureBlue)
{
    EXPECT_EQ(letterColour(0, 305, 15, clBlue), buttonFace);
    EXPECT_EQ(letterColour(14, 305, 15, clBlue), blue);
    EXPECT_EQ(letterColour(304, 305, 15, clBlue), buttonFace);
    EXPECT_EQ(letterColour(290, 305, 15, clBlue), blue);
    EXPECT_NE(letterColour(7, 305, 15, clBlue), blue);
}

TEST_F(ScrollingTextTest, GreenTextStillShowsWhenTheKeyTurnsRed)
{
    setPanelTextColor(QColor(0, 128, 0));
    runAcross(120, 22, 150);
    banner->SetEdgeFadeWidth(0);
    const QImage image = picture();
    int green = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb pixel = image.pixel(x, y);
            // Only the exact background and font colours are accepted, so a smoothed letter edge
            // or a stray third colour fails at once.
            ASSERT_TRUE(pixel == buttonFace || pixel == qRgb(0, 128, 0)) << x << "," << y;
            green += pixel == qRgb(0, 128, 0);
        }
    }
    EXPECT_GT(green, 200);
}

TEST_F(ScrollingTextTest, BlueTextShowsOnAGreenBackground)
{
    runAcross(120, 22, 150);
    // Set after Loaded, so the banner has to show the new background without another call to
    // Loaded.
    banner->SetBackgroundColor(clGreen);
    banner->SetEdgeFadeWidth(0);
    const QImage image = picture();
    int letters = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb pixel = image.pixel(x, y);
            ASSERT_TRUE(pixel == qRgb(0, 128, 0) || pixel == blue) << x << "," << y;
            letters += pixel == blue;
        }
    }
    EXPECT_GT(letters, 200);
}

TEST_F(ScrollingTextTest, EmptyTextShowsThePlainBackground)
{
    // Begins with a text across the banner, so that anything left of it after the text is emptied
    // would show. The pictures are taken after 0, 50 and 100 ticks.
    runAcross(120, 22, 0);
    banner->SetText(QString());
    banner->Loaded();
    for (int step = 0; step < 3; ++step) {
        const QImage image = picture();
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y)
                ASSERT_EQ(image.pixel(x, y), buttonFace) << x << "," << y;
        }
        tick(50);
    }
}

struct LayoutCase
{
    const char* name;
    TTextLayout layout;
    int height;
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

class LayoutTest : public ScrollingTextTest, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(LayoutTest, PlacesTheTextVerticallyAndCutsWhatDoesNotFit)
{
    // The letters at the top of a tall banner, as the reference.
    runAcross(120, 40, 150);
    banner->SetEdgeFadeWidth(0);
    banner->SetLayout(tlTop);
    // The banner is 40 high here, to hold whole letters. Height and layout change later but no
    // tick follows, so the columns still line up with this reference.
    const auto reference = letters(blue);

    const int h = GetParam().height;
    const int textHeight = metrics().height();
    // How far the text moves down from the top. The two halves are divided separately: with a text
    // height of 13 and h 22 the centre gives 11 - 6 = 5, where (22 - 13) / 2 would give 4. A
    // negative shift cuts rows off the top, such as 3 - 6 = -3 for h 7.
    int shift = 0;
    if (GetParam().layout == tlCenter)
        shift = h / 2 - textHeight / 2;
    else if (GetParam().layout == tlBottom)
        shift = h - textHeight;
    banner->resize(120, h);
    banner->SetLayout(GetParam().layout);
    const auto placed = letters(blue);
    int shown = 0;
    for (int x = 0; x < 120; ++x) {
        for (int y = 0; y < h; ++y) {
            // The reference row that should appear at y. Rows outside the reference must show no
            // letter.
            const int source = y - shift;
            const bool expected = source >= 0 && source < 40 && reference[x][source];
            ASSERT_EQ(placed[x][y], expected) << "x " << x << " y " << y;
            shown += expected;
        }
    }
    EXPECT_GT(shown, 50);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest,
                         ::testing::Values(LayoutCase{"Top", tlTop, 22},
                                           LayoutCase{"Center", tlCenter, 22},
                                           LayoutCase{"Bottom", tlBottom, 22},
                                           LayoutCase{"CenterCutsTopAndBottom", tlCenter, 7},
                                           LayoutCase{"BottomCutsTheTop", tlBottom, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollingTextTest, RightToLeftRunsOnePixelAtATimeAndStartsAgain)
{
    banner->setGeometry(0, 0, 305, 22);
    banner->SetText(reminder);
    banner->SetTextDirection(tdRightToLeft);
    banner->Loaded();
    const int textWidth = metrics().horizontalAdvance(reminder);
    EXPECT_EQ(banner->position(), 0);
    for (int expected = -1; expected > -(textWidth + 305); --expected) {
        banner->ScrollTick();
        ASSERT_EQ(banner->position(), expected);
    }
    banner->ScrollTick();
    EXPECT_EQ(banner->position(), 0);
}

TEST_F(ScrollingTextTest, LeftToRightRunsUpToZeroAndStartsAgain)
{
    banner->setGeometry(0, 0, 305, 22);
    banner->SetText(reminder);
    banner->SetPixelJump(7);
    banner->Loaded();
    const int start = -(metrics().horizontalAdvance(reminder) + 305);
    EXPECT_EQ(banner->position(), start);
    int position = start;
    while (position + 7 < 0) {
        banner->ScrollTick();
        position += 7;
        ASSERT_EQ(banner->position(), position);
    }
    banner->ScrollTick();
    EXPECT_EQ(banner->position(), start);
}

struct DirectionCase
{
    const char* name;
    TTextDirection direction;
    int shift; // where a column goes at each tick
};

void PrintTo(const DirectionCase& c, std::ostream* out)
{
    *out << c.name;
}

class DirectionTest : public ScrollingTextTest, public ::testing::WithParamInterface<DirectionCase>
{
};

TEST_P(DirectionTest, EachTickMovesThePictureByThePixelJump)
{
    runAcross(120, 22, 0);
    // The fade belongs to the banner's edges and does not move with the text, so it must be off
    // for the shifted pictures to match.
    banner->SetEdgeFadeWidth(0);
    banner->SetText(reminder);
    banner->SetTextDirection(GetParam().direction);
    banner->Loaded();
    tick(200);
    // Raised only after the 200 ticks, so these move one pixel each and only the compared tick
    // moves two.
    banner->SetPixelJump(2);
    const QImage before = picture();
    banner->ScrollTick();
    const QImage after = picture();
    const int shift = 2 * GetParam().shift;
    int letters = 0;
    for (int x = 0; x < 120; ++x) {
        // The column that is now at x stood here before the tick: right to left with a jump of 2,
        // column 10 came from column 12. Columns that came from outside the banner have nothing to
        // be compared with and are skipped.
        const int from = x - shift;
        if (from < 0 || from >= 120)
            continue;
        for (int y = 0; y < 22; ++y) {
            ASSERT_EQ(after.pixel(x, y), before.pixel(from, y)) << x << "," << y;
            letters += after.pixel(x, y) == blue;
        }
    }
    EXPECT_GT(letters, 100);
}

INSTANTIATE_TEST_SUITE_P(Directions, DirectionTest,
                         ::testing::Values(DirectionCase{"RightToLeft", tdRightToLeft, -1},
                                           DirectionCase{"LeftToRight", tdLeftToRight, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollingTextTest, ChangingTheDirectionRestartsTheText)
{
    banner->setGeometry(0, 0, 305, 22);
    banner->SetText(reminder);
    banner->SetTextDirection(tdRightToLeft);
    banner->Loaded();
    tick(10);
    EXPECT_EQ(banner->position(), -10);
    banner->SetTextDirection(tdLeftToRight);
    EXPECT_EQ(banner->position(), -(metrics().horizontalAdvance(reminder) + 305));
    tick(3);
    banner->SetTextDirection(tdRightToLeft);
    EXPECT_EQ(banner->position(), 0);
}

TEST_F(ScrollingTextTest, SpeedIsTheTimerIntervalAndZeroStopsIt)
{
    auto* timer = banner->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    banner->SetSpeed(25);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 25);
    banner->SetSpeed(0);
    EXPECT_FALSE(timer->isActive());
    // A negative speed is treated like 0 and leaves the timer stopped.
    banner->SetSpeed(-5);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(ScrollingTextTest, PixelJumpZeroStandsStill)
{
    runAcross(120, 22, 20);
    banner->SetPixelJump(0);
    const QImage before = picture();
    tick(5);
    EXPECT_EQ(banner->position(), -20);
    EXPECT_EQ(picture(), before);
}

TEST_F(ScrollingTextTest, HidingPausesAndShowingResumes)
{
    runAcross(120, 22, 20);
    banner->SetVisible(false);
    EXPECT_FALSE(banner->isEnabled());
    tick(5);
    EXPECT_EQ(banner->position(), -20);
    banner->SetVisible(true);
    EXPECT_TRUE(banner->isEnabled());
    tick(5);
    EXPECT_EQ(banner->position(), -25);
    banner->hide();
    EXPECT_FALSE(banner->Visible());
    tick(5);
    EXPECT_EQ(banner->position(), -25);
}

TEST_F(ScrollingTextTest, DisabledTextStandsStillAndStaysDrawn)
{
    runAcross(120, 22, 150);
    banner->SetEdgeFadeWidth(0);
    const QImage running = picture();
    banner->setEnabled(false);
    tick(5);
    EXPECT_EQ(banner->position(), -150);
    EXPECT_EQ(picture(), running);
}

TEST_F(ScrollingTextTest, TheParentsFontAndColourRebuildTheText)
{
    runAcross(120, 30, 150);
    banner->SetEdgeFadeWidth(0);
    const int smallTop = topmostLetterRow(blue);
    // Neither change below is followed by a call to Loaded: the banner has to notice its parent's
    // new palette or font and redraw its letters itself.
    setPanelTextColor(Qt::red);
    EXPECT_EQ(topmostLetterRow(blue), -1);
    EXPECT_EQ(topmostLetterRow(qRgb(255, 0, 0)), smallTop);
    panel.setFont(MakeFont(QStringLiteral("MS Sans Serif"), -20));
    // The size given to MakeFont is negative and comes out as a height in pixels: -20 gives a
    // pixel size of 20.
    EXPECT_EQ(banner->font().pixelSize(), 20);
    // Centred, the taller letters start higher up.
    EXPECT_LT(topmostLetterRow(qRgb(255, 0, 0)), smallTop - 2);
}

// Moving text must be possible to stop (WCAG 2.2.2): the focus stops it, and
// standing still the keys move it by hand.
TEST_F(ScrollingTextTest, TheFocusStopsTheTextAndTheArrowsMoveIt)
{
    runAcross(120, 22, 30);
    QApplication::setActiveWindow(&panel);
    banner->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(banner->hasFocus());
    EXPECT_TRUE(banner->standsStill());
    tick(5);
    EXPECT_EQ(banner->position(), -30);

    const int first = 15 - 120; // the first letter just inside the fade
    QTest::keyClick(banner, Qt::Key_Home);
    EXPECT_EQ(banner->position(), first);
    QTest::keyClick(banner, Qt::Key_Right);
    EXPECT_EQ(banner->position(), first - 20);
    QTest::keyClick(banner, Qt::Key_Left);
    QTest::keyClick(banner, Qt::Key_Left);
    EXPECT_EQ(banner->position(), first) << "not before the beginning";
    QTest::keyClick(banner, Qt::Key_End);
    const int textWidth = QFontMetrics(banner->font()).horizontalAdvance(banner->Text());
    EXPECT_EQ(banner->position(), 120 - 15 - textWidth - 120) << "the last letter inside the fade";

    banner->clearFocus();
    EXPECT_FALSE(banner->standsStill());
    const int left = banner->position();
    tick(3);
    EXPECT_EQ(banner->position(), left - 3) << "the text runs on once the focus leaves";
}

TEST_F(ScrollingTextTest, TheFocusShowsAsAFrame)
{
    runAcross(120, 22, 30);
    banner->SetEdgeFadeWidth(0);
    const QImage unfocused = picture();
    QApplication::setActiveWindow(&panel);
    banner->setFocus(Qt::TabFocusReason);
    const QImage focused = picture();
    EXPECT_NE(focused, unfocused);
    EXPECT_EQ(focused.pixel(0, 0), blue) << "a dotted frame in the text's colour";
}

TEST_F(ScrollingTextTest, ReducedMotionStandsStillFromTheBeginning)
{
    runAcross(120, 22, 30);
    banner->setReducedMotion(true);
    EXPECT_TRUE(banner->standsStill());
    EXPECT_EQ(banner->position(), 15 - 120);
    tick(10);
    EXPECT_EQ(banner->position(), 15 - 120);
    banner->setReducedMotion(false);
    tick(1);
    EXPECT_EQ(banner->position(), 15 - 120 - 1);
}

TEST_F(ScrollingTextTest, AScreenReaderReadsTheWholeTextAsALine)
{
    banner->SetText(reminder);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(banner);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_EQ(accessible->text(QAccessible::Name), reminder);
    EXPECT_TRUE(accessible->text(QAccessible::Description).isEmpty()) << "said once, not twice";
    EXPECT_TRUE(accessible->state().focusable);
    EXPECT_EQ(banner->toolTip(), reminder) << "the pointer resting on it shows it whole";
}

} // namespace
