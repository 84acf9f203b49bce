"""The real program used with the keyboard alone, and read by a screen reader."""

import os
import tempfile
import unittest
from pathlib import Path

from e2e_case import E2ECase, MAIN_TITLE, patient_file
from tromblo_e2e import color_counts, settled

BOX_TITLE = "^Tromblo 1\\.0$"
REMINDER = ("A chaque changement de posologie de l'anticoagulant, vérifiez de nouveau le INR "
            "trois jours plus tard. Confirmez les posologies avec votre médecin traitant ou "
            "votre cardiologue !")
# How long a banner that runs takes at most to show another picture.
BANNER_STEP_TIMEOUT = 1.0
FIVE_RESULTS = ["2", "2,2", "2,4", "2,6", "2,8"]


class KeyboardAlone(E2ECase):
    def stored(self, s, text):
        return s.wait_for(lambda: text in s.patient_file() and s.patient_file(),
                          what="%r stored" % text)

    def test_the_whole_advice_with_the_keyboard_alone(self):
        s, window = self.open_window(patient_file(FIVE_RESULTS), day="2004-12-13")

        # The window opens in the INR field; the date field before it keeps
        # the focus and opens its calendar, where the day before is chosen.
        s.key("shift+Tab", "alt+Down", "Left", "Return")
        # The INR of that sample comes next.
        s.type("1.8")
        s.key("Return")
        stored = self.stored(s, b"INR=1,8")
        self.assertIn(b"[INR5]\r\nDate=12/12/2004\r\nINR=1,8\r\nPosologie=+ 1/4 cp\r\n", stored)
        self.assertIn(b"[Prochain]\r\nDate=15/12/2004\r\n", stored)

        # Tab goes on to the advice and into the table, at its newest INR;
        # the arrows move up two rows, where Delete clears the row.
        s.key("Tab", "Tab", "Up", "Up", "Delete")
        # Back to the indication, three stops before the INR field; a choice
        # from its list gives the focus back to the INR field.
        s.key("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
        s.key("alt+Down", "Up", "Return")
        self.stored(s, "Indication=Embolies systémiques récidivantes".encode("cp1252"))
        s.type("2,5")
        s.key("Return")
        stored = self.stored(s, b"INR=2,5")
        self.assertIn(b"[Reference]\r\nValeur=INR entre 2,5 et 3,5\r\n", stored)
        self.assertIn(b"[INR5]\r\nDate=13/12/2004\r\nINR=2,5\r\nPosologie=idem\r\n", stored)
        # The row cleared in the table (the third, 04/12) has moved up one.
        self.assertIn(b"[INR2]\r\nDate=?\r\nINR=0\r\nPosologie=?\r\n", stored)
        self.assertIn(b"[INR3]\r\nDate=05/12/2004\r\nINR=2,8\r\n", stored)

        # The reset, from the menu, asks first: "Non" (Escape) keeps the table.
        for answer in ("Escape", "alt+o"):
            s.activate(window)
            s.key("alt+e", "r")
            box = s.wait_window(BOX_TITLE)
            s.activate(box)
            s.key(answer)
            s.wait_no_window(BOX_TITLE)

        # Ctrl+Q quits, storing the table as it is shown.
        s.activate(window)
        s.key("ctrl+q")
        self.assertEqual(s.wait_exit(), 0)
        stored = s.patient_file()
        for row in range(1, 6):
            self.assertIn(b"[INR%d]\r\nDate=?\r\nINR=0\r\nPosologie=?\r\n" % row, stored)
        self.assertIn(b"[Prochain]\r\nDate=?\r\n", stored)

    def test_f1_opens_the_help(self):
        s, window = self.open_window(patient_file(FIVE_RESULTS))
        s.key("F1")
        viewer = s.wait_window("^Aide de Tromblo$")
        self.assertEqual(s.title(viewer), "Aide de Tromblo")


class ScreenReader(E2ECase):
    def test_every_control_has_the_name_of_its_own_label(self):
        s, window = self.open_window(patient_file(FIVE_RESULTS), day="2004-12-13",
                                     accessibility=True)
        title = s.title(window)
        found = s.wait_for(lambda: [item for item in s.accessibles(title) if item[1]],
                           what="the window on the accessibility bus")
        named = {name: (role, description) for role, name, description in found}
        expected = ["Indication :", "Objectif :", "Date du prélèvement :", "Ouvrir le calendrier",
                    "Valeur de l'INR dosé :", "Adaptation de la posologie :",
                    "Date du prochain INR :", "Graphique du suivi de l'INR", REMINDER]
        expected += ["Ligne %d, %s" % (row, column) for row in range(1, 6)
                     for column in ("Date", "INR", "Dose")]
        for name in expected:
            self.assertIn(name, named)
        # A field has a name of its own, not its group box's caption.
        for role, name, _ in s.accessibles(title):
            if role in ("text", "entry", "combo box"):
                self.assertTrue(name, role)
                self.assertNotIn(name, ("Traitement AVK : ", "Résultats patient : ",
                                        "Suivi de l'INR : "), role)
        self.assertEqual(named[REMINDER][0], "label")
        self.assertEqual(named["Graphique du suivi de l'INR"][1],
                         "Norme inférieure 2, norme supérieure 3. INR : le 01/12/2004, 2 ; "
                         "le 02/12/2004, 2,2 ; le 03/12/2004, 2,4 ; le 04/12/2004, 2,6 ; "
                         "le 05/12/2004, 2,8.")

        # The advice comes with the INR field, which keeps the focus.
        s.type("1,8")
        s.key("Return")
        description = s.wait_for(
            lambda: dict((n, d) for _, n, d in s.accessibles(title)).get(
                "Valeur de l'INR dosé :"), what="the advice said with the INR field")
        self.assertEqual(description, "Conseil : Modification de la posologie : + 1/4 cp et vérification INR")


class Banner(E2ECase):
    def setUp(self):
        self.shots = Path(tempfile.mkdtemp(prefix="tromblo-banner-"))
        self.addCleanup(lambda: [p.unlink() for p in self.shots.iterdir()]
                        and self.shots.rmdir())

    def banner(self, s, window):
        """Where the banner stands, once the program has drawn its text."""
        region = s.region(window, REMINDER, "label")
        s.wait_for(lambda: self.banner_picture(s, region).get((0, 0, 255), 0) > 0,
                   what="the banner drawn")
        return region

    def banner_picture(self, s, region):
        return dict(color_counts(s.screenshot(self.shots / "banner.png"), region))

    def banner_pictures(self, s, region):
        """The banner's picture now, and the first that differs from it within
        the time a running banner takes to move (or the last one then)."""
        first = sorted(self.banner_picture(s, region).items())
        second = settled(lambda: sorted(self.banner_picture(s, region).items()),
                         lambda picture: picture != first, BANNER_STEP_TIMEOUT)
        return first, second

    def test_the_banner_stands_still_when_the_desktop_turns_animations_off(self):
        s = self.session(patient_file(FIVE_RESULTS), start=False, accessibility=True)
        config = Path(tempfile.mkdtemp(prefix="tromblo-config-"))
        self.addCleanup(lambda: os.system("rm -rf '%s'" % config))
        (config / "glib-2.0" / "settings").mkdir(parents=True)
        (config / "glib-2.0" / "settings" / "keyfile").write_text(
            "[org/gnome/desktop/interface]\nenable-animations=false\n")
        s.program = s.launch(env={"GSETTINGS_BACKEND": "keyfile",
                                  "XDG_CONFIG_HOME": str(config)})
        window = s.wait_window(MAIN_TITLE)
        first, second = self.banner_pictures(s, self.banner(s, window))
        self.assertEqual(first, second, "the text stands still")
        self.assertGreater(dict(first).get((0, 0, 255), 0), 100, "its beginning shows")

    def test_the_banner_runs_and_stops_while_it_has_the_focus(self):
        s = self.session(patient_file(FIVE_RESULTS), start=False, accessibility=True)
        # A desktop that states nothing: animations on.
        s.program = s.launch(env={"GSETTINGS_BACKEND": "memory"})
        window = s.wait_window(MAIN_TITLE)
        s.activate(window)
        banner = self.banner(s, window)
        first, second = self.banner_pictures(s, banner)
        self.assertNotEqual(first, second, "the text runs")
        # From the INR field: the advice, the table, the next-test date, the banner.
        s.key("Tab", "Tab", "Tab", "Tab")
        s.wait_for(lambda: s.has_focus(window, REMINDER, "label"), what="the focus on the banner")
        first, second = self.banner_pictures(s, banner)
        self.assertEqual(first, second, "the focus stops it")


if __name__ == "__main__":
    unittest.main()
