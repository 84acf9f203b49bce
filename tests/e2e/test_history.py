"""The INR history window of the real program, opened from the menu."""

import os
import subprocess
import tempfile
import unittest
from pathlib import Path

from e2e_case import E2ECase, MAIN_TITLE, patient_file
from tromblo_e2e import color_counts, settled

BLUE, LIME, RED = (0, 0, 255), (0, 255, 0), (255, 0, 0)
HISTORY_TITLE = "^Historique des INR de Jean Test$"
HEADER = "Date du prélèvement;INR;Conseil;Modification de la posologie;Cible;Prochain contrôle\n"
IN_RANGE = "Pas de modification de la posologie actuelle d'anticoagulant."
ABOVE = "Modification de la posologie : - 1/4 cp et vérification INR"

# Several months of results; the one of 30/08 lies above the range. The six
# months before 16/12/2026 start on 16/06, inside the interval from 15/03
# (2,4) to 01/07: 108 days without a test, more than 56, so its 15 days from
# 16/06 on count neither in nor out. 01/07 to 10/12 gives 162 days. 31/07 ->
# 30/08 climbs from 2,5 to 4,5 in 30 days, in range on day k while
# 2,5 + 2k/30 <= 3, k = 0..7 (8 days, 22 above); 30/08 -> 29/09 falls back, in
# range for k = 23..29 (7 days, 23 above). 162 days measured, 45 above:
# 117 / 162 = 72,2 %, 45 / 162 = 27,8 % above.
RESULTS = [
    ("15/03/2026", "2,4", IN_RANGE, "idem", "15/04/2026"),
    ("01/07/2026", "2,5", IN_RANGE, "idem", "31/07/2026"),
    ("31/07/2026", "2,5", IN_RANGE, "idem", "30/08/2026"),
    ("30/08/2026", "4,5", ABOVE, "- 1/4 cp", "02/09/2026"),
    ("29/09/2026", "2,5", IN_RANGE, "idem", "29/10/2026"),
    ("29/10/2026", "2,5", IN_RANGE, "idem", "28/11/2026"),
    ("28/11/2026", "2,5", IN_RANGE, "idem", "28/12/2026"),
    ("10/12/2026", "2,6", IN_RANGE, "idem", "09/01/2027"),
]


def history_file():
    lines = [HEADER] + ["%s;%s;%s;%s;INR entre 2 et 3;%s\n" % row for row in RESULTS]
    return "".join(lines).encode("utf-8")


def open_history(s):
    """Opens the history window from the main window's menu, as a user does."""
    s.key("alt+e")
    s.key("h")
    history = s.wait_window(HISTORY_TITLE)
    s.activate(history)
    return history


class HistoryWindow(E2ECase):
    def start(self, accessibility=False):
        """The program on the day of the history, with that history beside its patient file."""
        s = self.session(patient_file(["2", "2", "2", "2", "2"]), day="2026-12-16",
                         start=False, accessibility=accessibility)
        (s.folder / "tromblo-historique.csv").write_bytes(history_file())
        s.start()
        window = s.wait_window(MAIN_TITLE)
        s.activate(window)
        return s, window

    def test_the_menu_opens_the_history_of_the_last_six_months_with_its_time_in_range(self):
        s, window = self.start(accessibility=True)
        history = open_history(s)
        texts = s.wait_for(lambda: [t for t in s.window_texts(s.title(history))
                                    if t.startswith("Temps passé")],
                           what="the time in range")
        self.assertEqual(texts, ["Temps passé dans la cible : 72 % (méthode de Rosendaal, "
                                 "162 jours mesurés du 01/07/2026 au 10/12/2026) ; 15 jours de "
                                 "la période laissés de côté, faute de contrôle pendant plus de "
                                 "56 jours (du 15/03/2026 au 01/07/2026)"])

        # Every figure is read on the screen, none cut by its edge.
        screen_width, screen_height = map(int, s.xdotool("getdisplaygeometry").split())
        x, y, width, height = s.geometry(history)
        self.assertLessEqual(x + width, screen_width)
        self.assertLessEqual(y + height, screen_height)

        shots = Path(os.environ.get("TROMBLO_SHOTS") or tempfile.mkdtemp(prefix="tromblo-shots-"))
        x, y, width, height = s.geometry(history)
        colors = settled(lambda: color_counts(s.screenshot(shots / "history.png"),
                                              "%dx%d+%d+%d" % (width, height, x, y)),
                         lambda shown: all(shown.get(color, 0) > 200
                                           for color in (BLUE, LIME, RED)))
        for color in (BLUE, LIME, RED):
            self.assertGreater(colors.get(color, 0), 200, color)

        s.key("Escape")
        s.wait_no_window(HISTORY_TITLE)
        s.activate(window)
        s.key("alt+f")
        s.key("q")
        self.assertEqual(s.wait_exit(), 0)

    def test_the_report_saved_as_pdf_lands_in_the_file_typed(self):
        s, _ = self.start()
        open_history(s)
        s.key("alt+e")
        dialog = s.wait_window("^Enregistrer le rapport en PDF$")
        s.activate(dialog)
        # Typed in ASCII: xdotool types other letters by remapping a key for
        # each, which a busy program may read before the map has changed.
        report = s.folder / "rapport-medecin.pdf"
        # The file name field has the focus, the suggested name selected.
        s.key("ctrl+a")
        s.type(str(report))
        s.key("Return")
        s.wait_no_window("^Enregistrer le rapport en PDF$")
        s.wait_for(report.exists, timeout=30, what="the PDF file")
        text = subprocess.run(["pdftotext", str(report), "-"], capture_output=True, text=True,
                              check=True).stdout
        # Labels and values come column by column.
        for expected in ("Jean Test", "Temps passé dans la cible :", "Temps au-dessus de la cible :",
                         "72 % (méthode de Rosendaal", "28 %", "30/08/2026", "ne remplace"):
            self.assertIn(expected, text)
        self.assertEqual(text.count("dans la cible :"), 2)  # the time, and the tests
        s.key("Escape")
        s.wait_no_window(HISTORY_TITLE)


if __name__ == "__main__":
    unittest.main()
