"""A real window manager, with its taskbar, on a test's virtual X server.

A bare X server stacks, focuses and decorates nothing; what depends on a
window manager (taskbar buttons, stacking, focus, frames) is tested under
IceWM (its own taskbar) or Openbox with tint2:

    class MyTest(TavrolinTestCase):
        window_manager = "icewm"

Each runs with a private home, so no user configuration reaches it.
"""

import contextlib
import os
import shutil
import subprocess
import tempfile
import time

from Xlib import X, Xatom, error as xerror

from .waits import scaled, wait_until

# The programs of each kind, started in this order: the window manager, then
# its taskbar where it has none of its own.
KINDS = {
    "icewm": [["icewm"]],
    "openbox": [["openbox", "--sm-disable"], ["tint2"]],
}


def _property(dpy, win, name, type_=X.AnyPropertyType):
    try:
        prop = win.get_full_property(dpy.intern_atom(name), type_)
    except xerror.XError:
        return None
    return None if prop is None else prop.value


def _has_wm_state(dpy, win):
    return _property(dpy, win, "WM_STATE") is not None


def client_windows(dpy, root):
    """The top-level windows of the clients: the root's children without a
    window manager; under one, the managed windows inside their frames
    (the windows that carry WM_STATE), and the root's children that are no
    frame (override-redirect windows, unmanaged ones)."""
    found = []

    def managed_below(win, depth):
        if depth > 3:
            return []
        try:
            children = win.query_tree().children
        except xerror.XError:
            return []
        below = []
        for child in children:
            if _has_wm_state(dpy, child):
                below.append(child)
            else:
                below += managed_below(child, depth + 1)
        return below

    try:
        top = root.query_tree().children
    except xerror.XError:
        return []
    for child in top:
        if _has_wm_state(dpy, child):
            found.append(child)
            continue
        inside = managed_below(child, 1)
        found += inside if inside else [child]
    return found


class WindowManager:
    """One window manager (and taskbar) on the X server of `xserver` (a
    tavrolin_harness.XServer)."""

    def __init__(self, xserver, kind="icewm"):
        if kind not in KINDS:
            raise ValueError(f"unknown window manager {kind!r}")
        self.xserver = xserver
        self.kind = kind
        self._home = None
        self._processes = []

    def start(self, timeout=15):
        from .xserver import _set_parent_death_signal  # xserver imports this module

        self._home = tempfile.mkdtemp(prefix="tavrolin-wm-")
        env = dict(
            os.environ,
            DISPLAY=self.xserver.display_name,
            HOME=self._home,
            XDG_CONFIG_HOME=os.path.join(self._home, ".config"),
            ICEWM_PRIVCFG=os.path.join(self._home, ".icewm"),
        )
        env.pop("WAYLAND_DISPLAY", None)
        for command in KINDS[self.kind]:
            log = open(os.path.join(self._home, command[0] + ".log"), "wb")
            with log:
                self._processes.append(
                    subprocess.Popen(
                        command,
                        env=env,
                        cwd=self._home,
                        stdin=subprocess.DEVNULL,
                        stdout=log,
                        stderr=log,
                        preexec_fn=_set_parent_death_signal,
                    )
                )
            if len(self._processes) == 1:
                wait_until(self._manages_root, timeout, f"{self.kind} to manage the root window" + self._log_hint())
        wait_until(self._taskbar_shown, timeout, f"the taskbar of {self.kind}" + self._log_hint())
        # The window manager answers its first clients only once it has
        # settled; a short grace keeps the first test from racing it.
        time.sleep(scaled(0.3))
        return self

    def stop(self):
        for process in reversed(self._processes):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self._processes = []
        if self._home is not None:
            shutil.rmtree(self._home, ignore_errors=True)
            self._home = None

    def _log_hint(self):
        return f" (logs in {self._home})"

    def _check_running(self):
        for process in self._processes:
            if process.poll() is not None:
                logs = ""
                with contextlib.suppress(OSError):
                    for name in sorted(os.listdir(self._home)):
                        if name.endswith(".log"):
                            with open(os.path.join(self._home, name), errors="replace") as f:
                                logs += f"--- {name}\n{f.read()[-1500:]}"
                raise RuntimeError(f"{process.args[0]} ended with {process.returncode}\n{logs}")

    def _manages_root(self):
        """A window manager of the EWMH kind announces itself: the root's
        _NET_SUPPORTING_WM_CHECK names a window that names itself."""
        self._check_running()
        dpy = self.xserver._dpy
        root = self.xserver.root
        check = _property(dpy, root, "_NET_SUPPORTING_WM_CHECK", Xatom.WINDOW)
        if check is None or not len(check):
            return False
        window = dpy.create_resource_object("window", int(check[0]))
        own = _property(dpy, window, "_NET_SUPPORTING_WM_CHECK", Xatom.WINDOW)
        return own is not None and len(own) and int(own[0]) == int(check[0])

    def _taskbar_shown(self):
        """A dock window (tint2's) or IceWM's taskbar is mapped."""
        self._check_running()
        dpy = self.xserver._dpy
        dpy.sync()
        dock = dpy.intern_atom("_NET_WM_WINDOW_TYPE_DOCK")
        try:
            windows = self.xserver.root.query_tree().children
        except xerror.XError:
            return False
        for frame in windows:
            with contextlib.suppress(xerror.XError):
                if frame.get_attributes().map_state != X.IsViewable:
                    continue
                for win in [frame, *frame.query_tree().children]:
                    types = _property(dpy, win, "_NET_WM_WINDOW_TYPE", Xatom.ATOM)
                    if (types is not None and dock in list(types)) or win.get_wm_name() == "TaskBarFrame":
                        return True
        return False

    def stacking(self):
        """The client windows, bottom first, in the order in which their
        frames lie on the root window (what the screen shows: IceWM does not
        keep _NET_CLIENT_LIST_STACKING in this order)."""
        dpy = self.xserver._dpy
        dpy.sync()
        return [win.id for win in client_windows(dpy, self.xserver.root)]
