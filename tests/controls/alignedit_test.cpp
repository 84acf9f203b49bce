#include "alignedit.h"

#include "dialogs.h"
#include "fonts.h"
#include "qt_printers.h"
#include "test_colours.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

// A window holding the box between two plain edits, shown and active, so that
// the focus moves as a user moves it.
class AlignEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setFixedSize(300, 120);
        before = new QLineEdit(&window);
        before->setGeometry(8, 8, 100, 21);
        // Created between the two plain edits, as Qt's default tab order follows creation: one Tab
        // from before reaches this box, the next reaches after.
        edit = new TAlignEdit(&window);
        edit->setGeometry(24, 40, 73, 21);
        after = new QLineEdit(&window);
        after->setGeometry(8, 80, 100, 21);
        window.show();
        QApplication::setActiveWindow(&window);
        // Focus changes reach the widgets only in an active window, so without this wait the focus
        // tests would depend on timing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        before->setFocus(Qt::OtherFocusReason);
        // Installed last, so that a beep during the set-up is not counted.
        previousBeep = SetBeepHandler([this] { ++beeps; });
    }

    void TearDown() override { SetBeepHandler(previousBeep); }

    // Tabs from the edit before the box, as the keyboard brings the focus in.
    void tabIntoBox()
    {
        // Starts from the neighbouring edit each time, so the Tab enters the box even if it
        // already had the focus.
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_TRUE(edit->hasFocus());
    }

    void leaveBox()
    {
        after->setFocus(Qt::TabFocusReason);
        ASSERT_FALSE(edit->hasFocus());
    }

    QImage picture() const { return edit->grab().toImage(); }

    QRgb backgroundPixel() const
    {
        // Inside the border, right of any short left-aligned text.
        return picture().pixel(edit->width() - 5, edit->height() / 2);
    }

    // The leftmost and rightmost columns holding a pixel of the given colour,
    // inside the border.
    std::optional<std::pair<int, int>> inkColumns(QRgb ink) const
    {
        // Scans column by column and leaves a column at its first match: first is set once, last
        // moves on with each column that has ink. Two pixels on each side are skipped as border.
        // Only the exact colour counts, so blended edge pixels are ignored.
        const QImage image = picture();
        int first = -1;
        int last = -1;
        for (int x = 2; x < image.width() - 2; ++x) {
            for (int y = 2; y < image.height() - 2; ++y) {
                if (image.pixel(x, y) == ink) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
            }
        }
        // No ink at all is reported as no value, not as a range of zero width.
        if (first < 0)
            return std::nullopt;
        return std::make_pair(first, last);
    }

    bool showsInk(QRgb ink) const { return inkColumns(ink).has_value(); }

    // Owns the three edits as their parent; the raw pointers below are not deleted separately.
    QWidget window;
    QLineEdit* before = nullptr;
    TAlignEdit* edit = nullptr;
    QLineEdit* after = nullptr;
    int beeps = 0;
    BeepHandler previousBeep;
};

using namespace PaletteRgb;

TEST_F(AlignEditTest, StartsOnOneLineLeftJustifiedInTheWindowColoursSelectingOnEntry)
{
    EXPECT_EQ(edit->Alignment(), taLeftJustify);
    EXPECT_EQ(edit->ColorOnFocus(), clWindow);
    EXPECT_EQ(edit->ColorOnNoFocus(), clWindow);
    EXPECT_EQ(edit->FontOnFocus(), QApplication::font());
    EXPECT_EQ(edit->FontOnNoFocus(), QApplication::font());
    EXPECT_EQ(edit->FontOnFocusColor(), clWindowText);
    EXPECT_EQ(edit->FontOnNoFocusColor(), clWindowText);
    EXPECT_FALSE(edit->ExitOnReturn());
    EXPECT_FALSE(edit->MultiLine());
    EXPECT_FALSE(edit->WordWrap());
    EXPECT_TRUE(edit->AutoSelect());
    EXPECT_EQ(backgroundPixel(), ToQColor(clWindow).rgb());
}

