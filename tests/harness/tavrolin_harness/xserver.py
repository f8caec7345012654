"""The virtual X server: one Xvfb per test class, with helpers to find,
inspect, click, type into, close and picture windows."""

import contextlib
import dataclasses
import os
import re
import select
import signal
import subprocess
import tempfile
import time

from Xlib import X, Xatom, Xutil, display as xdisplay, error as xerror
from Xlib.protocol import event as xevent

from . import window_manager
from .waits import scaled, wait_until


def _set_parent_death_signal():
    # Runs in the child before exec: dies with the test process, so that an
    # aborted test run leaves no X server behind.
    import ctypes

    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


@dataclasses.dataclass
class WindowProps:
    """What a window manager would read from a client window."""

    title: str
    pid: int | None
    viewable: bool
    iconic: bool  # WM_HINTS asks for the initial state IconicState
    wm_hints_input: bool | None  # WM_HINTS input field: the window takes the focus
    net_wm_state: list  # atom names in _NET_WM_STATE
    window_type: list  # atom names in _NET_WM_WINDOW_TYPE
    motif_hints: tuple | None  # _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status
    transient_for: int | None
    min_size: tuple | None  # WM_NORMAL_HINTS
    max_size: tuple | None
    wm_class: tuple | None
    icon_sizes: list  # (width, height) of each image in _NET_WM_ICON
    protocols: list  # atom names in WM_PROTOCOLS

    @property
    def skip_taskbar(self):
        return "_NET_WM_STATE_SKIP_TASKBAR" in self.net_wm_state


