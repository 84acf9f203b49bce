/*
 * Checks TDateEdit, a field whose date is changed through a button that opens a calendar. The
 * tests click the button, then emit the calendar's clicked signal themselves, and read the text
 * the field was given. They also check that the field refuses every way a user has of entering
 * text, while setText and the calendar still write to it, and that it announces the focus coming
 * in.
 */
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

TEST(DateEdit, FocusEnteringTheFieldIsAnnounced)
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* edit = new TDateEdit(&window);
    edit->move(0, 30);
    window.show();
    // Only the active window gives its children keyboard focus. The other field takes it first, so
    // that the move to the date field is a real entry and is counted once.
    QApplication::setActiveWindow(&window);
    other->setFocus();
    QSignalSpy entered(edit, &TDateEdit::entered);
    edit->setFocus();
    EXPECT_EQ(entered.count(), 1);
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