TEST_F(AlignEditTest, OneLineOfAnElevenPixelFontFitsTwentyOnePixels)
{
    edit->setText(QStringLiteral("12/03/2024"));
    // Red sets the digits apart from border and background, so the rows found below belong to the
    // text.
    edit->SetFontOnNoFocus(MakeFont(QStringLiteral("MS Sans Serif"), -11), clRed);
    // A document taller than the viewport would let the single line scroll.
    EXPECT_LE(edit->document()->size().height(), edit->viewport()->height());
    const QImage image = picture();
    // Sunken border: dark at the top left, light at the bottom right.
    EXPECT_LT(qGray(image.pixel(0, 10)), qGray(image.pixel(edit->width() - 1, 10)));
    EXPECT_LT(qGray(image.pixel(10, 0)), qGray(image.pixel(10, edit->height() - 1)));
    // The whole line shows: ink in the rows near the top and the bottom of the text.
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == red) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
    }
    ASSERT_GE(top, 2);
    // With 21 rows the last one inside the border is 18, that is height - 3.
    EXPECT_LE(bottom, image.height() - 3);
    EXPECT_GE(bottom - top, 7); // digits are at least 8 pixels high in this font
}

struct AlignmentCase
{
    TAlignment alignment;
    const char* name;
};

void PrintTo(const AlignmentCase& c, std::ostream* out)
{
    *out << c.name;
}

// Joins the fixture's window and helpers to a parameter; the other parameterised suites here do
// the same.
class AlignmentTest : public AlignEditTest, public ::testing::WithParamInterface<AlignmentCase>
{
};

