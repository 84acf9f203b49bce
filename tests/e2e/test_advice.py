"""The dose advice of the real program, on days chosen with faketime."""

import unittest
from datetime import date, timedelta

from e2e_case import E2ECase, patient_file


class Advice(E2ECase):
    def test_an_inr_typed_with_enter_is_advised_and_stored(self):
        s, window = self.open_window(patient_file(["2", "2,2", "2,4", "2,6", "2,8"]),
                                     day="2004-02-28")
        s.type("1.8")
        s.key("Return")
        # The table's results are of December: a sample of February is older
        # than the newest of them, and the program asks before storing it.
        box = s.wait_window("^Tromblo 1\\.0$")
        s.activate(box)
        s.key("alt+o")
        stored = s.wait_for(lambda: b"Date=28/02/2004" in s.patient_file() and s.patient_file(),
                            what="the advice stored")
        self.assertIn(b"[INR5]\r\nDate=28/02/2004\r\nINR=1,8\r\nPosologie=+ 1/4 cp\r\n", stored)
        self.assertIn(b"[INR1]\r\nDate=02/12/2004\r\nINR=2,2\r\n", stored)
        self.assertIn(b"[Prochain]\r\nDate=02/03/2004\r\n", stored)

        # The value is selected: the next one typed replaces it.
        s.type("2,5")
        s.key("Return")
        stored = s.wait_for(lambda: b"INR=2,5" in s.patient_file() and s.patient_file(),
                            what="the second advice stored")
        self.assertIn(b"[INR5]\r\nDate=28/02/2004\r\nINR=2,5\r\nPosologie=idem\r\n", stored)
        self.assertIn(b"[Prochain]\r\nDate=29/03/2004\r\n", stored)

    def test_decimals_count_whatever_the_locale_of_the_desktop(self):
        # A French desktop makes the C library read numbers with a comma: the
        # decimals of a value handed over with a point would be lost there.
        day = date(2004, 12, 13)
        s, window = self.open_window(
            patient_file(["2", "2", "2", "2", "2"], target="INR entre 2,5 et 3,5"),
            day=day.isoformat())
        # The INR typed, the dose stored and the days to the next test.
        cases = [("2,7", "idem", 30), ("3,9", "- 1/4 cp", 3), ("3,51", "- 1/4 cp", 3)]
        for typed, dose, days in cases:
            with self.subTest(inr=typed, locale=s.locale):
                s.type(typed)
                s.key("Return")
                row = b"[INR5]\r\nDate=13/12/2004\r\nINR=%s\r\n" % typed.encode()
                stored = s.wait_for(lambda: row in s.patient_file() and s.patient_file(),
                                    what="the advice on %s stored" % typed)
                self.assertIn(row + b"Posologie=%s\r\n" % dose.encode(), stored)
                next_test = (day + timedelta(days=days)).strftime("%d/%m/%Y")
                self.assertIn(b"[Prochain]\r\nDate=%s\r\n" % next_test.encode(), stored)

    def test_the_measurement_is_copied_to_the_clipboard(self):
        s, window = self.open_window(patient_file(["2", "2", "2", "2", "2"]), day="2004-12-13")
        s.type("2,5")
        s.key("alt+e")
        s.key("i")
        copied = s.wait_for(lambda: s.clipboard(), what="text on the clipboard")
        self.assertEqual(copied.decode("utf-8"), "Le 13/12/2004 : INR = 2,5")


if __name__ == "__main__":
    unittest.main()
