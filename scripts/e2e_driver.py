"""Drives the real Tromblo program on a virtual X screen, as a user would.

A Session copies the built program into a folder of its own (so the patient
file beside it is the test's), starts Xvfb and the program, optionally on a
day chosen with libfaketime, types with xdotool, and reads window titles, the
clipboard, the patient file and screenshots.

The program runs under the locale named by TROMBLO_TEST_LOCALE, French by
default as on the users' desktops; the test set runs every file under
fr_FR.UTF-8 and under C.UTF-8.

A session made with accessibility=True gives the program a D-Bus session bus
of its own with the accessibility bus on it, as a screen reader has, so that
the texts of a message box can be read (window_texts, message_box).
"""

import ast
import os
import random
import re
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

from check_locale import require_locale

DEFAULT_LOCALE = "fr_FR.UTF-8"
# How a report of the address, leak or undefined-behaviour sanitizer begins on
# the program's error output (the sanitized suite, ./test.sh --sanitize).
SANITIZER_REPORT = re.compile(rb"ERROR: (?:Address|Leak)Sanitizer|runtime error: ")


class Session:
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
        for item in self.build_dir.iterdir():
            if item.name in ("tromblo", "tromblo-chm-reader", "Tromblo.chm",
                             "libTrombloOnDemand.so") \
                    or item.name.startswith("libTromblo.so"):
                shutil.copy2(item, self.folder / item.name, follow_symlinks=False)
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
        self.xdotool("mousemove", "--window", window, str(x), str(y))
        time.sleep(0.2)
        for _ in range(abs(notches)):
            self.xdotool("click", button)
            time.sleep(0.15)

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
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.xdotool("search", "--onlyvisible", "--name", title_pattern, check=False)
            if found:
                return found.splitlines()[-1]
            if program is not None and program.poll() is not None:
                raise RuntimeError("the program ended (%s): %s" % (
                    self.screen_state(), program.stderr.read().decode()))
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

    # --- texts, as a screen reader reads them --------------------------------
    def _gdbus(self, address, destination, path, method, *args):
        result = subprocess.run(
            ["gdbus", "call", "--address", address, "--dest", destination,
             "--object-path", path, "--method", method, *args],
            env=self.env, capture_output=True, text=True, timeout=30)
        return result.stdout if result.returncode == 0 else None

    def _accessibility_bus(self):
        if self.bus is None:
            raise RuntimeError("the session was made without accessibility=True")
        reply = self._gdbus(self.env["DBUS_SESSION_BUS_ADDRESS"], "org.a11y.Bus",
                            "/org/a11y/bus", "org.a11y.Bus.GetAddress")
        if reply is None:
            raise RuntimeError("no accessibility bus (is at-spi2-core installed?)")
        return ast.literal_eval(reply)[0]

    def _children(self, bus, name, path):
        reply = self._gdbus(bus, name, path, "org.a11y.atspi.Accessible.GetChildren") or ""
        # ([(':1.0', objectpath '/org/a11y/atspi/accessible/12'), (':1.0', '/org/...')],)
        return re.findall(r"\('([^']*)', (?:objectpath )?'([^']*)'\)", reply)

    def _string(self, bus, name, path, method, *args):
        # ('label',) or (<'Tromblo 1.0'>,): a GVariant string reads as a Python one.
        reply = self._gdbus(bus, name, path, method, *args)
        return ast.literal_eval(reply.strip()[1:-2].strip("<>")) if reply else None

    def _name(self, bus, name, path):
        return self._string(bus, name, path, "org.freedesktop.DBus.Properties.Get",
                            "org.a11y.atspi.Accessible", "Name")

    def _window_nodes(self, title):
        """The accessibility bus and each object of the windows titled so, in
        the order of the window.

        Every program on the accessibility bus shows its windows as the children
        of its root; a program that has not joined the bus yet shows none."""
        bus = self._accessibility_bus()
        listed = self._gdbus(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus.ListNames") or ""
        for application in re.findall(r"'(:[0-9.]+)'", listed):
            windows = self._children(bus, application, "/org/a11y/atspi/accessible/root")
            pending = [window for window in windows if self._name(bus, *window) == title]
            while pending:
                node = pending.pop(0)
                yield bus, node
                pending[0:0] = self._children(bus, *node)

    def window_texts(self, title):
        """The texts of the labels of the windows titled so, in the order of the window."""
        texts = []
        for bus, node in self._window_nodes(title):
            if self._string(bus, *node, "org.a11y.atspi.Accessible.GetRoleName") == "label":
                text = self._name(bus, *node)
                if text:
                    texts.append(text)
        return texts

    def accessibles(self, title):
        """Every object of the windows titled so, in the order of the window, as
        (role, name, description) the way a screen reader reads them."""
        found = []
        for bus, node in self._window_nodes(title):
            role = self._string(bus, *node, "org.a11y.atspi.Accessible.GetRoleName")
            description = self._string(bus, *node, "org.freedesktop.DBus.Properties.Get",
                                       "org.a11y.atspi.Accessible", "Description")
            found.append((role, self._name(bus, *node), description))
        return found

    def accessible_items(self, roles):
        """(name, checked) of every object of one of these roles (AT-SPI role
        names, "menu item" say) in the windows that programs show on the
        accessibility bus, as a screen reader finds them."""
        bus = self._accessibility_bus()
        listed = self._gdbus(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus.ListNames") or ""
        items = []
        for application in re.findall(r"'(:[0-9.]+)'", listed):
            pending = self._children(bus, application, "/org/a11y/atspi/accessible/root")
            while pending:
                node = pending.pop(0)
                if self._string(bus, *node, "org.a11y.atspi.Accessible.GetRoleName") in roles:
                    # ([uint32 1234, 0],): the state set's first word; 1 << 4 is "checked".
                    states = self._gdbus(bus, *node, "org.a11y.atspi.Accessible.GetState") or ""
                    first = re.search(r"\[(?:uint32 )?(\d+)", states)
                    items.append((self._name(bus, *node),
                                  bool(first and int(first.group(1)) & (1 << 4))))
                pending[0:0] = self._children(bus, *node)
        return items

    def message_box(self, window):
        """The title and the text of a message box."""
        title = self.title(window)
        texts = self.wait_for(lambda: self.window_texts(title), what="the texts of " + title)
        return title, "\n".join(texts)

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


def faketime_library():
    """The library that makes a program see another day (Debian's faketime)."""
    found = sorted(Path("/usr/lib").glob("*/faketime/libfaketime.so.1"))
    if not found:
        raise RuntimeError("libfaketime is missing: scripts/install-deps.sh installs it")
    return str(found[0])


def remove_stale_faketime_files():
    """libfaketime keeps a semaphore and a shared memory per process id, which a
    killed program leaves behind: a later program that gets the same id (or the
    same id as another user) cannot start. Those of ended processes go."""
    for path in Path("/dev/shm").glob("*faketime_s[eh][m]_*"):
        pid = path.name.rsplit("_", 1)[-1]
        if pid.isdigit() and not Path("/proc", pid).exists():
            try:
                path.unlink()
            except OSError:
                pass  # another user's, or removed meanwhile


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
