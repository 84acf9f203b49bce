#include "dateedit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <tuple>

namespace {

TEST(DateEdit, TheButtonTakesNoFocusAndTheChosenDayIsWrittenInTheShortForm)
{
    TDateEdit edit;
    edit.setGeometry(0, 0, 113, 21);
    edit.show();
    edit.setText(QStringLiteral("13/12/2004"));
    EXPECT_EQ(edit.button()->focusPolicy(), Qt::NoFocus);
    // right() is the last column of the button, left + width - 1. The field is 113 wide, so its
    // last column is 112 and two columns remain to the right of the button.
    EXPECT_EQ(edit.button()->geometry().right(), 110) << "the button stands inside the field";

    edit.button()->click();
    ASSERT_NE(edit.calendar(), nullptr);
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate(2004, 12, 13)) << "opens on the shown day";
    EXPECT_EQ(edit.calendar()->firstDayOfWeek(), Qt::Monday);
    emit edit.calendar()->clicked(QDate(2005, 1, 4));
    EXPECT_EQ(edit.text(), QStringLiteral("04/01/2005"));
    EXPECT_FALSE(edit.calendar()->isVisible());

    // The program itself may still put any text in the field. When it is no date, the calendar
    // opens on today instead.
    edit.setText(QStringLiteral("pas une date"));
    edit.showCalendar();
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate::currentDate());
    edit.calendar()->window()->hide();
}

// The keys that open a drop-down list open the calendar; there the arrows
// move the day, Enter chooses it and Escape leaves the date as it was.
TEST(DateEdit, TheCalendarOpensAndChoosesFromTheKeyboard)
{
    const std::tuple<Qt::Key, Qt::KeyboardModifiers> openers[] = {
        {Qt::Key_Down, Qt::AltModifier},
        {Qt::Key_Up, Qt::AltModifier},
        {Qt::Key_F4, Qt::NoModifier},
        {Qt::Key_Space, Qt::NoModifier},
    };
    for (const auto& [key, modifiers] : openers) {
        QWidget window;
        auto* edit = new TDateEdit(&window);
        edit->setText(QStringLiteral("13/12/2004"));
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        QSignalSpy chosen(edit, &TDateEdit::dateChosen);
        QTest::keyClick(edit, key, modifiers);
        ASSERT_NE(edit->calendar(), nullptr) << key;
        ASSERT_TRUE(edit->calendar()->isVisible()) << key;
        QTest::keyClick(edit->calendar()->focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(edit->calendar()->isVisible()) << key;
        EXPECT_EQ(edit->text(), QStringLiteral("13/12/2004")) << key;

        QTest::keyClick(edit, key, modifiers);
        QWidget* days = edit->calendar()->focusWidget();
        ASSERT_NE(days, nullptr);
        QTest::keyClick(days, Qt::Key_Left);
        QTest::keyClick(days, Qt::Key_Up);
        QTest::keyClick(days, Qt::Key_Return);
        EXPECT_EQ(edit->text(), QStringLiteral("05/12/2004")) << key;
        EXPECT_FALSE(edit->calendar()->isVisible()) << key;
        EXPECT_EQ(chosen.count(), 1) << key;
    }
    // Other keys do not open it.
    TDateEdit edit;
    edit.show();
    QTest::keyClick(&edit, Qt::Key_Down);
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(edit.calendar(), nullptr);
}

TEST(DateEdit, TheButtonIsNamedForAScreenReader)
{
    TDateEdit edit;
    EXPECT_EQ(edit.button()->accessibleName(), QStringLiteral("Ouvrir le calendrier"));
}

// A date typed, pasted or dropped could leave the field holding no date, and
// every advice would then fail until a day is picked.
TEST(DateEdit, TakesNoTypedPastedOrDroppedText)
{
    TDateEdit edit;
    edit.show();
    edit.setText(QStringLiteral("13/12/2004"));
    // Puts the caret after the text with nothing selected, where letters would be added and
    // Backspace would remove the last digit if the field took them.
    edit.end(false);
    QTest::keyClicks(&edit, QStringLiteral("XYZ"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QGuiApplication::clipboard()->setText(QStringLiteral("XYZ"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(&edit, Qt::MiddleButton, {}, QPoint(5, 5)); // the X selection's paste
    QMimeData dropped;
    dropped.setText(QStringLiteral("XYZ"));
    // The drop is built by hand and sent straight to the field, so no real drag is needed.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &drop);
    EXPECT_EQ(edit.text(), QStringLiteral("13/12/2004"));

    edit.button()->click();
    emit edit.calendar()->clicked(QDate(2005, 1, 4));
    EXPECT_EQ(edit.text(), QStringLiteral("04/01/2005")) << "the calendar still writes the day";
}

} // namespace
