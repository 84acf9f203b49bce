"""Two patients on one computer: "Changer d'utilisateur" in the real program, run
by a user who is not root, as on a family's desktop."""

import os
import pwd
import shutil
import tempfile
import unittest
from pathlib import Path

from e2e_case import E2ECase, MAIN_TITLE, patient_file
from tromblo_e2e import faketime_library, remove_stale_faketime_files

QUESTION_TITLE = "^Changer d'utilisateur$"
PROMPT_TITLE = "^Enregistrement\\.\\.\\.$"
INFO_TITLE = "^Information$"
HEADER = "Date du prélèvement;INR;Conseil;Modification de la posologie;Cible;Prochain contrôle"
MARIE_LINE = "05/12/2004;2,8;Pas de modification de la posologie actuelle d'anticoagulant.;" \
             "idem;INR entre 2,5 et 3,5;04/01/2005"


def marie_patient_file():
    """Marie's follow-up: a mechanical valve, her five results."""
    return patient_file(["2,6", "2,7", "2,9", "3", "2,8"], name="Marie Dupont",
                        target="INR entre 2,5 et 3,5")


class TwoPatients(E2ECase):
    def setUp(self):
        # Root renames and writes anywhere: the program runs as an ordinary user.
        self.user = pwd.getpwnam("nobody") if os.geteuid() == 0 else None
        self.runtime = Path(tempfile.mkdtemp(prefix="tromblo-runtime-"))
        self.addCleanup(shutil.rmtree, self.runtime, ignore_errors=True)
        self.own(self.runtime)

    def own(self, path):
        if self.user:
            os.chown(path, self.user.pw_uid, self.user.pw_gid, follow_symlinks=False)

    def start(self, s):
        """The session's program, as the user, on 13/12/2004."""
        for path in [s.folder, *s.folder.iterdir()]:
            self.own(path)
        # The clock library is loaded once the user is changed: its files are his.
        remove_stale_faketime_files()
        prefix = ("setpriv", "--reuid=%d" % self.user.pw_uid, "--regid=%d" % self.user.pw_gid,
                  "--clear-groups") if self.user else ()
        prefix += ("env", "LD_PRELOAD=" + faketime_library(), "FAKETIME=@2004-12-13 10:00:00",
                   "FAKETIME_DONT_FAKE_MONOTONIC=1", "XDG_RUNTIME_DIR=" + str(self.runtime))
        s.program = s.launch(prefix=prefix)
        window = s.wait_window(MAIN_TITLE)
        s.activate(window)
        return window

    def change_patient(self, s, window, choice, name=None):
        """Edition > Changer d'utilisateur, the question answered with a key, then the name."""
        s.activate(window)
        s.key("alt+e")
        # Past the two copies, the two chart styles and the two table commands.
        s.key("Down", "Down", "Down", "Down", "Down", "Down", "Return")
        question = s.wait_window(QUESTION_TITLE)
        s.activate(question)
        s.key(choice)
        if name is None:
            return
        prompt = s.wait_window(PROMPT_TITLE)
        s.activate(prompt)
        s.type(name)
        s.key("Return")
        info = s.wait_window(INFO_TITLE)
        s.activate(info)
        s.key("Return")
        self.assertEqual(s.wait_exit(), 0)

    def history(self, s, part=None):
        name = "tromblo-historique.csv" if part is None else \
            "tromblo-historique - %s.csv" % part
        path = s.folder / name
        return path.read_text(encoding="utf-8") if path.exists() else None

    def test_a_new_patient_gets_his_own_follow_up_and_the_first_one_gets_hers_back(self):
        s = self.session(marie_patient_file(), start=False)
        (s.folder / "tromblo-historique.csv").write_text(
            HEADER + "\n" + MARIE_LINE + "\n", encoding="utf-8")
        window = self.start(s)
        self.assertEqual(s.title(window), "Tromblo 1.0 - Suivi INR de Marie Dupont")
        marie = s.patient_file()

        self.change_patient(s, window, "alt+a", "Paul Martin")
        kept = s.folder / "tromblo - Marie Dupont.ini"
        self.assertEqual(kept.read_bytes(), marie)
        self.assertEqual(self.history(s, "Marie Dupont"), HEADER + "\n" + MARIE_LINE + "\n")
        self.assertIsNone(self.history(s))
        if self.user:
            self.assertEqual(s.patient_file() and (s.folder / "tromblo.ini").stat().st_uid,
                             self.user.pw_uid, "the user's program wrote Paul's file")

        # Paul starts afresh: the first indication's range, not Marie's.
        window = self.start(s)
        self.assertEqual(s.title(window), "Tromblo 1.0 - Suivi INR de Paul Martin")
        s.type("2,2")
        s.key("Return")
        # The advice writes the history and the patient file, one after the other.
        s.wait_for(lambda: self.history(s) is not None
                   and b"Date=13/12/2004" in (s.patient_file() or b""),
                   what="Paul's history and follow-up stored")
        paul_history = self.history(s)
        self.assertEqual(paul_history.splitlines()[1:], [
            '13/12/2004;2,2;Pas de modification de la posologie actuelle d\'anticoagulant.;'
            'idem;INR entre 2 et 3;12/01/2005;"Paul Martin"'])
        self.assertIn(b"[Reference]\r\nValeur=INR entre 2 et 3\r\n", s.patient_file())
        self.assertIn(b"[INR5]\r\nDate=13/12/2004\r\nINR=2,2\r\n", s.patient_file())
        self.assertIn(b"[INR4]\r\nDate=?\r\nINR=0\r\n", s.patient_file())

        # Marie comes back to her own follow-up, Paul's is kept.
        self.change_patient(s, window, "alt+a", "Marie Dupont")
        self.assertEqual(s.patient_file(), marie)
        self.assertEqual(self.history(s), HEADER + "\n" + MARIE_LINE + "\n")
        self.assertEqual(self.history(s, "Paul Martin"), paul_history)
        window = self.start(s)
        self.assertEqual(s.title(window), "Tromblo 1.0 - Suivi INR de Marie Dupont")

    def test_a_correction_keeps_the_follow_up_and_cancel_keeps_everything(self):
        s = self.session(marie_patient_file(), start=False)
        window = self.start(s)
        marie = s.patient_file()

        # Cancelled at the question, then at the prompt: nothing changes, the
        # window stays open.
        self.change_patient(s, window, "Escape")
        s.wait_no_window(QUESTION_TITLE)
        self.change_patient(s, window, "alt+a")
        prompt = s.wait_window(PROMPT_TITLE)
        s.activate(prompt)
        s.key("Escape")
        s.wait_no_window(PROMPT_TITLE)
        self.assertTrue(s.running())
        self.assertEqual(s.patient_file(), marie)
        self.assertEqual(sorted(p.name for p in s.folder.glob("tromblo*.ini")), ["tromblo.ini"])

        # The prompt offers the name to correct, selected: typed over.
        self.change_patient(s, window, "alt+c", "Marie Dupond")
        corrected = marie.replace(b"Nom=Marie Dupont\r\n",
                                  b"Nom=Marie Dupond\r\nNomPrecedent1=Marie Dupont\r\n")
        self.assertEqual(s.patient_file(), corrected)
        window = self.start(s)
        self.assertEqual(s.title(window), "Tromblo 1.0 - Suivi INR de Marie Dupond")


if __name__ == "__main__":
    unittest.main()
