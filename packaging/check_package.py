"""Builds the Debian package as scripts/build-package.sh builds it for users and
checks what Debian and a desktop expect of it.

    check_package.py <source folder> <build folder for the package>
"""

import gzip
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

SOURCE = Path(sys.argv[1]).resolve()
FOLDER = Path(sys.argv[2]).resolve()


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, check=True, **options)


class BuiltPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Built as a user builds it: with Debian's own compiler, whatever
        # compiler and sanitizer settings the suite itself runs under.
        environment = {name: value for name, value in os.environ.items()
                       if name not in ("CC", "CXX") and not name.endswith("SAN_OPTIONS")}
        built = run(str(SOURCE / "scripts" / "build-package.sh"), str(FOLDER),
                    env=dict(environment, TROMBLO_BUILD_JOBS="4"))
        cls.stdout = built.stdout
        # The last line is the path; the first test checks that it is the only one.
        cls.package = Path(built.stdout.strip().splitlines()[-1])
        cls.files = Path(tempfile.mkdtemp(prefix="tromblo-package-"))
        run("dpkg-deb", "-x", str(cls.package), str(cls.files))

    @classmethod
    def tearDownClass(cls):
        run("rm", "-rf", str(cls.files))

    def test_the_script_prints_the_package_path_alone(self):
        self.assertEqual(self.stdout, "%s\n" % self.package)
        self.assertTrue(self.package.is_absolute())
        self.assertEqual(self.package.suffix, ".deb")
        self.assertTrue(self.package.is_file())

    def test_the_program_and_its_library_are_built_with_debians_hardening_flags(self):
        for binary in (self.files / "usr" / "bin" / "tromblo",
                       *sorted((self.files / "usr" / "lib").rglob("libTromblo.so.*.*")),
                       *sorted((self.files / "usr" / "lib").rglob("libTrombloOnDemand.so")),
                       *sorted((self.files / "usr" / "lib").rglob("tromblo-chm-reader"))):
            dynamic = run("readelf", "-d", "-W", str(binary)).stdout
            self.assertRegex(dynamic, r"\(FLAGS\)\s+BIND_NOW", binary)
        symbols = run("readelf", "--dyn-syms", "-W",
                      str(self.files / "usr" / "bin" / "tromblo")).stdout
        fortified = set(re.findall(r"\b(__\w+_chk)@", symbols)) - {"__stack_chk_fail"}
        self.assertTrue(fortified, "no fortified function is called")
        self.assertIn("__stack_chk_fail", symbols)
        tags = run("lintian", "--tags", "hardening-no-bindnow,hardening-no-fortify-functions,"
                   "hardening-no-relro,hardening-no-pie", str(self.package)).stdout
        self.assertEqual(tags, "")

    def test_the_help_reader_is_in_the_programs_private_folder_and_reads_the_help(self):
        libraries = sorted((self.files / "usr" / "lib").rglob("libTromblo.so.*.*"))
        readers = sorted((self.files / "usr" / "lib").rglob("tromblo-chm-reader"))
        self.assertEqual(len(readers), 1)
        self.assertEqual([reader.parent for reader in readers],
                         [library.parent for library in libraries])
        # The history window, the report and the help viewer, loaded at their first use.
        on_demand = sorted((self.files / "usr" / "lib").rglob("libTrombloOnDemand.so"))
        self.assertEqual([library.parent for library in on_demand],
                         [library.parent for library in libraries])
        help_file = self.files / "usr" / "share" / "tromblo" / "Tromblo.chm"
        read = subprocess.run([str(readers[0]), str(help_file)], capture_output=True)
        self.assertEqual(read.returncode, 0, read.stderr)
        self.assertIn(b"/index.html", read.stdout)

    def test_lintian_finds_no_error(self):
        result = subprocess.run(["lintian", "--fail-on", "error", str(self.package)],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_the_french_manual_page_is_with_the_french_pages_and_names_the_files(self):
        french = self.files / "usr" / "share" / "man" / "fr" / "man1" / "tromblo.1.gz"
        page = gzip.decompress(french.read_bytes()).decode("utf-8")
        self.assertIn(".SH FICHIERS", page)
        for name in ("tromblo.ini", "tromblo\\-historique.csv", "Tromblo.chm"):
            self.assertIn(name, page)
        self.assertTrue((self.files / "usr" / "share" / "man" / "man1" / "tromblo.1.gz").is_file())

    def test_the_package_recommends_qts_wayland_plugin(self):
        recommends = run("dpkg-deb", "-f", str(self.package), "Recommends").stdout
        self.assertIn("qt6-wayland", [name.strip() for name in recommends.split(",")])

    def test_the_software_centre_description_shows_a_screenshot_of_the_window(self):
        metainfo = ElementTree.parse(self.files / "usr" / "share" / "metainfo" /
                                     "fr.tromblo.Tromblo.metainfo.xml")
        screenshot = metainfo.find("screenshots/screenshot[@type='default']")
        self.assertIsNotNone(screenshot)
        self.assertTrue(screenshot.findtext("caption"))
        image = screenshot.find("image")
        self.assertTrue(image.text.startswith("https://"))
        # The picture published there is the project's own copy.
        published = SOURCE / "resources" / "screenshots" / Path(image.text).name
        size = run("identify", "-format", "%w %h", str(published)).stdout
        self.assertEqual(size, "%s %s" % (image.get("width"), image.get("height")))

    def test_the_menu_entry_names_the_windows_class(self):
        entry = (self.files / "usr" / "share" / "applications" /
                 "fr.tromblo.Tromblo.desktop").read_text()
        self.assertIn("\nStartupWMClass=Tromblo\n", entry)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
