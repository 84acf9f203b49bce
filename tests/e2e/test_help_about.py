"""Help and about from the menus and the toolbar of the real program."""

import unittest

from e2e_case import MAIN_TITLE, E2ECase, patient_file

HELP_TITLE = "^Aide de Tromblo$"


class HelpAndAbout(E2ECase):
    def test_about_box_from_the_menu(self):
        s, window = self.open_window(patient_file(["2", "2", "2", "2", "2"]))
        s.key("alt+a")
        s.key("p")
        about = s.wait_window("^A propos de\\.\\.\\.$")
        s.activate(about)
        s.key("Return")
        s.wait_no_window("^A propos de\\.\\.\\.$")
        self.assertTrue(s.running())

    def test_help_opens_from_the_toolbar_and_the_menu_and_the_program_exits_with_it_open(self):
        s, window = self.open_window(patient_file(["2", "2", "2", "2", "2"]), accessibility=True)
        # The help button of the toolbar.
        s.click(window, *s.point_in(window, "Rubriques de l'aide", "push button"))
        viewer = s.wait_window(HELP_TITLE)
        self.assertEqual(s.title(viewer), "Aide de Tromblo")

        s.activate(window)
        s.key("alt+a")
        s.key("r")
        s.wait_window(HELP_TITLE)
        viewers = s.xdotool("search", "--onlyvisible", "--name", HELP_TITLE).splitlines()
        self.assertEqual(len(viewers), 1, "the open viewer is brought back, not doubled")

        s.activate(window)
        s.key("alt+f")
        s.key("q")
        self.assertEqual(s.wait_exit(), 0)

    def test_a_copy_without_its_on_demand_library_says_so_and_goes_on(self):
        # The help viewer, the history window and the printing are in a
        # library the program loads at their first use; a copy made without it
        # still starts.
        s = self.session(patient_file(["2", "2", "2", "2", "2"]), start=False,
                         accessibility=True)
        (s.folder / "libTrombloOnDemand.so").unlink()
        s.start()
        window = s.wait_window(MAIN_TITLE)
        s.activate(window)
        s.key("F1")
        box = s.wait_window("^Tromblo 1\\.0$")
        s.activate(box)
        s.key("Return")
        s.wait_no_window("^Tromblo 1\\.0$")
        self.assertTrue(s.running())

        # Printing the chart: the same box, and no print dialog.
        s.activate(window)
        s.key("alt+f")
        s.key("i")
        box = s.wait_window("^Tromblo 1\\.0$")
        _, text = s.message_box(box)
        self.assertTrue(text.startswith(
            "Tromblo ne peut pas charger sa bibliothèque libTrombloOnDemand.so : "
            "l'historique, l'aide et l'impression sont indisponibles."), text)
        s.activate(box)
        s.key("Return")
        s.wait_no_window("^Tromblo 1\\.0$")
        self.assertEqual(s.xdotool("search", "--onlyvisible", "--name", "^Imprimer$",
                                   check=False), "", "no print dialog")
        self.assertTrue(s.running())
        s.activate(window)
        s.key("alt+f")
        s.key("q")
        self.assertEqual(s.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
