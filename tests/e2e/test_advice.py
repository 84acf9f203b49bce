"""The dose advice of the real program, on days chosen with faketime."""

import unittest

from e2e_case import E2ECase, MAIN_TITLE, patient_file


class Advice(E2ECase):
    def test_an_inr_typed_with_enter_is_advised_and_stored(self):
        s = self.session(patient_file(["2", "2,2", "2,4", "2,6", "2,8"]), day="2004-02-28")
        window = s.wait_window(MAIN_TITLE)
        s.activate(window)
        s.type("1.8")
        s.key("Return")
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

    def test_the_measurement_is_copied_to_the_clipboard(self):
        s = self.session(patient_file(["2", "2", "2", "2", "2"]), day="2004-12-13")
        window = s.wait_window(MAIN_TITLE)
        s.activate(window)
        s.type("2,5")
        s.key("alt+e")
        s.key("i")
        copied = s.wait_for(lambda: s.clipboard(), what="text on the clipboard")
        self.assertEqual(copied.decode("utf-8"), "Le 13/12/2004 : INR = 2,5")


if __name__ == "__main__":
    unittest.main()
