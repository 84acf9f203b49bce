"""The program starts without Qt's print support: the library of its on-demand
features brings it at the first print. The program does not link it, and has
not loaded it when its first window is painted.

    check_print_support.py <program> <on-demand library> <first-paint probe> <patient file>

The probe (bench/firstpaintprobe.cpp) stops the program at its first paint;
the dynamic loader's own record (LD_DEBUG=files, see ld.so(8)) says what it
had loaded up to then, what the program asked for by name included.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

# The copy of the program the end-to-end tests run.
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "e2e"))
from tromblo_e2e.program_copy import copy_program  # noqa: E402

PROGRAM, LIBRARY, PROBE, PATIENT_FILE = (Path(argument) for argument in sys.argv[1:5])
PRINT_SUPPORT = ("libQt6PrintSupport", "libcups")


def output(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout


def linked_libraries(binary):
    """The names of the libraries the loader maps with the binary."""
    return [line.split()[0] for line in output("ldd", str(binary)).splitlines() if line.strip()]


def loaded_at_first_paint():
    """The shared objects the program had loaded once its first window was
    painted, run from a copy of its folder with a patient file of its own."""
    with tempfile.TemporaryDirectory(prefix="tromblo-first-paint-") as work:
        work = Path(work)
        folder = work / "tromblo"
        folder.mkdir()
        program = copy_program(PROGRAM.parent, folder)
        shutil.copy(PATIENT_FILE, folder / "tromblo.ini")
        runtime = work / "runtime"
        runtime.mkdir(mode=0o700)
        report = work / "first-paint.txt"
        record = work / "loader"
        env = dict(os.environ, LANG="fr_FR.UTF-8", LC_ALL="fr_FR.UTF-8",
                   QT_QPA_PLATFORM="offscreen", LD_PRELOAD=str(PROBE),
                   FIRST_PAINT_REPORT=str(report), LD_DEBUG="files",
                   LD_DEBUG_OUTPUT=str(record), XDG_RUNTIME_DIR=str(runtime),
                   XDG_CONFIG_HOME=str(work / "config"), XDG_DATA_HOME=str(work / "data"))
        started = subprocess.Popen([str(program)], env=env, stdout=subprocess.DEVNULL)
        if started.wait(timeout=60) != 0 or not report.exists():
            raise AssertionError("the program did not stop at its first paint")
        # One record a process, named after its id: the program's own.
        text = Path("%s.%d" % (record, started.pid)).read_text()
        return re.findall(r"file=(\S+) \[\d+\];\s+generating link map", text)


class PrintSupport(unittest.TestCase):
    def test_the_program_does_not_link_it_and_its_on_demand_library_does(self):
        self.assertNotIn("libQt6PrintSupport.so.6", linked_libraries(PROGRAM))
        self.assertIn("libQt6PrintSupport.so.6", linked_libraries(LIBRARY))

    def test_the_program_has_not_loaded_it_at_its_first_paint(self):
        loaded = loaded_at_first_paint()
        self.assertTrue(any("libQt6Widgets" in name for name in loaded), loaded)
        self.assertEqual(
            [name for name in loaded if any(part in name for part in PRINT_SUPPORT)], [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
