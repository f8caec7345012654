"""The private virtual display: an Xvfb without a window manager (the test
harness's), a watch on the top-level windows that get mapped, and real
clicks through XTEST."""

import select
import time

from Xlib import X, Xatom, display as xdisplay
from Xlib.ext import xtest

from tavrolin_harness import XServer  # the test tree's harness: bench/run.sh puts it on PYTHONPATH

__all__ = ["XServer", "MapWatch"]


class MapWatch:
    """Sees every top-level window as the X server maps it (MapNotify of the
    root window's children), stamped with time.monotonic() on arrival."""

    def __init__(self, display_name):
        self._dpy = xdisplay.Display(display_name)
        self._dpy.set_error_handler(lambda *args: None)  # windows may go at any time
        self._root = self._dpy.screen().root
        self._root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self._pid_atom = self._dpy.intern_atom("_NET_WM_PID")
        self._name_atom = self._dpy.intern_atom("_NET_WM_NAME")
        self._utf8_atom = self._dpy.intern_atom("UTF8_STRING")
        self._dpy.sync()

    def close(self):
        self._dpy.close()

    def forget(self):
        """Drops the events seen so far."""
        self._dpy.sync()
        while self._dpy.pending_events():
            self._dpy.next_event()

    def pid(self, window):
        try:
            prop = window.get_full_property(self._pid_atom, Xatom.CARDINAL)
        except Exception:
            return None
        return int(prop.value[0]) if prop is not None and len(prop.value) else None

    def title(self, window):
        try:
            prop = window.get_full_property(self._name_atom, self._utf8_atom)
        except Exception:
            return None
        if prop is None:
            return None
        value = prop.value
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)

    def wait_for_map(self, accept, timeout):
        """Waits for a top-level window for which accept(window) holds to be
        mapped; gives (monotonic time of the MapNotify, window). Raises
        TimeoutError after `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while True:
            while self._dpy.pending_events():
                event = self._dpy.next_event()
                arrived = time.monotonic()
                if event.type == X.MapNotify and not event.override and accept(event.window):
                    return arrived, event.window
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("no window was mapped in time")
            select.select([self._dpy.fileno()], [], [], left)

    def click(self, window, x, y):
        """Moves the pointer to (x, y) of the window's client area, then
        presses and releases button 1; gives the monotonic time just before
        the press went out."""
        origin = window.translate_coords(self._root, 0, 0)
        xtest.fake_input(self._dpy, X.MotionNotify, x=-origin.x + x, y=-origin.y + y)
        self._dpy.sync()
        time.sleep(0.2)  # the pointer's arrival is handled before the click
        pressed = time.monotonic()
        xtest.fake_input(self._dpy, X.ButtonPress, 1)
        xtest.fake_input(self._dpy, X.ButtonRelease, 1)
        self._dpy.sync()
        return pressed
