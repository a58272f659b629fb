"""Drives the program as a screen-reader user does: keys from the keyboard (XTest through
xdotool), everything read back through the desktop's accessibility interface (AT-SPI)."""
import subprocess
import time

import pyatspi

TIMEOUT = 30.0


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe() until it returns something true; fails naming `what` after the timeout."""
    end = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < end:
        try:
            value = probe()
            if value:
                return value
        except Failure:
            raise
        except Exception as e:  # an object that went away while it was read
            last_error = e
        time.sleep(0.1)
    raise Failure(f"timed out waiting for {what}" + (f" ({last_error})" if last_error else ""))


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(acc, only_showing=True):
    """Every object under acc (acc included), depth first; a table's cells are read through
    the table itself."""
    if acc is None or (only_showing and not showing(acc)):
        return
    yield acc
    if acc.getRole() == pyatspi.ROLE_TABLE:
        return
    for i in range(acc.childCount):
        yield from walk(acc.getChildAtIndex(i), only_showing)


def text_of(acc):
    """What a reader reads as the object's content: its text, else its name."""
    try:
        t = acc.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return acc.name


class Program:
    def __init__(self, app_name_prefix, process=None):
        self.prefix = app_name_prefix
        self.process = process
        self.app = wait_for("the program on the accessibility bus", self._find_app, 60)

    def _find_app(self):
        if self.process is not None and self.process.poll() is not None:
            raise Failure(f"the program ended with {self.process.returncode}")
        desk = pyatspi.Registry.getDesktop(0)
        for i in range(desk.childCount):
            a = desk.getChildAtIndex(i)
            if a is not None and a.name.startswith(self.prefix) and a.childCount:
                return a
        return None

    def window(self, name, timeout=TIMEOUT, holding=None):
        """The showing top-level window of that name (holding an object of that name)."""
        def find():
            for i in range(self.app.childCount):
                w = self.app.getChildAtIndex(i)
                if w is not None and w.name == name and showing(w):
                    if holding is None or any(a.name == holding for a in walk(w)):
                        return w
            return None
        return wait_for(f"window {name!r}", find, timeout)

    def window_gone(self, name, timeout=TIMEOUT):
        def gone():
            for i in range(self.app.childCount):
                w = self.app.getChildAtIndex(i)
                if w is not None and w.name == name and showing(w):
                    return False
            return True
        wait_for(f"window {name!r} to close", gone, timeout)

    def focus_tracker(self):
        """Focus events, as a reader hears them, collected from the first call on."""
        if not hasattr(self, "_focus"):
            self._focus = Events("object:state-changed:focused", keep=lambda event: event.detail1 == 1)
        return self._focus

    def windows(self):
        return [w.name for w in (self.app.getChildAtIndex(i) for i in range(self.app.childCount)) if w is not None and showing(w)]

    def focused(self, within=None):
        """The focused object of the active window (or of `within`)."""
        if within is None:
            within = next((w for w in (self.app.getChildAtIndex(i) for i in range(self.app.childCount))
                           if w is not None and active(w)), None)
            if within is None:
                return None
        for acc in walk(within):
            try:
                if acc.getState().contains(pyatspi.STATE_FOCUSED) and acc.getRole() != pyatspi.ROLE_FILLER:
                    return acc
            except Exception:
                pass
        return None

    def find(self, root, role=None, name=None, pred=None, timeout=TIMEOUT):
        """A showing object under root with that role and name (or matching pred)."""
        def probe():
            for acc in walk(root):
                if role is not None and acc.getRole() != role:
                    continue
                if name is not None and acc.name != name:
                    continue
                if pred is not None and not pred(acc):
                    continue
                return acc
            return None
        return wait_for(f"{name or pred} in {root.name!r}", probe, timeout)

    def find_all(self, root, role=None, pred=None):
        return [a for a in walk(root) if (role is None or a.getRole() == role) and (pred is None or pred(a))]


def key(*names):
    """Keys pressed on the keyboard, to whichever window has the focus."""
    for n in names:
        subprocess.run(["xdotool", "key", "--delay", "40", n], check=True)


def active(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_ACTIVE)
    except Exception:
        return False


def focus_window(window):
    """What a window manager does when a window opens: the keyboard goes to it. `window` is
    the AT-SPI window; windows of the same title are tried in turn until it is the active one."""
    if active(window):
        return
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{window.name}$"],
                         capture_output=True, text=True, timeout=TIMEOUT).stdout.split()
    for wid in ids:
        subprocess.run(["xdotool", "windowfocus", "--sync", wid], timeout=TIMEOUT)
        try:
            wait_for("activation", lambda: active(window), 2)
            return
        except Failure:
            pass
    raise Failure(f"window {window.name!r} could not be given the keyboard")


def tab_to(program, predicate, what, limit=80):
    """Presses Tab until the object that takes the focus matches, as a reader announces each
    focused object; fails after `limit` presses."""
    f = program.focused()
    if f is not None and predicate(f):
        return f
    tracker = program.focus_tracker()
    for _ in range(limit):
        before = len(tracker.seen)
        key("Tab")
        try:
            tracker.wait("the focus to move", lambda e: True, 5, since=before)
        except Failure:
            continue
        for source in [e[5] for e in tracker.seen[before:]]:
            try:
                if predicate(source):
                    return source
            except Exception:
                pass
    raise Failure(f"Tab never reached {what}")


class Events:
    """Collects the accessibility events a screen reader listens to."""

    def __init__(self, *kinds, keep=None):
        self.seen = []
        self.keep = keep
        self.kinds = kinds or ("object:property-change:accessible-name", "object:property-change:accessible-description",
                               "object:property-change:accessible-value", "object:state-changed", "object:text-changed",
                               "object:announcement", "window:activate")
        for k in self.kinds:
            pyatspi.Registry.registerEventListener(self._on, k)

    def _on(self, event):
        if self.keep is not None and not self.keep(event):
            return
        try:
            name = event.source.name if event.source is not None else ""
            role = event.source.getRole() if event.source is not None else None
            desc = event.source.description if event.source is not None else ""
        except Exception:
            name, role, desc = "", None, ""
        self.seen.append((event.type, name, role, desc, event.detail1, event.source))

    def pump(self, seconds=0.2):
        """Lets the event queue deliver."""
        from gi.repository import GLib
        ctx = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while ctx.pending():
                ctx.iteration(False)
            time.sleep(0.02)

    def wait(self, what, pred, timeout=TIMEOUT, since=0):
        def probe():
            self.pump(0.05)
            return any(pred(e) for e in self.seen[since:])
        wait_for(what, probe, timeout)

    def clear(self):
        self.pump(0.1)
        self.seen.clear()
