"""The patient's files as the real program makes and finds them: the user's
alone, and whatever stands at their names."""

import os
import pwd
import shutil
import stat
import tempfile
import unittest
from pathlib import Path

from e2e_case import E2ECase, MAIN_TITLE

PROMPT = "^Enregistrement\\.\\.\\.$"
BOX_TITLE = "^Tromblo 1\\.0$"
# Nothing held back by the umask: the program alone decides the modes.
NO_UMASK = ("sh", "-c", "umask 000 && exec \"$@\"", "sh")


class PatientFiles(E2ECase):
    def setUp(self):
        # Root writes anywhere: the program runs as an ordinary user.
        self.user = pwd.getpwnam("nobody") if os.geteuid() == 0 else None
        self.home = Path(tempfile.mkdtemp(prefix="tromblo-home-"))
        self.addCleanup(shutil.rmtree, self.home, ignore_errors=True)
        self.home.chmod(0o755)
        self.folder = self.home / "tromblo"
        self.folder.mkdir()

    def launch(self, s):
        if self.user:
            for path in [self.home, self.folder, *self.folder.iterdir()]:
                os.chown(path, self.user.pw_uid, self.user.pw_gid, follow_symlinks=False)
        runtime = self.home / "runtime"
        runtime.mkdir(mode=0o700, exist_ok=True)
        prefix = NO_UMASK
        if self.user:
            os.chown(runtime, self.user.pw_uid, self.user.pw_gid)
            prefix = ("setpriv", "--reuid=%d" % self.user.pw_uid,
                      "--regid=%d" % self.user.pw_gid, "--clear-groups") + NO_UMASK
        return s.launch(prefix=prefix, env={"HOME": str(self.home),
                                            "XDG_RUNTIME_DIR": str(runtime)})

    def name_advise_and_quit(self, s, program):
        prompt = s.wait_window(PROMPT, program=program)
        s.activate(prompt)
        s.type("Paul Martin")
        s.key("Return")
        window = s.wait_window(MAIN_TITLE, program=program)
        s.activate(window)
        s.type("2,5")
        s.key("Return")
        s.wait_for(lambda: (self.folder / "tromblo-historique.csv").exists(),
                   what="the history written")
        s.key("alt+f")
        s.key("q")
        self.assertEqual(program.wait(timeout=10), 0, program.stderr.read().decode())

    def mode(self, name):
        return stat.S_IMODE((self.folder / name).stat().st_mode)

    def test_a_new_patients_files_are_the_users_alone(self):
        s = self.session(folder=self.folder, start=False)
        self.name_advise_and_quit(s, self.launch(s))
        self.assertEqual(self.mode("tromblo.ini"), 0o600)
        self.assertEqual(self.mode("tromblo-historique.csv"), 0o600)
        self.assertTrue(s.patient_file().endswith(b"[Enregistrement]\r\nNom=Paul Martin\r\n"))

    def test_an_empty_patient_file_starts_as_a_new_patient_does(self):
        s = self.session(b"", folder=self.folder, start=False)
        (self.folder / "tromblo.ini").chmod(0o644)
        self.name_advise_and_quit(s, self.launch(s))
        stored = s.patient_file()
        self.assertIn("[Traitement]\r\nIndication=Prévention de la thrombose veineuse\r\n"
                      "[Reference]\r\nValeur=INR entre 2 et 3\r\n".encode("cp1252"), stored)
        self.assertEqual(self.mode("tromblo.ini"), 0o644, "a file that is there keeps its mode")

    def test_a_fifo_at_the_patient_files_name_is_kept_aside_and_the_program_starts(self):
        s = self.session(folder=self.folder, start=False)
        os.mkfifo(self.folder / "tromblo.ini")
        # What a save killed half-way left: gone once the program has started.
        leftover = self.folder / "tromblo.ini.abcdefghijkl.tmp"
        leftover.write_bytes(b"[INR5]\r\n")
        program = self.launch(s)
        box = s.wait_window(BOX_TITLE, program=program)
        s.activate(box)
        s.key("Return")
        self.name_advise_and_quit(s, program)
        aside = self.folder / "tromblo.ini.mis-de-cote"
        self.assertTrue(stat.S_ISFIFO(aside.lstat().st_mode))
        self.assertTrue(s.patient_file().endswith(b"[Enregistrement]\r\nNom=Paul Martin\r\n"))
        self.assertFalse(leftover.exists())


if __name__ == "__main__":
    unittest.main()
