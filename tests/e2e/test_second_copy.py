"""Two copies of the real program on one patient file: the second one gives way."""

import hashlib
import os
import pwd
import shutil
import signal
import stat
import tempfile
import unittest
from pathlib import Path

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
        self.assertIn(str(s.folder / LOCK), text, "the message names the lock file")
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

    def start_on_a_left_lock(self, lock, accessibility=False):
        s = self.session(patient_file(["2", "2", "2", "2", "2"]), day="2004-12-13", start=False,
                         accessibility=accessibility)
        (s.folder / LOCK).write_bytes(lock)
        return s.start()

    def test_a_lock_left_empty_by_a_power_cut_does_not_stop_the_program(self):
        s = self.start_on_a_left_lock(b"")
        window = s.wait_window(MAIN_TITLE)
        self.advise_and_quit(s, window)
        self.assertFalse((s.folder / LOCK).exists(), "the lock taken over is removed at the end")

    def test_a_lock_left_on_another_computer_is_taken_over_once_the_patient_agrees(self):
        s = self.start_on_a_left_lock(b"4242\ntromblo\npc-du-salon\n", accessibility=True)
        box = s.wait_window(BOX_TITLE)
        title, text = s.message_box(box)
        self.assertIn("\u00ab pc-du-salon \u00bb", text)
        self.assertIn(str(s.folder / LOCK), text)
        self.assertIn("Reprendre le suivi sur cet ordinateur ?", text)
        self.assertIn(b"pc-du-salon", (s.folder / LOCK).read_bytes(), "nothing taken yet")
        s.activate(box)
        s.key("alt+o")
        window = s.wait_window(MAIN_TITLE)
        self.assertNotIn(b"pc-du-salon", (s.folder / LOCK).read_bytes())
        self.advise_and_quit(s, window)

    def test_a_lock_left_on_another_computer_is_kept_when_the_patient_says_no(self):
        lock = b"4242\ntromblo\npc-du-salon\n"
        s = self.start_on_a_left_lock(lock)
        before = s.patient_file()
        box = s.wait_window(BOX_TITLE)
        s.activate(box)
        s.key("Escape")
        self.assertEqual(s.wait_exit(), 0)
        self.assertFalse(s.xdotool("search", "--onlyvisible", "--name", MAIN_TITLE, check=False))
        self.assertEqual((s.folder / LOCK).read_bytes(), lock)
        self.assertEqual(s.patient_file(), before)


class PlantedLock(E2ECase):
    """A folder others may write in, as the patient's user runs the program."""

    def setUp(self):
        if os.geteuid() != 0:
            self.skipTest("planting a file of another account takes root")
        self.user = pwd.getpwnam("nobody")
        self.home = Path(tempfile.mkdtemp(prefix="tromblo-home-"))
        self.addCleanup(shutil.rmtree, self.home, ignore_errors=True)
        self.runtime = self.home / "runtime"
        self.runtime.mkdir(mode=0o700)
        self.shared = self.home / "partage"
        self.shared.mkdir()
        for path in (self.home, self.runtime):
            os.chown(path, self.user.pw_uid, self.user.pw_gid)
        self.home.chmod(0o755)

    def as_user(self):
        return ("setpriv", "--reuid=%d" % self.user.pw_uid, "--regid=%d" % self.user.pw_gid,
                "--clear-groups", "env", "-u", "XDG_DATA_HOME", "-u", "XDG_CONFIG_HOME",
                "-u", "XDG_CACHE_HOME", "HOME=%s" % self.home,
                "XDG_RUNTIME_DIR=%s" % self.runtime)

    def quit(self, s, window):
        s.activate(window)
        s.key("alt+f")
        s.key("q")
        self.assertEqual(s.wait_exit(), 0)

    def test_a_file_planted_where_a_read_only_folder_sends_its_lock_does_not_keep_the_patient_out(
            self):
        """The user's own folder, read-only: the lock goes elsewhere, and any account may
        make a file in the shared temporary folder first."""
        s = self.session(patient_file(["2", "2", "2", "2", "2"]), folder=self.shared,
                         start=False)
        for path in [self.shared, *self.shared.iterdir()]:
            os.chown(path, self.user.pw_uid, self.user.pw_gid, follow_symlinks=False)
        self.shared.chmod(0o555)
        self.addCleanup(self.shared.chmod, 0o755)
        key = hashlib.sha1(str(self.shared / "tromblo.ini").encode()).hexdigest()[:16]
        planted = Path(tempfile.gettempdir()) / ("tromblo-%s.lock" % key)
        planted.write_bytes(b"planted by another account\n")
        self.addCleanup(planted.unlink, missing_ok=True)

        s.program = s.launch(prefix=self.as_user())
        window = s.wait_window(MAIN_TITLE)
        self.assertEqual(len(list(self.runtime.glob("tromblo-*.lock"))), 1,
                         "the lock went to the user's runtime folder")
        self.assertEqual(planted.read_bytes(), b"planted by another account\n")
        self.quit(s, window)
        self.assertEqual(list(self.runtime.glob("tromblo-*.lock")), [])

    def test_a_link_planted_at_the_lock_by_another_account_does_not_keep_the_patient_out(self):
        """The user owns the folder and so may remove what another account put there."""
        # On the real clock: the clock library cannot follow the change of user.
        s = self.session(patient_file(["2", "2", "2", "2", "2"]), folder=self.shared,
                         start=False)
        for path in [self.shared, *self.shared.iterdir()]:
            os.chown(path, self.user.pw_uid, self.user.pw_gid, follow_symlinks=False)
        # Everyone may add files, only their owner may remove them, as in /tmp.
        self.shared.chmod(0o1777)
        target = self.home / "root-file"
        target.write_bytes(b"root's own\n")
        (self.shared / LOCK).symlink_to(target)

        first = s.launch(prefix=self.as_user())
        s.program = first
        window = s.wait_window(MAIN_TITLE, program=first)
        self.assertEqual(target.read_bytes(), b"root's own\n")
        lock = os.lstat(self.shared / LOCK)
        self.assertTrue(stat.S_ISREG(lock.st_mode), "the link gave way to the user's own lock")
        self.assertEqual((lock.st_uid, stat.S_IMODE(lock.st_mode)), (self.user.pw_uid, 0o600))

        second = s.launch(prefix=self.as_user())
        box = s.wait_window(BOX_TITLE, program=second)
        s.activate(box)
        s.key("Return")
        self.assertEqual(second.wait(timeout=10), 0, "the second copy is still kept off")
        s.activate(window)
        s.type("2,5")
        s.key("Return")
        s.wait_for(lambda: b"[INR5]\r\nDate=" in s.patient_file()
                   and b"INR=2,5\r\nPosologie=idem\r\n[Prochain]" in s.patient_file(),
                   what="the advice stored")
        s.key("alt+f")
        s.key("q")
        self.assertEqual(s.wait_exit(), 0)
        self.assertFalse((self.shared / LOCK).exists())


if __name__ == "__main__":
    unittest.main()