TEST_P(AlignmentTest, PlacesTheTextAndKeepsThePlaceAcrossTextChanges)
{
    edit->SetFontOnNoFocus(edit->FontOnNoFocus(), clRed);
    // Alignment is set between two texts, since replacing the text must not drop it.
    edit->setText(QStringLiteral("0"));
    edit->SetAlignment(GetParam().alignment);
    edit->setText(QStringLiteral("2,5"));
    const auto ink = inkColumns(red);
    ASSERT_TRUE(ink.has_value());
    // Both gaps are measured from the inside of the border: in a box 73 wide the inner columns run
    // from 2 to 70, so ink ending at 68 leaves a right gap of 2.
    const int leftGap = ink->first - 2;
    const int rightGap = edit->width() - 3 - ink->second;
    switch (GetParam().alignment) {
    case taLeftJustify:
        EXPECT_LE(leftGap, 3);
        EXPECT_GT(rightGap, 20);
        break;
    case taRightJustify:
        EXPECT_LE(rightGap, 3);
        EXPECT_GT(leftGap, 20);
        break;
    case taCenter:
        // An odd remainder cannot be split evenly, and the glyphs have side bearings of their own,
        // hence the tolerance.
        EXPECT_LE(std::abs(leftGap - rightGap), 2);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, AlignmentTest,
                         ::testing::Values(AlignmentCase{taLeftJustify, "Left"},
                                           AlignmentCase{taRightJustify, "Right"},
                                           AlignmentCase{taCenter, "Center"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text in the box, the text then given, and whether that counts as a change.
struct TextChangeCase
{
    const char* name;
    const char* shown;
    const char* given;
    bool changes;
};

void PrintTo(const TextChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class TextChangeTest : public AlignEditTest, public ::testing::WithParamInterface<TextChangeCase>
{
};

// A text equal to the one shown is no change: no signal, and the caret and
// the undo history stay where the user left them.
TEST_P(TextChangeTest, SetsOnlyATextThatDiffers)
{
    const TextChangeCase& c = GetParam();
    edit->SetMultiLine(true);
    edit->setText(QString::fromLatin1(c.shown));
    edit->setFocus(Qt::OtherFocusReason);
    // Typing a letter and taking it back leaves the text as it was but creates an undo history and
    // puts the caret away from the start, so a needless reset would show.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("x"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    const int caret = edit->textCursor().position();
    // Attached after the typing, so it counts only what setText emits.
    QSignalSpy changed(edit, &TAlignEdit::textChanged);

    edit->setText(QString::fromLatin1(c.given));

    EXPECT_EQ(changed.count(), c.changes ? 1 : 0);
    QString lines = QString::fromLatin1(c.given);
    // Pairs go first; turning lone carriage returns first would make two breaks out of one "\r\n".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    EXPECT_EQ(edit->text(), lines);
    // A real change puts the caret at the start and clears the undo history; an equal text leaves
    // both alone.
    EXPECT_EQ(edit->textCursor().position(), c.changes ? 0 : caret);
    EXPECT_EQ(edit->document()->isUndoAvailable(), !c.changes);
}

// Line endings are compared as breaks, not characters: "a\rb" equals "a\nb", whereas "a\r\nb" and
// "a\n\nb" have the same length but one break against two.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextChangeTest,
    ::testing::Values(TextChangeCase{"Same", "2,5", "2,5", false},
                      TextChangeCase{"Other", "2,5", "2,6", true},
                      TextChangeCase{"Longer", "2,5", "2,50", true},
                      TextChangeCase{"Emptied", "?", "", true},
                      TextChangeCase{"SameLines", "a\nb", "a\nb", false},
                      TextChangeCase{"SameLinesEndedByCarriageReturns", "a\r\nb", "a\r\nb", false},
                      TextChangeCase{"CarriageReturnForLineFeed", "a\nb", "a\rb", false},
                      TextChangeCase{"OneBreakForTwo", "a\r\nb", "a\n\nb", true},
                      TextChangeCase{"LineBreakForSpace", "a b", "a\nb", true}),
    [](const ::testing::TestParamInfo<TextChangeCase>& info) { return info.param.name; });

TEST_F(AlignEditTest, ReturnInOneLineIsRefusedWithOneBeep)
{
    edit->setText(QStringLiteral("abc"));
    tabIntoBox();
    // Entering by Tab selected the text; End drops the selection, so the Return meets a plain
    // caret.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(AlignEditTest, ReturnInMultiLineBreaksTheLine)
{
    edit->SetMultiLine(true);
    edit->setText(QStringLiteral("abc"));
    tabIntoBox();
    // Without this the Return would replace the selected "abc" instead of adding a line after it.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("d"));
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(edit->text(), QStringLiteral("abc\nd"));
}

TEST_F(AlignEditTest, ExitOnReturnMovesTheFocusOnAsTabDoes)
{
    edit->SetExitOnReturn(true);
    edit->setText(QStringLiteral("abc"));
    tabIntoBox();
    QTest::keyClick(edit, Qt::Key_Return);
    // The Tab is posted: the focus moves once the Return is done with.
    EXPECT_TRUE(edit->hasFocus());
    // Delivers the posted Tab, which then moves the focus to the next edit.
    QCoreApplication::processEvents();
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    EXPECT_EQ(beeps, 0);
}

// The start and expected fields are caret positions in the two-line text that the test sets.
struct ArrowCase
{
    const char* name;
    bool multiLine;
    bool exitOnReturn;
    int start;
    Qt::Key key;
    int expected;
};

void PrintTo(const ArrowCase& c, std::ostream* out)
{
    *out << c.name;
}

class ArrowTest : public AlignEditTest, public ::testing::WithParamInterface<ArrowCase>
{
};

TEST_P(ArrowTest, MovesTheCaret)
{
    const ArrowCase& c = GetParam();
    // The modes come before the text, because switching MultiLine off would strip the break the
    // positions count on. No case asks for both modes, as each turns the other off.
    edit->SetMultiLine(c.multiLine);
    edit->SetExitOnReturn(c.exitOnReturn);
    edit->setText(QStringLiteral("abcd\nabcd"));
    tabIntoBox();
    // Placed after the Tab, whose selection this replaces. From 7, the third place in the second
    // line, Up gives 2 when moving by line and 6 when moving by character.
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(c.start);
    edit->setTextCursor(cursor);
    QTest::keyClick(edit, c.key);
    EXPECT_EQ(edit->textCursor().position(), c.expected);
    EXPECT_FALSE(edit->textCursor().hasSelection());
}

// Positions: "abcd" is 0..4, the break, the second "abcd" 5..9.
INSTANTIATE_TEST_SUITE_P(
    Arrows, ArrowTest,
    ::testing::Values(ArrowCase{"OneLineUpGoesLeft", false, false, 7, Qt::Key_Up, 6},
                      ArrowCase{"OneLineDownGoesRight", false, false, 2, Qt::Key_Down, 3},
                      ArrowCase{"MultiLineUpGoesUp", true, false, 7, Qt::Key_Up, 2},
                      ArrowCase{"MultiLineDownGoesDown", true, false, 2, Qt::Key_Down, 7},
                      ArrowCase{"ExitOnReturnUpGoesUp", false, true, 7, Qt::Key_Up, 2},
                      ArrowCase{"ExitOnReturnDownGoesDown", false, true, 2, Qt::Key_Down, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlignEditTest, ShiftUpInOneLineSelectsToTheLeft)
{
    edit->setText(QStringLiteral("abcd"));
    tabIntoBox();
    QTest::keyClick(edit, Qt::Key_End);
    // Up acts as Left in one-line mode, and Shift extends the selection as it would with Left.
    QTest::keyClick(edit, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(edit->textCursor().selectedText(), QStringLiteral("d"));
}

struct LineBreakCase
{
    const char* name;
    const char* text;
    const char* expected;
};

void PrintTo(const LineBreakCase& c, std::ostream* out)
{
    *out << c.name;
}

class OneLineTest : public AlignEditTest, public ::testing::WithParamInterface<LineBreakCase>
{
};

TEST_P(OneLineTest, MultiLineOffRemovesTheLineBreaks)
{
    // The breaks have to be in the text before MultiLine goes off, since it is the switch itself
    // that removes them.
    edit->SetMultiLine(true);
    edit->setText(QString::fromLatin1(GetParam().text));
    edit->SetMultiLine(false);
    EXPECT_FALSE(edit->MultiLine());
    EXPECT_EQ(edit->text(), QString::fromLatin1(GetParam().expected));
}

// A break disappears without leaving a space, and a lone carriage return must not take the letter
// after it along.
INSTANTIATE_TEST_SUITE_P(LineBreaks, OneLineTest,
                         ::testing::Values(LineBreakCase{"CrLf", "a\r\nb", "ab"},
                                           LineBreakCase{"TrailingCr", "ab\r", "ab"},
                                           LineBreakCase{"LoneCrKeepsTheNextLetter", "a\rb", "ab"},
                                           LineBreakCase{"SeveralLines", "1\n2\r\n3\n", "123"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlignEditTest, ExitOnReturnTurnsMultiLineOffAndKeepsTheBreaks)
{
    edit->SetMultiLine(true);
    edit->setText(QStringLiteral("a\nb"));
    edit->SetExitOnReturn(true);
    EXPECT_TRUE(edit->ExitOnReturn());
    EXPECT_FALSE(edit->MultiLine());
    // The breaks survive here, unlike after SetMultiLine(false): the two ways of leaving
    // multi-line mode differ in what they do to the text.
    EXPECT_EQ(edit->text(), QStringLiteral("a\nb"));
}

// The two modes exclude each other, and the one set last wins.
TEST_F(AlignEditTest, MultiLineOnTurnsExitOnReturnOff)
{
    edit->SetExitOnReturn(true);
    edit->SetMultiLine(true);
    EXPECT_FALSE(edit->ExitOnReturn());
    EXPECT_TRUE(edit->MultiLine());
}

TEST_F(AlignEditTest, WordWrapTurnsMultiLineOnWhateverItsValue)
{
    edit->SetExitOnReturn(true);
    // WordWrap brings MultiLine on, which in turn ends ExitOnReturn.
    edit->SetWordWrap(true);
    EXPECT_TRUE(edit->MultiLine());
    EXPECT_FALSE(edit->ExitOnReturn());

    // WordWrap stays on when ExitOnReturn turns MultiLine off...
    edit->SetExitOnReturn(true);
    EXPECT_TRUE(edit->WordWrap());
    EXPECT_FALSE(edit->MultiLine());
    // ...and setting it back to False turns MultiLine on again.
    edit->SetWordWrap(false);
    EXPECT_TRUE(edit->MultiLine());
    EXPECT_FALSE(edit->ExitOnReturn());

    // With MultiLine already on, WordWrap leaves both modes alone.
    edit->SetWordWrap(true);
    edit->SetWordWrap(false);
    EXPECT_TRUE(edit->MultiLine());
    EXPECT_FALSE(edit->ExitOnReturn());
}

TEST_F(AlignEditTest, WordWrapWrapsAtTheWidthAndKeepsTheText)
{
    edit->setGeometry(24, 40, 73, 60);
    const QString words = QStringLiteral("un deux trois quatre cinq");
    edit->setText(words);
    // Measured before wrapping, as the yardstick for both later heights.
    const qreal oneLine = edit->document()->size().height();
    edit->SetWordWrap(true);
    // The document's height counts its margins once however many lines it has, so two lines come
    // to less than twice one line; the 4 pixels allow for that.
    EXPECT_GT(edit->document()->size().height(), 2 * oneLine - 4);
    EXPECT_EQ(edit->text(), words);
    // Leaving multi-line mode also ends the wrapping, so the text is back to a single line's
    // height.
    edit->SetMultiLine(false);
    EXPECT_FALSE(edit->WordWrap());
    EXPECT_EQ(edit->document()->size().height(), oneLine);
}

TEST_F(AlignEditTest, FocusColorFollowsTheFocus)
{
    edit->SetColorOnFocus(clYellow);
    edit->SetColorOnNoFocus(clAqua);
    EXPECT_EQ(backgroundPixel(), aqua);
    tabIntoBox();
    EXPECT_EQ(backgroundPixel(), yellow);
    // The property and the painted pixel are both checked: Color reports the colour in use, not
    // just the one stored for focus.
    EXPECT_EQ(edit->Color(), clYellow);
    leaveBox();
    EXPECT_EQ(backgroundPixel(), aqua);
}

TEST_F(AlignEditTest, ColorOnFocusShowsAtOnceOnlyWhileFocused)
{
    edit->SetColorOnFocus(clYellow);
    // Without focus the new colour is only stored, and the box keeps its present background.
    EXPECT_EQ(backgroundPixel(), ToQColor(clWindow).rgb());
    tabIntoBox();
    EXPECT_EQ(backgroundPixel(), yellow);
    edit->SetColorOnFocus(clRed);
    EXPECT_EQ(backgroundPixel(), red);
}

TEST_F(AlignEditTest, ColorOnNoFocusShowsAtOnceEvenWhileFocused)
{
    edit->SetColorOnFocus(clYellow);
    tabIntoBox();
    // Applied at once although the box has the focus, unlike the reverse case; the focus colour
    // returns only at the next entry.
    edit->SetColorOnNoFocus(clAqua);
    EXPECT_EQ(backgroundPixel(), aqua);
    leaveBox();
    tabIntoBox();
    EXPECT_EQ(backgroundPixel(), yellow);
}

TEST_F(AlignEditTest, FontColorsFollowTheFocus)
{
    edit->setText(QStringLiteral("INR"));
    edit->SetFontOnFocus(edit->FontOnFocus(), clRed);
    edit->SetFontOnNoFocus(edit->FontOnNoFocus(), clBlue);
    EXPECT_TRUE(showsInk(blue));
    tabIntoBox();
    QTest::keyClick(edit, Qt::Key_End); // no selection over the letters
    EXPECT_TRUE(showsInk(red));
    // The other colour must be gone too, or a partly updated text would pass.
    EXPECT_FALSE(showsInk(blue));
    leaveBox();
    EXPECT_TRUE(showsInk(blue));
}

TEST_F(AlignEditTest, ChangingTheNoFocusFontColorShowsAtOnceEvenWhileFocused)
{
    edit->setText(QStringLiteral("INR"));
    // A selection would paint over the letters and hide their colour from the pixel search.
    edit->SetAutoSelect(false);
    edit->SetFontOnFocus(edit->FontOnFocus(), clRed);
    tabIntoBox();
    edit->SetFontOnNoFocusColor(clBlue);
    EXPECT_TRUE(showsInk(blue));
    EXPECT_EQ(edit->FontColor(), clBlue);
}

// Changing the colour alone is only stored for the next entry, while the next test shows that
// setting the whole font takes effect at once.
TEST_F(AlignEditTest, ChangingTheFocusFontColorWaitsForTheNextEntry)
{
    edit->setText(QStringLiteral("INR"));
    edit->SetAutoSelect(false);
    tabIntoBox();
    edit->SetFontOnFocusColor(clRed);
    EXPECT_FALSE(showsInk(red));
    leaveBox();
    tabIntoBox();
    EXPECT_TRUE(showsInk(red));
}

TEST_F(AlignEditTest, FontOnFocusSetWholeWhileFocusedShowsAtOnce)
{
    edit->setText(QStringLiteral("INR"));
    edit->SetAutoSelect(false);
    tabIntoBox();
    // A negative height is a size in pixels, so -16 gives a pixelSize of 16.
    QFont bigger = MakeFont(QStringLiteral("MS Sans Serif"), -16);
    edit->SetFontOnFocus(bigger, clRed);
    EXPECT_EQ(edit->font().pixelSize(), 16);
    EXPECT_TRUE(showsInk(red));
    leaveBox();
    EXPECT_EQ(edit->font().pixelSize(), QApplication::font().pixelSize());
}

TEST_F(AlignEditTest, ReadOnlyCellLooksTheSameWithAndWithoutFocus)
{
    const QFont cellFont = MakeFont(QStringLiteral("MS Sans Serif"), -11);
    edit->setReadOnly(true);
    edit->SetAutoSelect(false);
    edit->SetAlignment(taCenter);
    edit->SetColorOnFocus(clWindow);
    edit->SetColorOnNoFocus(clWindow);
    edit->SetFontOnFocus(cellFont, clWindowText);
    edit->SetFontOnNoFocus(cellFont, clWindowText);
    edit->setText(QStringLiteral("2,5"));
    const QImage unfocused = picture();
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(3, 8));
    ASSERT_TRUE(edit->hasFocus());
    // Pixel for pixel the same, but for the caret the focus brings.
    QImage focused = picture();
    // cursorRect is in viewport coordinates and the grab in those of the box, hence the shift. One
    // more column on each side covers the caret's full width.
    const QRect caret =
        edit->cursorRect().translated(edit->viewport()->pos()).adjusted(-1, 0, 1, 0);
    QPainter blank(&focused);
    // Puts the unfocused pixels back where the caret stands, so any difference left comes from
    // colours, font or frame.
    blank.drawImage(caret.topLeft(), unfocused.copy(caret));
    blank.end();
    EXPECT_EQ(focused, unfocused);

    // Read-only refuses typing even though the box can take the focus.
    QTest::keyClicks(edit, QStringLiteral("9"));
    EXPECT_EQ(edit->text(), QStringLiteral("2,5"));
}

TEST_F(AlignEditTest, KeyboardEntrySelectsTheTextAndAClickDoesNot)
{
    edit->setText(QStringLiteral("14/02/2024"));
    tabIntoBox();
    EXPECT_EQ(edit->textCursor().selectedText(), edit->text());
    leaveBox();
    // Whether the text is selected depends on how the focus came: the same box, entered by mouse,
    // gets just a caret.
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(3, 8));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_FALSE(edit->textCursor().hasSelection());
}

TEST_F(AlignEditTest, KeyboardEntryWithoutAutoSelectSelectsNothing)
{
    edit->setText(QStringLiteral("14/02/2024"));
    edit->SetAutoSelect(false);
    tabIntoBox();
    EXPECT_FALSE(edit->textCursor().hasSelection());
}

TEST_F(AlignEditTest, SelectionHidesWhenTheBoxLosesTheFocus)
{
    edit->setText(QStringLiteral("INR"));
    // Taken before the first entry, as the look the box must return to.
    const QImage plain = picture();
    tabIntoBox(); // selects the text
    EXPECT_NE(picture(), plain);
    leaveBox();
    // The selection itself is kept; only its highlight goes.
    EXPECT_TRUE(edit->textCursor().hasSelection());
    EXPECT_EQ(picture(), plain);
}

TEST_F(AlignEditTest, AnotherWindowTakingTheFocusKeepsTheFocusColors)
{
    // The box remains its window's focus widget while another window is active, so it keeps the
    // focus look both during that time and after coming back.
    edit->SetColorOnFocus(clYellow);
    tabIntoBox();
    QWidget dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(edit->Color(), clYellow);
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->Color(), clYellow);
}

TEST_F(AlignEditTest, FocusMovedWhileTheWindowWasInactiveEndsTheFocusColors)
{
    edit->SetColorOnFocus(clYellow);
    edit->SetColorOnNoFocus(clAqua);
    tabIntoBox();
    QWidget dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // In an inactive window this only settles which edit gets the focus once the window is active
    // again. The box must therefore give up its focus colours without an ordinary move of the
    // focus away from it.
    after->setFocus(Qt::OtherFocusReason);
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(after->hasFocus());
    EXPECT_EQ(edit->Color(), clAqua);
    EXPECT_EQ(backgroundPixel(), aqua);
}

} // namespace
