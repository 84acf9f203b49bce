"""The follow-up window of the real program: first start, patient file, quit."""

import tempfile
import unittest
from pathlib import Path

from e2e_case import CHART, E2ECase, FIXTURES, MAIN_TITLE, patient_file
from tromblo_e2e import color_counts


class WindowLife(E2ECase):
    def test_first_start_asks_for_the_name_and_shows_it_in_the_caption(self):
        s = self.session(day="2004-12-13", accessibility=True)
        prompt = s.wait_window("^Enregistrement\\.\\.\\.$")
        self.assertEqual(s.title(prompt), "Enregistrement...")
        s.activate(prompt)
        s.type("Paul Martin")
        s.key("Return")
        window = s.wait_window(MAIN_TITLE)
        self.assertEqual(s.title(window), "Tromblo 1.0 - Suivi INR de Paul Martin")
        stored = s.patient_file()
        self.assertTrue(stored.startswith(b"[Default]\r\nSettings=00\r\n[Traitement]\r\n"
                                          b"Indication=Pr\xe9vention de la thrombose veineuse\r\n"))
        self.assertTrue(stored.endswith(b"[Enregistrement]\r\nNom=Paul Martin\r\n"))
        # The first activation draws the chart (its red upper norm) without a
        # conversion error box.
        shots = Path(tempfile.mkdtemp(prefix="tromblo-shots-"))
        chart = s.region(window, CHART)
        s.wait_for(lambda: color_counts(s.screenshot(shots / "first.png"),
                                        chart).get((255, 0, 0), 0) > 50,
                   what="the chart drawn")
        self.assertFalse(s.xdotool("search", "--onlyvisible", "--name", "^Tromblo 1\\.0$",
                                   check=False))

    def test_a_windows_patient_file_is_read_and_written_back_intact(self):
        original = (FIXTURES / "app" / "Tromblo-windows.ini").read_bytes()
        s = self.session(original)
        window = s.wait_window(MAIN_TITLE)
        self.assertEqual(s.title(window),
                         "Tromblo 1.0 - Suivi INR de H\u00e9l\u00e8ne Dupr\u00e9-\u0152uvray")
        s.activate(window)
        s.key("alt+f")
        s.key("q")
        self.assertEqual(s.wait_exit(), 0)
        self.assertEqual(s.patient_file(), original)

    def test_quit_from_the_menu_stores_the_state_and_ends_the_program(self):
        s, window = self.open_window(patient_file(["2", "2", "2", "2", "2"], settings="00"))
        s.key("alt+e")
        s.key("Down", "Down", "Return")  # the first item is highlighted: Courbe en barres
        s.key("alt+f")
        s.key("q")
        self.assertEqual(s.wait_exit(), 0)
        self.assertTrue(s.patient_file().startswith(b"[Default]\r\nSettings=10\r\n"))


if __name__ == "__main__":
    unittest.main()
