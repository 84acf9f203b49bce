"""Drives the real Tromblo program on a virtual X screen, as a user would.

A Session copies the built program into a folder of its own (so the patient
file beside it is the test's), starts Xvfb and the program, optionally on a
day chosen with faketime, types with xdotool, and reads window titles, the
clipboard, the patient file and screenshots.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path


class Session:
    def __init__(self, build_dir, patient_file=None, day=None):
        self.build_dir = Path(build_dir)
        self.folder = Path(tempfile.mkdtemp(prefix="tromblo-e2e-"))
        self.day = day
        self.program = None
        for item in self.build_dir.iterdir():
            if item.name == "tromblo" or item.name.startswith("libTromblo.so") \
                    or item.name == "Tromblo.chm":
                shutil.copy2(item, self.folder / item.name, follow_symlinks=False)
        if patient_file is not None:
            (self.folder / "tromblo.ini").write_bytes(patient_file)
        self._start_x()

    # --- the screen -------------------------------------------------------
    def _start_x(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display, LANG="C", LC_ALL="C")
        self.env.pop("QT_QPA_PLATFORM", None)

    # --- the program ------------------------------------------------------
    def start(self):
        command = [str(self.folder / "tromblo")]
        env = dict(self.env)
        if self.day:
            command = ["faketime", "-f", "@" + self.day + " 10:00:00"] + command
            # Timers run on the monotonic clock, which stays true.
            env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
        self.program = subprocess.Popen(command, env=env, cwd=self.folder,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        return self

    def wait_exit(self, timeout=10):
        return self.program.wait(timeout=timeout)

    def running(self):
        return self.program is not None and self.program.poll() is None

    def close(self):
        if self.running():
            self.program.send_signal(signal.SIGTERM)
            try:
                self.program.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()
        if self.program is not None:
            self.program.stderr.close()
        self.xvfb.terminate()
        self.xvfb.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    # --- windows and keys -------------------------------------------------
    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True,
                                text=True, timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError("xdotool %s failed: %s" % (args, result.stderr))
        return result.stdout.strip()

    def wait_window(self, title_pattern, timeout=20):
        """The id of the visible window whose title matches the pattern."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.xdotool("search", "--onlyvisible", "--name", title_pattern, check=False)
            if found:
                return found.splitlines()[-1]
            if self.program is not None and self.program.poll() is not None:
                raise RuntimeError("the program ended: " + self.program.stderr.read().decode())
            time.sleep(0.1)
        raise TimeoutError("no window titled like " + title_pattern)

    def wait_no_window(self, title_pattern, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if not self.xdotool("search", "--onlyvisible", "--name", title_pattern, check=False):
                return
            time.sleep(0.1)
        raise TimeoutError("the window titled like %s stays" % title_pattern)

    def title(self, window):
        return self.xdotool("getwindowname", window)

    def geometry(self, window):
        """The window's x, y, width and height on the screen."""
        shell = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=") for line in shell.splitlines())
        return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def menu_height(self, window):
        """The menu bar's height: the window's client area below it is 440 pixels high."""
        return self.geometry(window)[3] - 440

    def client_region(self, window, x, y, width, height):
        """A rectangle of the window's client area as a screen crop geometry."""
        left, top, _, _ = self.geometry(window)
        return "%dx%d+%d+%d" % (width, height, left + x, top + self.menu_height(window) + y)

    def activate(self, window):
        self.xdotool("windowfocus", "--sync", window, check=False)
        time.sleep(0.2)

    def type(self, text):
        self.xdotool("type", "--delay", "30", text)
        time.sleep(0.2)

    def key(self, *keys):
        for key in keys:
            self.xdotool("key", "--delay", "50", key)
            time.sleep(0.15)

    def click(self, window, x, y):
        self.xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")
        time.sleep(0.2)

    # --- what the user sees and keeps -----------------------------------------
    def patient_file(self):
        path = self.folder / "tromblo.ini"
        return path.read_bytes() if path.exists() else None

    def clipboard(self, target=None):
        command = ["xclip", "-o", "-selection", "clipboard"]
        if target:
            command += ["-t", target]
        return subprocess.run(command, env=self.env, capture_output=True, timeout=10).stdout

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", str(path)], env=self.env, check=True,
                       timeout=30)
        return path

    def wait_for(self, condition, timeout=10, what="condition"):
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.1)
        raise TimeoutError(what)


def color_counts(png_path, geometry=None):
    """How many pixels of each colour a PNG holds, as {(r, g, b): count}."""
    command = ["convert", str(png_path)]
    if geometry:
        command += ["-crop", geometry, "+repage"]
    command += ["-depth", "8", "-format", "%c", "histogram:info:-"]
    output = subprocess.run(command, capture_output=True, text=True, check=True).stdout
    counts = {}
    for line in output.splitlines():
        # "   1234: (  0,  0,255) #0000FF blue"
        count, _, rest = line.partition(":")
        values = rest[rest.index("(") + 1:rest.index(")")].split(",")
        rgb = tuple(int(float(v)) for v in values[:3])
        counts[rgb] = counts.get(rgb, 0) + int(count)
    return counts


def image_size(png_path):
    output = subprocess.run(["identify", "-format", "%w %h", str(png_path)],
                            capture_output=True, text=True, check=True).stdout
    width, height = output.split()
    return int(width), int(height)
