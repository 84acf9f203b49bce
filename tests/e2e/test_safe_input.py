"""Slips of the mouse, the keyboard and the clock in the real program: none may
change the advice without the patient knowing."""

import unittest

from e2e_case import E2ECase, MAIN_TITLE, patient_file

ABOUT_TITLE = "^A propos de\\.\\.\\.$"
# The program's own boxes (questions, errors) carry its title alone.
BOX_TITLE = "^Tromblo 1\\.0$"
MECHANICAL_VALVE = "Proth\u00e8se valvulaire m\u00e9canique"

# The calendar button of the date field, as the window names it to a screen reader.
CALENDAR_BUTTON = ("Ouvrir le calendrier", "push button")


def valve_patient_file():
    """Five results 01/12/2004 to 05/12/2004 under the mechanical-valve range."""
    return patient_file(["2,6", "2,6", "2,6", "2,6", "2,6"],
                        target="INR entre 2,5 et 3,5 voire 4").replace(
        b"Fibrillation auriculaire", MECHANICAL_VALVE.encode("cp1252"))


def row(number, day, inr, dose):
    return b"[INR%d]\r\nDate=%s\r\nINR=%s\r\nPosologie=%s\r\n" % (
        number, day.encode(), inr.encode(), dose.encode())


class SafeInput(E2ECase):
    def open(self, patient, day="2004-12-13", accessibility=False):
        return self.open_window(patient, day=day, accessibility=accessibility)

    def stored(self, s, data, what):
        return s.wait_for(lambda: data in (s.patient_file() or b"") and s.patient_file(),
                          what=what)

    def question(self, s):
        """The text of the box the program shows, answered with nothing yet."""
        box = s.wait_window(BOX_TITLE)
        return box, s.message_box(box)[1]

    def test_the_wheel_over_the_indication_list_changes_neither_it_nor_the_advice(self):
        s, window = self.open(valve_patient_file(), accessibility=True)
        s.type("2,2")
        # The pointer rests on the list while the patient types: two notches.
        s.wheel(window, *s.point_in(window, role="combo box"), 2)
        s.key("Return")
        stored = self.stored(s, b"Date=13/12/2004", "the advice stored")
        self.assertIn(row(5, "13/12/2004", "2,2", "+ 1/4 cp"), stored)
        self.assertIn(b"Indication=%s\r\n" % MECHANICAL_VALVE.encode("cp1252"), stored)
        self.assertIn(b"[Reference]\r\nValeur=INR entre 2,5 et 3,5 voire 4\r\n", stored)

    def test_an_indication_chosen_outlasts_the_about_box(self):
        s, window = self.open(patient_file(["2", "2", "2", "2", "2"]))
        # Back over the date and the target fields to the list; the indication
        # above the atrial fibrillation has the range 2,5 to 3,5.
        s.key("shift+Tab", "shift+Tab", "shift+Tab", "Up")
        s.key("alt+a")
        s.key("p")
        about = s.wait_window(ABOUT_TITLE)
        s.activate(about)
        s.key("Escape")
        s.wait_no_window(ABOUT_TITLE)
        s.type("2,4")
        s.key("Return")
        stored = self.stored(s, b"Date=13/12/2004", "the advice stored")
        self.assertIn(row(5, "13/12/2004", "2,4", "+ 1/4 cp"), stored)
        self.assertIn(b"Indication=Embolies syst\xe9miques r\xe9cidivantes\r\n", stored)

    def test_the_sample_date_follows_the_day_while_the_window_stays_open(self):
        s = self.session(patient_file(["2", "2", "2", "2", "2"]), start=False)
        s.set_clock("2004-12-11 23:59:58")
        s.start()
        window = s.wait_window(MAIN_TITLE)
        s.activate(window)
        s.type("2,5")
        # Past midnight, Saturday turned Sunday.
        s.set_clock("2004-12-12 00:00:30")
        s.key("Return")
        stored = self.stored(s, b"INR=2,5", "the advice stored")
        self.assertIn(row(5, "12/12/2004", "2,5", "idem"), stored)
        self.assertIn(b"[Prochain]\r\nDate=11/01/2005\r\n", stored)

        # A week later, without a key pressed, the field shows the new day.
        s.set_clock("2004-12-19 09:00:00")

        def shown_date():
            s.key("alt+e", "i")
            return s.clipboard().decode("utf-8").startswith("Le 19/12/2004 ")
        s.wait_for(shown_date, timeout=40, what="the date field on the new day")
        s.type("1,5")
        s.key("Return")
        stored = self.stored(s, b"INR=1,5", "the advice a week later stored")
        self.assertIn(row(5, "19/12/2004", "1,5", "+ 1/4 cp"), stored)
        self.assertIn(b"[Prochain]\r\nDate=22/12/2004\r\n", stored)

    def test_slips_of_a_french_keyboard_are_never_advised_unseen(self):
        s, window = self.open(patient_file(["2", "2", "2", "2", "2"]), accessibility=True)
        s.keyboard_layout("fr")
        before = s.patient_file()
        # The semicolon sits beside the comma: "2;7" leaves 27 in the field.
        s.type("2;7")
        s.key("Return")
        box, text = self.question(s)
        self.assertIn("Vous avez tap\u00e9 un INR de 27.", text)
        self.assertIn("entre 0,8 et 8", text)
        s.activate(box)
        s.key("Return")  # "Non", the default
        s.wait_no_window(BOX_TITLE)
        self.assertEqual(s.patient_file(), before)

        # An unfinished number is refused with a sentence that says so.
        s.activate(window)
        s.key("End", "BackSpace", "BackSpace")
        s.type("3,")
        s.key("Return")
        box, text = self.question(s)
        self.assertIn("'3,' n'est pas un INR complet", text)
        s.activate(box)
        s.key("Return")
        s.wait_no_window(BOX_TITLE)
        self.assertEqual(s.patient_file(), before)

        # Its decimals typed, it is advised.
        s.activate(window)
        s.key("End")
        s.type("9")
        s.key("Return")
        stored = self.stored(s, b"Date=13/12/2004", "the finished value stored")
        self.assertIn(row(5, "13/12/2004", "3,9", "- 1/4 cp"), stored)

        # A value no meter gives, confirmed, has the usual advice.
        s.type("0,5")
        s.key("Return")
        box, _ = self.question(s)
        s.activate(box)
        s.key("alt+o")
        stored = self.stored(s, b"INR=0,5", "the confirmed value stored")
        self.assertIn(row(5, "13/12/2004", "0,5", "+ 1/4 cp"), stored)

    def test_a_result_twice_or_out_of_order_is_stored_only_when_confirmed(self):
        s, window = self.open(patient_file(["2", "2,2", "2,4", "2,6", "2,8"]),
                              accessibility=True)
        s.type("2,5")
        s.key("Return")
        first = row(5, "13/12/2004", "2,5", "idem")
        self.stored(s, first, "the first advice stored")

        # Enter pressed again: the same result.
        s.key("Return")
        box, text = self.question(s)
        self.assertIn("d\u00e9j\u00e0 le dernier du suivi", text)
        s.activate(box)
        s.key("Escape")
        s.wait_no_window(BOX_TITLE)
        self.assertIn(first, s.patient_file())
        self.assertIn(row(4, "05/12/2004", "2,8", "idem"), s.patient_file())

        # A forgotten result of the 3rd, typed after the newer ones.
        calendar_button = s.point_in(window, *CALENDAR_BUTTON)
        s.activate(window)
        s.click(window, *calendar_button)
        s.key(*["Left"] * 10)
        s.key("Return")
        s.type("1,8")
        s.key("Return")
        box, text = self.question(s)
        self.assertIn("le 03/12/2004, est ant\u00e9rieure", text)
        s.activate(box)
        s.key("alt+o")
        stored = self.stored(s, b"INR=1,8", "the confirmed older result stored")
        self.assertIn(row(5, "03/12/2004", "1,8", "+ 1/4 cp"), stored)

        # A day not come yet: after the older result the field is back on today.
        s.activate(window)
        s.click(window, *calendar_button)
        s.key("Right", "Right")
        s.key("Return")
        s.type("2,6")
        s.key("Return")
        box, text = self.question(s)
        self.assertIn("le 15/12/2004, est post\u00e9rieure \u00e0 aujourd'hui", text)
        s.activate(box)
        s.key("Return")
        s.wait_no_window(BOX_TITLE)
        s.wait_answer(window)
        self.assertNotIn(b"INR=2,6\r\n", s.patient_file().split(b"[INR5]")[1])


if __name__ == "__main__":
    unittest.main()
