"""The INR field of the real program when the patient comes back to it."""

import unittest

from e2e_case import E2ECase, patient_file

ABOUT_TITLE = "^A propos de\\.\\.\\.$"

# Parts of the window, as it names them to a screen reader: the first item of
# the indication list, the date field and its calendar button.
FIRST_INDICATION = ("Pr\u00e9vention de la thrombose veineuse", "list item")
DATE_FIELD = ("Date du pr\u00e9l\u00e8vement :", "text")
CALENDAR_BUTTON = ("Ouvrir le calendrier", "push button")
# The list's arrow: 8 pixels in from the right edge of the list.
INDICATION_ARROW = (-8, 10)


def indication_by_keyboard(s, window):
    # Back over the date and the target fields to the list, then the next indication.
    s.key("shift+Tab", "shift+Tab", "shift+Tab", "Down")


def indication_by_mouse(s, window):
    s.click(window, *s.point_in(window, role="combo box", at=INDICATION_ARROW))
    # Once the list shows its items over the window.
    first = s.point_in(window, *FIRST_INDICATION)
    s.wait_for(lambda: s.window_at(window, *first) != window, what="the list open")
    s.click(window, *first)


def click_in_the_date_then_tab(s, window):
    # The date field keeps the focus; Tab goes on to the INR field.
    s.click(window, *s.point_in(window, *DATE_FIELD))
    s.key("Tab")


def day_picked_in_the_calendar(s, window):
    # The calendar opens on the shown day; Return picks it.
    s.click(window, *s.point_in(window, *CALENDAR_BUTTON))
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
                s, window = self.open_window(patient_file(["2", "2", "2", "2", "2"]),
                                             day="2004-12-13", accessibility=True)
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
