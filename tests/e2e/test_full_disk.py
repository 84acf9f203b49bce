"""The real program on a full disk: the advice cannot be stored, and says so."""

import errno
import os
import subprocess
import tempfile
import unittest
from pathlib import Path

from e2e_case import BUILD, E2ECase, MAIN_TITLE, patient_file

BOX_TITLE = "^Tromblo 1\\.0$"


def fill(folder):
    """Writes a file that takes every free byte of the folder's file system."""
    with open(folder / "filler", "wb", buffering=0) as filler:
        block = 1 << 20
        while block:
            try:
                filler.write(b"\0" * block)
            except OSError as error:
                if error.errno != errno.ENOSPC:
                    raise
                block //= 2


class FullDisk(E2ECase):
    def mount_small_file_system(self):
        """A file system just big enough for the program and a little more."""
        folder = Path(os.path.realpath(tempfile.mkdtemp(prefix="tromblo-full-")))
        self.addCleanup(folder.rmdir)
        program_size = sum(item.stat().st_size for item in BUILD.iterdir() if item.is_file())
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%d" % (program_size + (1 << 20)),
                        "tmpfs", str(folder)], check=True)
        # Lazily: the cleanup may come after a failure that left a program running there.
        self.addCleanup(subprocess.run, ["umount", "--lazy", str(folder)], check=True)
        return folder

    def test_an_advice_on_a_full_disk_shows_the_error_and_keeps_the_patient_file(self):
        if os.geteuid() != 0:
            self.skipTest("mounting a full file system needs root")
        folder = self.mount_small_file_system()
        original = patient_file(["2,1", "2,6", "3,4", "1,8", "2,9"])
        s = self.session(original, day="2004-12-13", folder=folder, start=False,
                         accessibility=True)
        fill(folder)
        self.assertEqual(os.statvfs(folder).f_bavail, 0, "the disk is full")

        s.start()
        window = s.wait_window(MAIN_TITLE)
        s.activate(window)
        s.type("2,5")
        s.key("Return")
        box = s.wait_window(BOX_TITLE)
        title, text = s.message_box(box)
        self.assertEqual(title, "Tromblo 1.0")
        self.assertEqual(text, "Impossible d'\u00e9crire dans %s." % (folder / "tromblo.ini"))
        s.key("Return")
        s.wait_no_window(BOX_TITLE)
        self.assertTrue(s.running())
        self.assertEqual(s.patient_file(), original)


if __name__ == "__main__":
    unittest.main()
