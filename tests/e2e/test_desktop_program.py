"""The program as the desktop and the terminal see it: its menu entry, its
place on the screen, its command line, a start without a display."""

import os
import re
import subprocess
import unittest

from e2e_case import BUILD, E2ECase, MAIN_TITLE, ROOT, patient_file

DESKTOP_ENTRY = ROOT / "resources" / "fr.tromblo.Tromblo.desktop"
HINT = "Saisissez « tromblo --help » pour plus d'informations.\n"


def desktop_entry_key(key):
    match = re.search("^%s=(.*)$" % key, DESKTOP_ENTRY.read_text(), re.MULTILINE)
    return match.group(1) if match else None


class DesktopProgram(E2ECase):
    @staticmethod
    def xprop(s, window, name):
        return subprocess.run(["xprop", "-id", window, name], env=s.env, capture_output=True,
                              text=True, check=True).stdout

    def test_the_window_names_its_menu_entry(self):
        s = self.session(patient_file(["2", "2", "2", "2", "2"]))
        window = s.wait_window(MAIN_TITLE)
        # On X11 docks match the window to its entry by the window's class,
        # which the entry names (on Wayland, by the entry's own name).
        wm_class = self.xprop(s, window, "WM_CLASS")
        self.assertIn('= "tromblo", "Tromblo"', wm_class)
        self.assertEqual(desktop_entry_key("StartupWMClass"), "Tromblo")

    def test_the_menu_marks_the_chart_style_drawn(self):
        # A first start's file: neither mark stored, the chart drawn as lines.
        for settings, marked in (("00", "Courbe en lignes"), ("11", "Courbe en barres")):
            s, window = self.open_window(patient_file(["2", "2", "2", "2", "2"], settings=settings),
                                         accessibility=True)
            s.key("alt+e")
            entries = s.wait_for(
                lambda: {name: checked for name, checked in s.accessible_items(("menu item",))
                         if name.startswith("Courbe en ")},
                what="the chart-style entries")
            self.assertEqual(entries, {"Courbe en barres": marked == "Courbe en barres",
                                       "Courbe en lignes": marked == "Courbe en lignes"},
                             settings)
            s.key("Escape")
            s.close()

    def test_the_window_opens_where_it_was_closed(self):
        s = self.session(patient_file(["2", "2", "2", "2", "2"]))
        window = s.wait_window(MAIN_TITLE)
        first = s.geometry(window)
        s.xdotool("windowmove", "--sync", window, "37", "61")
        s.wait_for(lambda: s.geometry(window)[:2] == (37, 61), what="the window moved")
        s.activate(window)
        s.key("alt+f")
        s.key("q")
        self.assertEqual(s.wait_exit(), 0)

        s.start()
        window = s.wait_window(MAIN_TITLE)
        self.assertEqual(s.geometry(window), (37, 61) + first[2:])

    def without_display(self):
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env["XDG_RUNTIME_DIR"] = "/nonexistent/tromblo-no-runtime"
        return env

    def test_help_and_version_answer_in_french_without_a_display(self):
        env = self.without_display()
        for arguments in (["-h"], ["--help"]):
            result = subprocess.run([str(BUILD / "tromblo"), *arguments], env=env,
                                    capture_output=True, timeout=30)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertTrue(result.stdout.decode().startswith(
                "Utilisation : tromblo [-h | --help | --version]\n"))
            self.assertEqual(result.stderr, b"")
        result = subprocess.run([str(BUILD / "tromblo"), "--version"], env=env,
                                capture_output=True, timeout=30)
        self.assertEqual((result.returncode, result.stdout), (0, b"Tromblo 1.0\n"))

    def test_an_unknown_option_or_argument_ends_with_status_two(self):
        for arguments, message in ((["--frobnicate"], "option inconnue « --frobnicate »"),
                                   (["-x", "--help"], "option inconnue « -x »"),
                                   (["patient.ini"], "argument inattendu « patient.ini »")):
            result = subprocess.run([str(BUILD / "tromblo"), *arguments],
                                    env=self.without_display(), capture_output=True, timeout=30)
            self.assertEqual(result.returncode, 2, arguments)
            self.assertEqual(result.stdout, b"")
            self.assertEqual(result.stderr.decode(), "tromblo : %s\n%s" % (message, HINT))

    def test_an_answer_that_cannot_be_written_fails(self):
        for arguments in (["--version"], ["--help"]):
            with open("/dev/full", "wb") as full:
                result = subprocess.run([str(BUILD / "tromblo"), *arguments],
                                        env=self.without_display(), stdout=full,
                                        stderr=subprocess.PIPE, timeout=30)
            self.assertEqual(result.returncode, 1, arguments)
            self.assertEqual(result.stderr.decode(),
                             "tromblo : impossible d'écrire sur la sortie standard.\n")

    def test_without_a_display_a_french_message_and_status_one(self):
        no_display = self.without_display()
        for env in (no_display, dict(no_display, DISPLAY=":29999"),
                    dict(no_display, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="wayland-none")):
            result = subprocess.run([str(BUILD / "tromblo")], env=env, capture_output=True,
                                    timeout=30)
            self.assertEqual(result.returncode, 1, env.get("DISPLAY"))
            self.assertEqual(result.stdout, b"")
            self.assertTrue(result.stderr.decode().startswith(
                "tromblo : aucun écran n'est accessible, la fenêtre ne peut pas s'ouvrir.\n"),
                result.stderr)
            self.assertNotIn(b"qt.qpa", result.stderr)


if __name__ == "__main__":
    unittest.main()
