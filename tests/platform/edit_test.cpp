/*
 * Checks when TEdit selects its whole text on receiving the focus. For each focus reason in a
 * table, the focus is moved away and back, the selection is read, and typing must replace the old
 * text. A left click and SetAutoSelect(false) are then the two cases where nothing gets selected.
 */
#include "edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <utility>

namespace {

// The whole text is selected whenever the focus comes in, so what is typed
// next replaces it; a left-button press places the caret instead.
TEST(Edit, SelectsItsTextWheneverTheFocusComesInOtherThanByALeftPress)
{
    QWidget window;
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    auto* edit = new TEdit(&window);
    edit->move(0, 30);
    window.show();
    QApplication::setActiveWindow(&window);

    const std::pair<const char*, Qt::FocusReason> reasons[] = {
        {"Tab", Qt::TabFocusReason},
        {"Shift+Tab", Qt::BacktabFocusReason},
        {"a program moving the focus", Qt::OtherFocusReason},
        {"a dialog closing", Qt::ActiveWindowFocusReason},
        {"a popup closing", Qt::PopupFocusReason},
        {"an access key", Qt::ShortcutFocusReason},
        {"a press of another button", Qt::MouseFocusReason},
    };
    for (const auto& [name, reason] : reasons) {
        edit->setText(QStringLiteral("22"));
        // The focus has to leave first, as a field that already has it receives no new focus
        // event. Deselecting makes sure that a selection seen afterwards comes from that event.
        other->setFocus();
        edit->deselect();
        edit->setFocus(reason);
        EXPECT_EQ(edit->selectedText(), QStringLiteral("22")) << name;
        // With nothing selected, the typed text would join the old one, giving "222,5" with the
        // caret at the end.
        QTest::keyClicks(edit, QStringLiteral("2,5"));
        EXPECT_EQ(edit->text(), QStringLiteral("2,5")) << name;
    }

    edit->setText(QStringLiteral("22"));
    other->setFocus();
    // A real click, unlike the last row of the table, which gives the mouse as the reason while no
    // left button is down.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, 5));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_FALSE(edit->hasSelectedText()) << "a left click places the caret";

    // The same reason selected the text in the table above, so only the switch makes the
    // difference here.
    edit->SetAutoSelect(false);
    other->setFocus();
    edit->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(edit->hasSelectedText());
}

} // namespace