class XServer:
    """One Xvfb on a display number of its own (-displayfd), with helpers to
    find, inspect, click, type into and close windows. No window manager
    runs unless a test case asks for one (window_manager.py)."""

    def __init__(self, screen="1024x768x24"):
        self.screen = screen
        self.display_name = None
        self._process = None
        self._dpy = None
        self._log = None

    # -- life ---------------------------------------------------------------

    def start(self, timeout=15):
        read_end, write_end = os.pipe()
        self._log = tempfile.TemporaryFile()
        try:
            self._process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten", "tcp"],
                pass_fds=(write_end,),
                stdin=subprocess.DEVNULL,
                stdout=self._log,
                stderr=self._log,
                preexec_fn=_set_parent_death_signal,
            )
        finally:
            os.close(write_end)
        try:
            number = b""
            deadline = time.monotonic() + scaled(timeout)
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    raise RuntimeError("Xvfb did not report its display: " + self._log_text())
                chunk = os.read(read_end, 32)
                if not chunk:
                    raise RuntimeError("Xvfb ended: " + self._log_text())
                number += chunk
        finally:
            os.close(read_end)
        self.display_name = ":" + number.decode().strip()
        self._dpy = xdisplay.Display(self.display_name)
        self._dpy.set_error_handler(lambda *args: None)  # windows may go at any time
        return self

    def stop(self):
        if self._dpy is not None:
            with contextlib.suppress(Exception):
                self._dpy.close()
            self._dpy = None
        if self._process is not None:
            self._process.terminate()
            try:
                self._process.wait(10)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
            self._process = None
        if self._log is not None:
            self._log.close()
            self._log = None

    def _log_text(self):
        self._log.seek(0)
        return self._log.read().decode(errors="replace")[-2000:]

    @property
    def root(self):
        return self._dpy.screen().root

    def env(self):
        return {"DISPLAY": self.display_name}

    def _window(self, win):
        return self._dpy.create_resource_object("window", int(win))

    def _atom(self, name):
        return self._dpy.intern_atom(name)

    def _atom_name(self, atom):
        try:
            return self._dpy.get_atom_name(atom)
        except xerror.XError:
            return str(atom)

    def _property(self, win, name, type_=X.AnyPropertyType):
        try:
            prop = self._window(win).get_full_property(self._atom(name), type_)
        except xerror.XError:
            return None
        return None if prop is None else prop.value

    # -- finding windows ------------------------------------------------------

    def window_title(self, win):
        value = self._property(win, "_NET_WM_NAME", self._atom("UTF8_STRING"))
        if value is None:
            value = self._property(win, "WM_NAME")
        if value is None:
            return None
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)

    def window_pid(self, win):
        value = self._property(win, "_NET_WM_PID", Xatom.CARDINAL)
        return int(value[0]) if value is not None and len(value) else None

    def is_viewable(self, win):
        try:
            return self._window(win).get_attributes().map_state == X.IsViewable
        except xerror.XError:
            return False

    def find_windows(self, title=None, pid=None, viewable=False):
        """Ids of the top-level windows with that title (exact, or a compiled
        regular expression that must match it fully) and that _NET_WM_PID;
        only mapped, viewable ones when `viewable`."""
        self._dpy.sync()
        children = window_manager.client_windows(self._dpy, self.root)
        found = []
        for child in children:
            win = child.id
            if pid is not None and self.window_pid(win) != pid:
                continue
            if title is not None:
                actual = self.window_title(win)
                if actual is None:
                    continue
                if isinstance(title, re.Pattern) and not title.fullmatch(actual):
                    continue
                if isinstance(title, str) and actual != title:
                    continue
            if viewable and not self.is_viewable(win):
                continue
            found.append(win)
        return found

    def wait_for_window(self, title=None, timeout=10, pid=None, viewable=True):
        """Waits for a window as find_windows would find it; gives its id."""
        found = wait_until(
            lambda: self.find_windows(title=title, pid=pid, viewable=viewable),
            timeout,
            f"a window titled {title!r}" + (f" of pid {pid}" if pid else ""),
        )
        return found[0]

    def wait_for_no_window(self, title=None, timeout=10, pid=None):
        """Waits until no viewable window with that title (and pid) is left."""
        wait_until(
            lambda: not self.find_windows(title=title, pid=pid, viewable=True),
            timeout,
            f"no window titled {title!r}",
        )

    # -- inspecting -----------------------------------------------------------

    def window_geometry(self, win):
        """(x, y, width, height) of the window's client area, x and y on the screen."""
        w = self._window(win)
        geometry = w.get_geometry()
        origin = w.translate_coords(self.root, 0, 0)
        return (-origin.x, -origin.y, geometry.width, geometry.height)

    def window_props(self, win):
        atoms = lambda name: [self._atom_name(a) for a in (self._property(win, name, Xatom.ATOM) or [])]
        hints = None
        with contextlib.suppress(xerror.XError):
            hints = self._window(win).get_wm_hints()
        normal = None
        with contextlib.suppress(xerror.XError):
            normal = self._window(win).get_wm_normal_hints()
        motif = self._property(win, "_MOTIF_WM_HINTS")
        transient = self._property(win, "WM_TRANSIENT_FOR", Xatom.WINDOW)
        wm_class = None
        with contextlib.suppress(xerror.XError):
            wm_class = self._window(win).get_wm_class()
        icon = list(self._property(win, "_NET_WM_ICON", Xatom.CARDINAL) or [])
        sizes = []
        while len(icon) >= 2:
            width, height = int(icon[0]), int(icon[1])
            sizes.append((width, height))
            icon = icon[2 + width * height :]
        min_size = max_size = None
        if normal is not None:
            if normal.flags & Xutil.PMinSize:
                min_size = (normal.min_width, normal.min_height)
            if normal.flags & Xutil.PMaxSize:
                max_size = (normal.max_width, normal.max_height)
        return WindowProps(
            title=self.window_title(win),
            pid=self.window_pid(win),
            viewable=self.is_viewable(win),
            iconic=bool(hints and hints.flags & Xutil.StateHint and hints.initial_state == Xutil.IconicState),
            wm_hints_input=bool(hints.input) if hints and hints.flags & Xutil.InputHint else None,
            net_wm_state=atoms("_NET_WM_STATE"),
            window_type=atoms("_NET_WM_WINDOW_TYPE"),
            motif_hints=tuple(int(v) for v in motif) if motif is not None else None,
            transient_for=int(transient[0]) if transient is not None and len(transient) else None,
            min_size=min_size,
            max_size=max_size,
            wm_class=tuple(wm_class) if wm_class else None,
            icon_sizes=sizes,
            protocols=atoms("WM_PROTOCOLS"),
        )

    def focused_window(self):
        focus = self._dpy.get_input_focus().focus
        return focus if isinstance(focus, int) else focus.id

    # -- acting ---------------------------------------------------------------

    def close_window(self, win):
        """Asks the window to close as a window manager does: a WM_PROTOCOLS
        client message carrying WM_DELETE_WINDOW."""
        message = xevent.ClientMessage(
            window=self._window(win),
            client_type=self._atom("WM_PROTOCOLS"),
            data=(32, [self._atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]),
        )
        self._window(win).send_event(message, event_mask=X.NoEventMask)
        self._dpy.flush()

    def _xdotool(self, *args):
        subprocess.run(
            ["xdotool", *[str(a) for a in args]],
            env=dict(os.environ, DISPLAY=self.display_name),
            check=True,
            timeout=scaled(10),
            stdout=subprocess.DEVNULL,
        )

    def move_pointer(self, x, y):
        """Moves the pointer to screen coordinates, waiting until it is there."""
        pointer = self.root.query_pointer()
        if (pointer.root_x, pointer.root_y) != (x, y):
            # --sync waits for the pointer to move; it would wait forever
            # when it is already there.
            self._xdotool("mousemove", "--sync", x, y)

    def click(self, win, x, y, button=1):
        """A real click (XTEST) at (x, y) in the window's client pixels."""
        left, top, _, _ = self.window_geometry(win)
        self.move_pointer(left + x, top + y)
        self._xdotool("click", button)

    def focus(self, win):
        if self.focused_window() != int(win):
            self._xdotool("windowfocus", "--sync", int(win))

    def key(self, win, *keys):
        """Real key strokes into the window, in xdotool's names ("Return",
        "alt+F4", "Tab")."""
        self.focus(win)
        self._xdotool("key", "--clearmodifiers", "--delay", 30, *keys)

    def type_text(self, win, text):
        self.focus(win)
        self._xdotool("type", "--clearmodifiers", "--delay", 30, text)

    # -- pictures -------------------------------------------------------------

    def capture(self, win=None):
        """A PIL image (RGB) of the screen, or of the window's client area as
        it shows on the screen."""
        from PIL import Image

        if win is None:
            geometry = self.root.get_geometry()
            x, y, width, height = 0, 0, geometry.width, geometry.height
        else:
            x, y, width, height = self.window_geometry(win)
        image = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (width, height), image.data, "raw", "BGRX")

    def wait_for_image(self, win, predicate, timeout=10, what="the window's picture"):
        """Captures the window until predicate(image) holds (a window is
        mapped before it is painted); gives that image."""
        return wait_until(lambda: (lambda image: image if predicate(image) else None)(self.capture(win)), timeout, what)

    def screenshot(self, path, win=None):
        self.capture(win).save(path)
        return path
