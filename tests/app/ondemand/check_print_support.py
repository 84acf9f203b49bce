"""The program starts without Qt's print support: the library of its on-demand
features brings it at the first print. The program does not link it, and has
not mapped it when its first window is painted.

    check_print_support.py <program> <on-demand library> <first-paint probe> <patient file>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

PROGRAM, LIBRARY, PROBE, PATIENT_FILE = (Path(argument) for argument in sys.argv[1:5])
PRINT_SUPPORT = ("libQt6PrintSupport", "libcups")


def output(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout


def linked_libraries(binary):
    """The names of the libraries the loader maps with the binary."""
    return [line.split()[0] for line in output("ldd", str(binary)).splitlines() if line.strip()]


def libraries_at_first_paint():
    """The shared objects the program has mapped once its first window is
    painted, run from a copy of its folder with a patient file of its own."""
    with tempfile.TemporaryDirectory(prefix="tromblo-first-paint-") as work:
        work = Path(work)
        folder = work / "tromblo"
        folder.mkdir()
        for item in PROGRAM.parent.iterdir():
            if item.name in ("tromblo", "libTrombloOnDemand.so", "Tromblo.chm") \
                    or item.name.startswith("libTromblo.so"):
                shutil.copy2(item, folder / item.name, follow_symlinks=False)
        shutil.copy(PATIENT_FILE, folder / "tromblo.ini")
        runtime = work / "runtime"
        runtime.mkdir(mode=0o700)
        report = work / "libraries.txt"
        env = dict(os.environ, LANG="fr_FR.UTF-8", LC_ALL="fr_FR.UTF-8",
                   QT_QPA_PLATFORM="offscreen", LD_PRELOAD=str(PROBE),
                   FIRST_PAINT_LIBRARIES=str(report), XDG_RUNTIME_DIR=str(runtime),
                   XDG_CONFIG_HOME=str(work / "config"), XDG_DATA_HOME=str(work / "data"))
        subprocess.run([str(folder / "tromblo")], env=env, check=True, timeout=60,
                       stdout=subprocess.DEVNULL)
        return report.read_text().splitlines()


class PrintSupport(unittest.TestCase):
    def test_the_program_does_not_link_it_and_its_on_demand_library_does(self):
        self.assertNotIn("libQt6PrintSupport.so.6", linked_libraries(PROGRAM))
        self.assertIn("libQt6PrintSupport.so.6", linked_libraries(LIBRARY))

    def test_the_program_has_not_mapped_it_at_its_first_paint(self):
        libraries = libraries_at_first_paint()
        self.assertTrue(any("libQt6Widgets" in path for path in libraries), libraries)
        self.assertEqual(
            [path for path in libraries if any(name in path for name in PRINT_SUPPORT)], [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
