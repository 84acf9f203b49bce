"""A session: the real program, copied into a folder of its own (so the patient
file beside it is the test's), on a virtual X screen of its own, optionally on
a day chosen with libfaketime, driven with xdotool.

The program runs under the locale named by TROMBLO_TEST_LOCALE, French by
default as on the users' desktops; the test set runs every file under
fr_FR.UTF-8 and under C.UTF-8.

A session made with accessibility=True gives the program a D-Bus session bus
of its own with the accessibility bus on it, as a screen reader has, so that
the texts of a message box and the places of the window's parts can be read
(screen_reader.py).
"""

import os
import random
import re
import shutil
import signal
import subprocess
import tempfile
from pathlib import Path

from .faketime import faketime_library, remove_stale_faketime_files
from .locales import require_locale
from .program_copy import copy_program
from .screen_reader import ScreenReader
from .waiting import wait_until

DEFAULT_LOCALE = "fr_FR.UTF-8"
# How a report of the address, leak or undefined-behaviour sanitizer begins on
# the program's error output (the sanitized suite, ./test.sh --sanitize).
SANITIZER_REPORT = re.compile(rb"ERROR: (?:Address|Leak)Sanitizer|runtime error: ")


class Session(ScreenReader):
    """folder, when given, is an existing folder that the caller keeps and
    removes; otherwise the session makes one and removes it on close."""

    def __init__(self, build_dir, patient_file=None, day=None, folder=None,
                 accessibility=False):
        self.locale = os.environ.get("TROMBLO_TEST_LOCALE", DEFAULT_LOCALE)
        # A missing locale would leave the program in "C" and the test passing
        # without testing what it is meant to.
        require_locale(self.locale)
        self.build_dir = Path(build_dir)
        self.own_folder = folder is None
        self.folder = Path(tempfile.mkdtemp(prefix="tromblo-e2e-")) if folder is None \
            else Path(folder)
        self.day = day
        self.clock_file = None
        self.program = None
        self.programs = []
        self.bus = None
        copy_program(self.build_dir, self.folder)
        if patient_file is not None:
            (self.folder / "tromblo.ini").write_bytes(patient_file)
        self._start_x()
        if accessibility:
            self._start_bus()

    # --- the screen -------------------------------------------------------
    def _start_x(self):
        # -noreset: the server resets when its last client leaves, and a program
        # that connects during the reset is turned away ("could not connect to
        # display"), as happens when a test starts a program right after the
        # previous one ended. A number drawn at random rather than the lowest
        # free one keeps a screen shutting down from meeting the next one.
        for _ in range(50):
            number = str(random.randrange(100, 30000))
            read_end, write_end = os.pipe()
            self.xvfb = subprocess.Popen(
                ["Xvfb", ":" + number, "-displayfd", str(write_end), "-screen", "0",
                 "1024x768x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stderr=subprocess.DEVNULL)
            os.close(write_end)
            with os.fdopen(read_end) as pipe:
                ready = pipe.readline().strip() == number
            if ready:
                break
            self.xvfb.wait()  # that number was taken
        else:
            raise RuntimeError("no free display for Xvfb")
        self.display = ":" + number
        # The user's settings (the window's place) are the session's own.
        self.config = Path(tempfile.mkdtemp(prefix="tromblo-e2e-config-"))
        self.env = dict(os.environ, DISPLAY=self.display, LANG=self.locale,
                        LC_ALL=self.locale, XDG_CONFIG_HOME=str(self.config))
        self.env.pop("QT_QPA_PLATFORM", None)

    def screen_state(self):
        """Whether the virtual screen still runs, for a program that could not reach it."""
        code = self.xvfb.poll()
        socket = Path("/tmp/.X11-unix/X" + self.display[1:])
        return "Xvfb %s on %s, socket %s" % (
            "running" if code is None else "ended with %s" % code, self.display,
            "present" if socket.exists() else "missing")

    def _start_bus(self):
        # The bus, its accessibility bus and their sockets are the session's own,
        # so that sessions running side by side do not meet.
        self.runtime = Path(tempfile.mkdtemp(prefix="tromblo-e2e-runtime-"))
        self.bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            env=dict(os.environ, XDG_RUNTIME_DIR=str(self.runtime)))
        address = self.bus.stdout.readline().strip()
        self.env.update(DBUS_SESSION_BUS_ADDRESS=address, XDG_RUNTIME_DIR=str(self.runtime),
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

    def set_clock(self, moment):
        """Stops the program's clock at a moment ("2004-12-11 23:59:58"), and moves
        it there again while the program runs; set before start() to take effect."""
        if self.clock_file is None:
            self.clock_file = self.folder / "faketime.rc"
        self.clock_file.write_text(moment + "\n")

    def keyboard_layout(self, layout):
        """Gives the screen's keyboard the layout of a country ("fr", say)."""
        subprocess.run(["setxkbmap", "-display", self.display, layout], check=True, timeout=30)

    def wheel(self, window, x, y, notches):
        """Turns the mouse wheel over a point of the window: notches down, or up if negative."""
        button = "5" if notches > 0 else "4"
        self.xdotool("mousemove", "--sync", "--window", window, str(x), str(y))
        self.xdotool("click", "--repeat", str(abs(notches)), button)

    # --- the program ------------------------------------------------------
    def start(self):
        self.program = self.launch()
        return self

    def launch(self, program=None, prefix=(), env=None):
        """Starts one more copy of the program: the session's own copy, or the
        program given (an installed one, say), behind a prefix command (one that
        changes the user, say) and with more environment."""
        command = list(prefix) + [str(program or self.folder / "tromblo")]
        env = dict(self.env, **(env or {}))
        if self.day:
            remove_stale_faketime_files()
            env["LD_PRELOAD"] = faketime_library()
            env["FAKETIME"] = "@" + self.day + " 10:00:00"
            # Timers run on the monotonic clock, which stays true.
            env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
        elif self.clock_file:
            remove_stale_faketime_files()
            env["LD_PRELOAD"] = faketime_library()
            env["FAKETIME_TIMESTAMP_FILE"] = str(self.clock_file)
            env["FAKETIME_NO_CACHE"] = "1"
            env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
        # A group of its own, so that a signal reaches the program and whatever
        # command it runs behind.
        program = subprocess.Popen(command, env=env, cwd=self.folder, start_new_session=True,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.programs.append(program)
        return program

    def kill(self, program=None, sig=signal.SIGKILL):
        """Sends a signal to a program (the session's own by default) and waits for its end."""
        program = program or self.program
        os.killpg(program.pid, sig)
        return program.wait(timeout=10)

    def wait_exit(self, timeout=10):
        return self.program.wait(timeout=timeout)

    def running(self):
        return self.program is not None and self.program.poll() is None

    def close(self):
        """Ends the programs, the screen and the session's own folder; twice does no harm.

        Fails when a program reported a fault through a sanitizer, even one that
        did not change what the test saw."""
        if self.xvfb.poll() is not None:
            return
        reports = []
        for program in self.programs:
            if program.poll() is None:
                try:
                    self.kill(program, signal.SIGTERM)
                except subprocess.TimeoutExpired:
                    self.kill(program, signal.SIGKILL)
            output = program.stderr.read()
            program.stderr.close()
            if SANITIZER_REPORT.search(output):
                reports.append(output.decode(errors="replace"))
        self.xvfb.terminate()
        self.xvfb.wait()
        shutil.rmtree(self.config, ignore_errors=True)
        if self.bus is not None:
            self.bus.terminate()
            self.bus.wait()
            self.bus.stdout.close()
            shutil.rmtree(self.runtime, ignore_errors=True)
        if self.own_folder:
            shutil.rmtree(self.folder, ignore_errors=True)
        if reports:
            raise AssertionError("the program reported a fault:\n" + "\n".join(reports))

    # --- windows and keys -------------------------------------------------
    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True,
                                text=True, timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError("xdotool %s failed: %s" % (args, result.stderr))
        return result.stdout.strip()

    def wait_window(self, title_pattern, timeout=20, program=None):
        """The id of the visible window whose title matches the pattern.

        Fails early when the program that should show it (the session's own
        by default) has ended."""
        program = program or self.program

        def shown():
            found = self.xdotool("search", "--onlyvisible", "--name", title_pattern, check=False)
            if found:
                return found.splitlines()[-1]
            if program is not None and program.poll() is not None:
                raise RuntimeError("the program ended (%s): %s" % (
                    self.screen_state(), program.stderr.read().decode()))
            return None

        return wait_until(shown, timeout, "no window titled like " + title_pattern)

    def wait_no_window(self, title_pattern, timeout=10):
        wait_until(lambda: not self.xdotool("search", "--onlyvisible", "--name", title_pattern,
                                            check=False),
                   timeout, "the window titled like %s stays" % title_pattern)

    def title(self, window):
        return self.xdotool("getwindowname", window)

    def geometry(self, window):
        """The window's x, y, width and height on the screen."""
        shell = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=") for line in shell.splitlines())
        return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def window_at(self, window, x, y):
        """The id of the top window the screen shows at a point of the window
        (the window itself, or a list or a menu open over it); the pointer goes there."""
        shell = self.xdotool("mousemove", "--sync", "--window", window, str(x), str(y),
                             "getmouselocation", "--shell")
        return dict(line.split("=") for line in shell.splitlines())["WINDOW"]

    def activate(self, window):
        """Gives the window the keyboard; what is typed next goes to it."""
        self.xdotool("windowfocus", "--sync", window, check=False)
        wait_until(lambda: self.xdotool("getwindowfocus", check=False) == window,
                   what="the keyboard given to window %s" % window)

    def type(self, text):
        self.xdotool("type", "--delay", "30", text)

    def key(self, *keys):
        for key in keys:
            self.xdotool("key", "--delay", "50", key)

    def click(self, window, x, y):
        """Clicks at a point of the window, relative to its top left corner."""
        self.xdotool("mousemove", "--sync", "--window", window, str(x), str(y), "click", "1")

    # --- what the user sees and keeps -----------------------------------------
    def patient_file(self):
        path = self.folder / "tromblo.ini"
        return path.read_bytes() if path.exists() else None

    def clipboard(self, target=None):
        command = ["xclip", "-o", "-selection", "clipboard"]
        if target:
            command += ["-t", target]
        return subprocess.run(command, env=self.env, capture_output=True, timeout=10).stdout

    # --- what the screen shows ---------------------------------------------
    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", str(path)], env=self.env, check=True,
                       timeout=30)
        return path

    def wait_for(self, condition, timeout=10, what="condition"):
        return wait_until(condition, timeout, what)
