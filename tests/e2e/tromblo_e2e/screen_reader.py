"""The program's windows as a screen reader reads them, on the session's own
accessibility bus: the texts of a box, the names of the fields, and where each
part of a window stands on the screen, as the program itself lays it out."""

import ast
import re
import subprocess

from .waiting import wait_until

# AT-SPI's coordinate type for extents on the whole screen.
SCREEN_COORDINATES = "0"
# AT-SPI's states, as bits of the first word of a state set.
STATE_CHECKED = 1 << 4
STATE_FOCUSED = 1 << 12
STATE_SHOWING = 1 << 25


class ScreenReader:
    """Mixed into the Session: needs its env, bus, title() and wait_for()."""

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
                    items.append((self._name(bus, *node),
                                  bool(self._states(bus, *node) & STATE_CHECKED)))
                pending[0:0] = self._children(bus, *node)
        return items

    def message_box(self, window):
        """The title and the text of a message box."""
        title = self.title(window)
        texts = self.wait_for(lambda: self.window_texts(title), what="the texts of " + title)
        return title, "\n".join(texts)

    def _states(self, bus, name, path):
        # ([uint32 1234, 0],): the state set's first word.
        states = self._gdbus(bus, name, path, "org.a11y.atspi.Accessible.GetState") or ""
        first = re.search(r"\[(?:uint32 )?(\d+)", states)
        return int(first.group(1)) if first else 0

    def _part(self, title, name, role):
        """The bus and object of the first part of the windows titled so of that
        name and role (either may be None), or None."""
        for bus, node in self._window_nodes(title):
            if name is not None and self._name(bus, *node) != name:
                continue
            if role is not None and self._string(
                    bus, *node, "org.a11y.atspi.Accessible.GetRoleName") != role:
                continue
            return bus, node
        return None

    def wait_answer(self, window):
        """Waits until the program answers a screen reader's question about the
        window. It answers from its event loop: whatever it was doing when asked
        (the rest of a command once a box has closed, say) is done by then."""
        title = self.title(window)
        self.wait_for(lambda: self._part(title, title, "frame") is not None,
                      what="an answer about " + title)

    def has_focus(self, window, name=None, role=None):
        """Whether the part of the window of that name and role has the keyboard."""
        part = self._part(self.title(window), name, role)
        return part is not None and bool(self._states(part[0], *part[1]) & STATE_FOCUSED)

    def extents(self, window, name=None, role=None, timeout=10):
        """Where the first part of the window of that name and AT-SPI role (either
        may be left out) stands, on the screen: (x, y, width, height), once the
        program shows it. The program gives it in its own pixels: the screen's
        at a device pixel ratio of 1, a half of them at a ratio of 2."""
        title = self.title(window)

        def shown():
            part = self._part(title, name, role)
            if part is None:
                return None
            bus, node = part
            if not self._states(bus, *node) & STATE_SHOWING:
                return None
            reply = self._gdbus(bus, *node, "org.a11y.atspi.Component.GetExtents",
                                SCREEN_COORDINATES)
            # ((x, y, width, height),)
            found = ast.literal_eval(reply)[0] if reply else None
            return found if found and found[2] > 0 and found[3] > 0 else None

        return wait_until(shown, timeout, "no %s named %r shown in %s" % (role, name, title))

    def region(self, window, name=None, role=None):
        """The part of the window as a screen crop geometry ("WxH+X+Y")."""
        x, y, width, height = self.extents(window, name, role)
        return "%dx%d+%d+%d" % (width, height, x, y)

    def point_in(self, window, name=None, role=None, at=None):
        """A point of a part, relative to the window as click() and wheel()
        take it (at a device pixel ratio of 1): the part's middle, or
        at=(dx, dy) from its top left corner (negative from its right or
        bottom edge)."""
        x, y, width, height = self.extents(window, name, role)
        left, top, _, _ = self.geometry(window)
        dx, dy = at if at is not None else (width // 2, height // 2)
        return (x - left + (dx if dx >= 0 else width + dx),
                y - top + (dy if dy >= 0 else height + dy))
