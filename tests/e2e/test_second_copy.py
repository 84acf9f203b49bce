"""Two copies of the real program on one patient file: the second one gives way."""

import os
import signal
import unittest

from e2e_case import E2ECase, MAIN_TITLE, patient_file

BOX_TITLE = "^Tromblo 1\\.0$"
LOCK = "tromblo.ini.lock"
ADVICE = b"[INR5]\r\nDate=13/12/2004\r\nINR=2,5\r\nPosologie=idem\r\n"


class SecondCopy(E2ECase):
    def advise_and_quit(self, s, window):
        """An advice on 2,5, then Quitter: both store the patient file as always."""
        s.activate(window)
        s.type("2,5")
        s.key("Return")
        s.wait_for(lambda: ADVICE in s.patient_file(), what="the advice stored")
        s.key("alt+e")
        s.key("Down", "Down", "Return")  # Courbe en barres
        s.key("alt+f")
        s.key("q")
        self.assertEqual(s.wait_exit(), 0)
        stored = s.patient_file()
        self.assertTrue(stored.startswith(b"[Default]\r\nSettings=10\r\n"), stored)
        self.assertIn(ADVICE, stored)

    def test_a_second_copy_says_so_and_ends_leaving_the_first_one_at_work(self):
        s = self.session(patient_file(["2", "2", "2", "2", "2"]), day="2004-12-13",
                         accessibility=True)
        window = s.wait_window(MAIN_TITLE)
        before = s.patient_file()
        modified = os.stat(s.folder / "tromblo.ini").st_mtime_ns

        second = s.launch()
        box = s.wait_window(BOX_TITLE, program=second)
        title, text = s.message_box(box)
        self.assertEqual(title, "Tromblo 1.0")
        self.assertTrue(text.startswith("Tromblo est d\u00e9j\u00e0 ouvert"), text)
        s.activate(box)
        s.key("Return")
        self.assertEqual(second.wait(timeout=10), 0)

        self.assertEqual(s.patient_file(), before)
        self.assertEqual(os.stat(s.folder / "tromblo.ini").st_mtime_ns, modified,
                         "the second copy wrote the patient file")
        self.assertEqual(s.xdotool("search", "--onlyvisible", "--name", MAIN_TITLE).splitlines(),
                         [window], "one window, the first copy's")
        self.advise_and_quit(s, window)

    def test_the_lock_of_a_killed_copy_does_not_stop_the_next_one(self):
        s = self.session(patient_file(["2", "2", "2", "2", "2"]), day="2004-12-13")
        s.wait_window(MAIN_TITLE)
        s.kill(sig=signal.SIGKILL)
        self.assertTrue((s.folder / LOCK).exists(), "the killed copy left its lock behind")
        s.wait_no_window(MAIN_TITLE)

        s.start()
        window = s.wait_window(MAIN_TITLE)
        self.assertFalse(s.xdotool("search", "--onlyvisible", "--name", BOX_TITLE, check=False))
        self.advise_and_quit(s, window)


if __name__ == "__main__":
    unittest.main()
