"""The INR field of the real program when the patient comes back to it."""

import unittest

from e2e_case import E2ECase, MAIN_TITLE, patient_file

ABOUT_TITLE = "^A propos de\\.\\.\\.$"

# Where things are in the window, menu bar excluded: the indication list's
# arrow, its first item once open, and the text of the date field.
INDICATION_ARROW = (3 + 8 + 80 + 209 - 8, 32 + 8 + 24 + 10)
FIRST_INDICATION = (3 + 8 + 80 + 100, 32 + 8 + 24 + 21 + 6)
DATE_TEXT = (3 + 8 + 176 + 30, 108 + 8 + 16 + 10)
CALENDAR_BUTTON = (3 + 8 + 176 + 113 - 10, 108 + 8 + 16 + 10)


def indication_by_keyboard(s, window):
    # Back over the date and the target fields to the list, then the next indication.
    s.key("shift+Tab", "shift+Tab", "shift+Tab", "Down")


def indication_by_mouse(s, window):
    top = s.menu_height(window)
    s.click(window, INDICATION_ARROW[0], top + INDICATION_ARROW[1])
    s.click(window, FIRST_INDICATION[0], top + FIRST_INDICATION[1])


def click_in_the_date_then_tab(s, window):
    # The date field keeps the focus; Tab goes on to the INR field.
    s.click(window, DATE_TEXT[0], s.menu_height(window) + DATE_TEXT[1])
    s.key("Tab")


def day_picked_in_the_calendar(s, window):
    # The calendar opens on the shown day; Return picks it.
    s.click(window, CALENDAR_BUTTON[0], s.menu_height(window) + CALENDAR_BUTTON[1])
    s.key("Return")


def about_box_closed_with(key):
    def leave(s, window):
        s.key("alt+a")
        s.key("p")
        about = s.wait_window(ABOUT_TITLE)
        s.activate(about)
        s.key(key)
        s.wait_no_window(ABOUT_TITLE)
    return leave


# How the focus leaves the INR field and comes back to it, and the indication
# stored after it.
WAYS = [
    ("an indication chosen with the keyboard", indication_by_keyboard,
     "Cardiopathie valvulaire"),
    ("an indication chosen with the mouse", indication_by_mouse,
     "Pr\u00e9vention de la thrombose veineuse"),
    ("a click in the date field, then Tab", click_in_the_date_then_tab,
     "Fibrillation auriculaire"),
    ("a day picked in the calendar", day_picked_in_the_calendar, "Fibrillation auriculaire"),
    ("the about box closed with Return", about_box_closed_with("Return"),
     "Fibrillation auriculaire"),
    ("the about box closed with Escape", about_box_closed_with("Escape"),
     "Fibrillation auriculaire"),
]


class InrField(E2ECase):
    def test_a_value_typed_after_a_return_to_the_field_replaces_the_advised_one(self):
        for way, leave_and_return, indication in WAYS:
            with self.subTest(way=way):
                s = self.session(patient_file(["2", "2", "2", "2", "2"]), day="2004-12-13")
                window = s.wait_window(MAIN_TITLE)
                s.activate(window)
                s.type("2")
                s.key("Return")
                first = b"Date=13/12/2004\r\nINR=2\r\nPosologie=idem\r\n"
                s.wait_for(lambda: b"[INR5]\r\n" + first in s.patient_file(),
                           what="the first advice stored")

                leave_and_return(s, window)
                s.type("2,5")
                s.key("Return")
                # The first advice moves up a row once the second one is stored.
                stored = s.wait_for(
                    lambda: b"[INR4]\r\n" + first in s.patient_file() and s.patient_file(),
                    what="the second advice stored after " + way)
                self.assertIn(b"[INR5]\r\nDate=13/12/2004\r\nINR=2,5\r\nPosologie=idem\r\n",
                              stored)
                self.assertIn(b"[Traitement]\r\nIndication=%s\r\n" % indication.encode("cp1252"),
                              stored)
                s.close()


if __name__ == "__main__":
    unittest.main()
