"""Common set-up of the end-to-end tests: the build folder and the driver."""

import os
import unittest
from pathlib import Path

from tromblo_e2e import Session

ROOT = Path(__file__).resolve().parents[2]

BUILD = Path(os.environ.get("TROMBLO_BUILD_DIR", ROOT / "build"))
FIXTURES = ROOT / "tests" / "fixtures"
MAIN_TITLE = "^Tromblo 1\\.0 - Suivi INR de "
# The follow-up chart, as the window names it to a screen reader.
CHART = "Graphique du suivi de l'INR"


def patient_file(values, settings="00", name="Jean Test", target="INR entre 2 et 3"):
    """A patient file with five INR values dated 01/12/2004 to 05/12/2004."""
    text = "[Default]\r\nSettings=%s\r\n[Traitement]\r\nIndication=Fibrillation auriculaire\r\n" \
           "[Reference]\r\nValeur=%s\r\n" % (settings, target)
    for row, value in enumerate(values, 1):
        text += "[INR%d]\r\nDate=0%d/12/2004\r\nINR=%s\r\nPosologie=idem\r\n" % (row, row, value)
    text += "[Prochain]\r\nDate=04/01/2005\r\n[Enregistrement]\r\nNom=%s\r\n" % name
    return text.encode("cp1252")


class E2ECase(unittest.TestCase):
    def session(self, patient=None, day=None, folder=None, start=True, accessibility=False):
        session = Session(BUILD, patient, day, folder, accessibility)
        self.addCleanup(session.close)
        return session.start() if start else session

    def open_window(self, patient=None, **session_args):
        """A session of the program and its follow-up window, which has the keyboard."""
        s = self.session(patient, **session_args)
        window = s.wait_window(MAIN_TITLE)
        s.activate(window)
        return s, window
