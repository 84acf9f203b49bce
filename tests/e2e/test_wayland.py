"""The program on a Wayland session: weston, nested in the virtual X screen,
runs it through Qt's Wayland plugin; keys reach it through weston's window."""

import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from e2e_case import E2ECase, patient_file
from tromblo_e2e import color_counts

WESTON = shutil.which("weston")
WAYLAND_PLUGIN = list(Path("/usr/lib").glob("*/qt6/plugins/platforms/libqwayland-generic.so"))


@unittest.skipUnless(WESTON and WAYLAND_PLUGIN,
                     "weston or qt6-wayland missing: run scripts/install-deps.sh")
class OnWayland(E2ECase):
    def start_weston(self, s):
        runtime = Path(tempfile.mkdtemp(prefix="tromblo-wayland-"))
        self.addCleanup(shutil.rmtree, runtime, ignore_errors=True)
        runtime.chmod(0o700)
        socket = "tromblo-wayland"
        # The kiosk shell: no panel, no launcher, the focus on the program's window.
        weston = subprocess.Popen(
            [WESTON, "--backend=x11-backend.so", "--use-pixman", "--socket=" + socket,
             "--shell=kiosk-shell.so", "--width=800", "--height=600", "--idle-time=0"],
            env=dict(s.env, XDG_RUNTIME_DIR=str(runtime)), stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE)

        def stop():
            weston.terminate()
            weston.wait(timeout=10)
            weston.stderr.close()
        self.addCleanup(stop)
        s.wait_for(lambda: (runtime / socket).exists() or weston.poll() is not None,
                   what="weston's socket")
        self.assertIsNone(weston.poll(), weston.stderr.read() if weston.poll() else "")
        compositor = s.wait_for(lambda: s.xdotool("search", "--class", "Weston", check=False),
                                what="weston's window")
        s.xdotool("windowfocus", compositor.splitlines()[0], check=False)
        return {"XDG_RUNTIME_DIR": str(runtime), "WAYLAND_DISPLAY": socket,
                "QT_QPA_PLATFORM": "wayland"}

    def red_pixels(self, s, shots):
        return color_counts(s.screenshot(shots / "screen.png")).get((255, 0, 0), 0)

    def test_the_name_prompt_an_advice_and_quit_on_wayland(self):
        s = self.session(start=False)
        wayland = self.start_weston(s)
        program = s.launch(env=wayland)
        shots = Path(tempfile.mkdtemp(prefix="tromblo-shots-"))
        self.addCleanup(shutil.rmtree, shots, ignore_errors=True)
        # The prompt comes before the window, and has the keyboard focus.
        s.wait_for(lambda: len(color_counts(s.screenshot(shots / "screen.png"))) > 8
                   or program.poll() is not None, timeout=20, what="the prompt on weston")
        self.assertIsNone(program.poll(), program.stderr.read() if program.poll() else "")
        s.type("Paul Martin")
        s.key("Return")
        # The window shows its chart (the red upper norm).
        s.wait_for(lambda: self.red_pixels(s, shots) > 50 or program.poll() is not None,
                   timeout=20, what="the window on weston")
        self.assertIsNone(program.poll(), program.stderr.read() if program.poll() else "")
        s.type("2,5")
        s.key("Return")
        s.key("alt+f")
        s.key("q")
        self.assertEqual(program.wait(timeout=10), 0, program.stderr.read().decode())
        stored = s.patient_file()
        self.assertIn(b"[INR5]\r\nDate=", stored)
        self.assertIn(b"INR=2,5\r\nPosologie=idem\r\n", stored)
        self.assertTrue(stored.endswith(b"[Enregistrement]\r\nNom=Paul Martin\r\n"), stored)
        # Wayland tells a program nothing of its window's place: none is stored.
        self.assertFalse((s.config / "Tromblo" / "fenetre.ini").exists())

    def test_the_window_names_its_menu_entry_on_wayland(self):
        s = self.session(patient_file(["2", "2", "2", "2", "2"]), start=False)
        env = dict(s.env, **self.start_weston(s), WAYLAND_DEBUG="client")
        log = s.folder / "wayland.log"
        # The protocol log is long: it goes to a file, not to a pipe that would fill.
        with open(log, "wb") as output:
            program = subprocess.Popen([str(s.folder / "tromblo")], env=env, cwd=s.folder,
                                       stdout=subprocess.DEVNULL, stderr=output)
        try:
            s.wait_for(lambda: b".set_app_id(" in log.read_bytes() or program.poll() is not None,
                       timeout=20, what="the window's application id")
        finally:
            program.terminate()
            program.wait(timeout=10)
        self.assertIn(b'.set_app_id("fr.tromblo.Tromblo")', log.read_bytes())


if __name__ == "__main__":
    unittest.main()
