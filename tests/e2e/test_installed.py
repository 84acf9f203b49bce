"""The program installed as a package installs it: read-only, run by a user."""

import datetime
import os
import pwd
import shutil
import stat
import subprocess
import tempfile
import unittest
from pathlib import Path

from e2e_case import BUILD, E2ECase, MAIN_TITLE, patient_file

PROMPT = "^Enregistrement\\.\\.\\.$"


def advice_of_today():
    """The row an advice on 2,5 stores: the day is today's, as the program runs
    on the real clock (the clock library would run as root before the user
    changes)."""
    return ("[INR5]\r\nDate=%s\r\nINR=2,5\r\nPosologie=idem\r\n"
            % datetime.date.today().strftime("%d/%m/%Y")).encode()


def make_read_only(root):
    for folder, folders, files in os.walk(root):
        for name in folders + files:
            path = Path(folder) / name
            if not path.is_symlink():
                path.chmod(path.stat().st_mode & ~(stat.S_IWUSR | stat.S_IWGRP | stat.S_IWOTH)
                           | stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
    root.chmod(0o555)


def install(prefix):
    subprocess.run([os.environ.get("TROMBLO_CMAKE", "cmake"), "--install", str(BUILD),
                    "--prefix", str(prefix)], check=True, capture_output=True)
    make_read_only(prefix)


class Installed(E2ECase):
    def setUp(self):
        # Root writes anywhere: the program runs as an ordinary user, as it would.
        self.user = pwd.getpwnam("nobody") if os.geteuid() == 0 else None
        self.prefix = Path(tempfile.mkdtemp(prefix="tromblo-prefix-"))
        self.addCleanup(shutil.rmtree, self.prefix, ignore_errors=True)
        self.addCleanup(self.prefix.chmod, 0o700)
        install(self.prefix)
        self.home = self.make_home(self.user)

    def make_home(self, user):
        home = Path(tempfile.mkdtemp(prefix="tromblo-home-"))
        self.addCleanup(shutil.rmtree, home, ignore_errors=True)
        home.chmod(0o755)
        if user:
            os.chown(home, user.pw_uid, user.pw_gid)
        return home

    def as_user(self):
        if not self.user:
            return ()
        return ("setpriv", "--reuid=%d" % self.user.pw_uid, "--regid=%d" % self.user.pw_gid,
                "--clear-groups")

    def user_env(self, home=None):
        """The user's own folders, all in the test's home (or root's, in the home given)."""
        home = home or self.home
        runtime = home / "runtime"
        runtime.mkdir(mode=0o700, exist_ok=True)
        if self.user and home == self.home:
            os.chown(runtime, self.user.pw_uid, self.user.pw_gid)
        return {"HOME": str(home), "XDG_RUNTIME_DIR": str(runtime),
                "XDG_DATA_HOME": str(home / ".local" / "share"),
                "XDG_CONFIG_HOME": str(home / ".config"),
                "XDG_CACHE_HOME": str(home / ".cache")}

    def name_the_patient(self, s, program, name="Paul Martin"):
        prompt = s.wait_window(PROMPT, program=program)
        s.activate(prompt)
        s.type(name)
        s.key("Return")
        return s.wait_window(MAIN_TITLE, program=program)

    def first_advice_then_quit(self, s, program, name="Paul Martin"):
        window = self.name_the_patient(s, program, name)
        self.assertEqual(s.title(window), "Tromblo 1.0 - Suivi INR de " + name)
        self.advise_then_quit(s, program, window)

    def advise_then_quit(self, s, program, window):
        s.activate(window)
        s.type("2,5")
        s.key("Return")
        self.quit(s, program, window)

    def quit(self, s, program, window):
        s.activate(window)
        s.key("alt+f")
        s.key("q")
        self.assertEqual(program.wait(timeout=10), 0, program.stderr.read().decode())

    def test_an_installed_program_keeps_the_patient_file_in_the_users_data_folder(self):
        s = self.session(start=False)
        program = s.launch(program=self.prefix / "bin" / "tromblo", prefix=self.as_user(),
                           env=self.user_env())
        self.first_advice_then_quit(s, program)

        stored = (self.home / ".local" / "share" / "Tromblo" / "tromblo.ini").read_bytes()
        self.assertIn(advice_of_today(), stored)
        self.assertTrue(stored.endswith(b"[Enregistrement]\r\nNom=Paul Martin\r\n"), stored)
        self.assertEqual(sorted(p.name for p in (self.prefix / "bin").iterdir()), ["tromblo"])

    def test_an_installed_program_opens_its_help_from_its_private_folder(self):
        # The help viewer is in a library of the program's own, loaded at the first use.
        s = self.session(start=False)
        program = s.launch(program=self.prefix / "bin" / "tromblo", prefix=self.as_user(),
                           env=self.user_env())
        window = self.name_the_patient(s, program)
        s.activate(window)
        s.key("F1")
        s.wait_window("^Aide de Tromblo$", program=program)
        self.quit(s, program, window)

    def test_a_portable_copy_keeps_its_patient_file_beside_itself(self):
        folder = self.home / "tromblo-portable"
        folder.mkdir()
        s = self.session(folder=folder, start=False)
        if self.user:
            for path in [folder, *folder.iterdir()]:
                os.chown(path, self.user.pw_uid, self.user.pw_gid, follow_symlinks=False)
        program = s.launch(prefix=self.as_user(), env=self.user_env())
        self.first_advice_then_quit(s, program)

        self.assertIn(advice_of_today(), s.patient_file())
        self.assertFalse((self.home / ".local" / "share" / "Tromblo" / "tromblo.ini").exists())

    def test_an_installed_program_that_root_started_keeps_each_users_patient_apart(self):
        if not self.user:
            self.skipTest("installing under /opt and changing user take root")
        # Root may write anywhere: under /opt, the place alone says "installed".
        prefix = Path(tempfile.mkdtemp(prefix="tromblo-e2e-", dir="/opt"))
        self.addCleanup(shutil.rmtree, prefix, ignore_errors=True)
        install(prefix)
        root_home = self.make_home(None)
        s = self.session(start=False)

        as_root = s.launch(program=prefix / "bin" / "tromblo", env=self.user_env(root_home))
        self.first_advice_then_quit(s, as_root, "Patient de root")
        as_user = s.launch(program=prefix / "bin" / "tromblo", prefix=self.as_user(),
                           env=self.user_env())
        self.first_advice_then_quit(s, as_user, "Paul Martin")

        self.assertEqual(sorted(p.name for p in (prefix / "bin").iterdir()), ["tromblo"])
        data = Path(".local") / "share" / "Tromblo"
        for home, name, owner in ((root_home, "Patient de root", 0),
                                  (self.home, "Paul Martin", self.user.pw_uid)):
            stored = home / data / "tromblo.ini"
            self.assertTrue(stored.read_bytes().endswith(
                b"[Enregistrement]\r\nNom=" + name.encode() + b"\r\n"), stored)
            self.assertEqual(stored.stat().st_uid, owner)
            self.assertIn(b";2,5;", (home / data / "tromblo-historique.csv").read_bytes())

    def test_a_copy_in_a_read_only_folder_keeps_its_history_in_the_users_data_folder(self):
        folder = self.home / "tromblo-lecture-seule"
        folder.mkdir()
        s = self.session(patient_file(["2", "2", "2", "2", "2"], name="Paul Martin"),
                         folder=folder, start=False)
        if self.user:
            for path in [folder, *folder.iterdir()]:
                os.chown(path, self.user.pw_uid, self.user.pw_gid, follow_symlinks=False)
        folder.chmod(0o555)
        self.addCleanup(folder.chmod, 0o755)
        program = s.launch(prefix=self.as_user(), env=self.user_env())
        window = s.wait_window(MAIN_TITLE, program=program)
        self.advise_then_quit(s, program, window)

        self.assertIn(advice_of_today(), s.patient_file(), "the patient file is kept in place")
        self.assertFalse((folder / "tromblo-historique.csv").exists())
        history = (self.home / ".local" / "share" / "Tromblo" / "dossiers"
                   / folder.relative_to("/") / "tromblo-historique.csv")
        self.assertIn(b";2,5;", history.read_bytes())


if __name__ == "__main__":
    unittest.main()
