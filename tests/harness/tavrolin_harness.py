"""Process-level test harness for the Tavrolin suite.

Runs the built programs as real processes: on a private virtual X server
(Xvfb), in a temporary Wine-like prefix, from a temporary install folder where
stand-ins record how they were started, with a loopback HTTP server for pages
and the programs' trace read back as JSON lines.

    class MyTest(TavrolinTestCase):
        def test_something(self):
            self.install_program("start")
            self.install_stand_in("ultimate")
            program = self.run_program("start")
            win = program.wait_for_window("Tavrolin v1.0 ( Corvessa )")
            self.x.click(win, 300, 200)
            self.records.wait_for("ultimate")

Environment read: TAVROLIN_BIN (the built programs), TAVROLIN_TEST_TOOLS (the
test programs), TAVROLIN_TIMEOUT_SCALE (stretches every wait, e.g. 2 under
sanitizers), TAVROLIN_KEEP_TMP=1 (keeps each test's temporary folder).
Needs Debian's /usr/bin/python3 with python3-xlib and python3-pil, Xvfb and
xdotool.
"""

import contextlib
import dataclasses
import http.server
import json
import os
import re
import select
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import uuid

from Xlib import X, Xatom, Xutil, display as xdisplay, error as xerror
from Xlib.protocol import event as xevent

import window_manager

POLL_SECONDS = 0.025

BROWSER_PATH = r"C:\Program Files\Internet Explorer\iexplore.exe"

# Hosts the programs use unless a test sets them: a closed loopback port, so
# that nothing ever reaches the network.
CLOSED_HOST = "127.0.0.1:1"

_HOST_VARIABLES = {"update": "TAVROLIN_UPDATE_HOST", "web": "TAVROLIN_WEB_HOST", "forum": "TAVROLIN_FORUM_HOST"}


def timeout_scale():
    try:
        return max(1.0, float(os.environ.get("TAVROLIN_TIMEOUT_SCALE", "1")))
    except ValueError:
        return 1.0


def scaled(seconds):
    """A wait's limit, stretched on slow builds (sanitizers)."""
    return seconds * timeout_scale()


def now_ms():
    return int(time.time() * 1000)


def wait_until(probe, timeout, what="condition"):
    """Polls probe() until it gives something truthy and returns that; fails
    with an AssertionError naming `what` after `timeout` (scaled) seconds."""
    deadline = time.monotonic() + scaled(timeout)
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError(f"timed out after {scaled(timeout):.1f} s waiting for {what}")
        time.sleep(POLL_SECONDS)


def _set_parent_death_signal():
    # Runs in the child before exec: dies with the test process, so that an
    # aborted test run leaves no X server behind.
    import ctypes

    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def _matches(item, predicate, fields):
    if callable(predicate):
        if not predicate(item):
            return False
    elif predicate is not None and item.get("event", item.get("name")) != predicate:
        return False
    return all(item.get(key) == value for key, value in fields.items())


def _read_json_lines(path):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return []
    items = []
    for line in data.split(b"\n"):
        if line.strip():
            try:
                items.append(json.loads(line))
            except ValueError:
                pass  # a line still being written
    return items


# --------------------------------------------------------------------------
# The virtual X server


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


# --------------------------------------------------------------------------
# The Wine-like prefix


class Prefix:
    """A temporary prefix as wineboot lays it out: dosdevices/c: -> ../drive_c."""

    def __init__(self, path):
        self.path = path
        self.drive_c = os.path.join(path, "drive_c")
        os.makedirs(self.drive_c)
        os.makedirs(os.path.join(path, "dosdevices"))
        os.symlink("../drive_c", os.path.join(path, "dosdevices", "c:"))

    def unix_path(self, windows_path):
        r"""The file a C: path names, in the path's own letter case:
        "C:\Program Files\X\y.exe" -> <prefix>/drive_c/Program Files/X/y.exe."""
        match = re.fullmatch(r"([cC]):\\?(.*)", windows_path)
        if not match:
            raise ValueError(f"not a path on drive C: {windows_path!r}")
        parts = [p for p in match.group(2).split("\\") if p]
        return os.path.join(self.drive_c, *parts)

    def marker(
        self, windows_path, content=b"", hidden=False, system=False, readonly=False, folder=False, dosattrib=None
    ):
        """Creates a file (or a folder) at a Windows path, with its folders.
        hidden / system set user.DOSATTRIB as Wine's attrib does ("0x2",
        "0x4", "0x6"); dosattrib writes any raw value instead. readonly
        clears the write bits, as attrib +r does. Gives the Unix path."""
        path = self.unix_path(windows_path)
        if folder:
            os.makedirs(path, exist_ok=True)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(content if isinstance(content, bytes) else content.encode())
        bits = (0x2 if hidden else 0) | (0x4 if system else 0)
        if dosattrib is None and bits:
            dosattrib = f"0x{bits:x}"
        if dosattrib is not None:
            os.setxattr(path, "user.DOSATTRIB", dosattrib if isinstance(dosattrib, bytes) else dosattrib.encode())
        if readonly:
            mode = os.stat(path).st_mode
            os.chmod(path, mode & ~(stat.S_IWUSR | stat.S_IWGRP | stat.S_IWOTH))
        return path

    def remove(self, windows_path):
        path = self.unix_path(windows_path)
        if os.path.isdir(path) and not os.path.islink(path):
            shutil.rmtree(path)
        elif os.path.lexists(path):
            os.remove(path)


def _filesystem_has_user_xattrs(folder):
    try:
        with tempfile.NamedTemporaryFile(dir=folder) as f:
            os.setxattr(f.name, "user.DOSATTRIB", b"0x0")
        return True
    except OSError:
        return False


def _temporary_root():
    """Where tests make their folders: somewhere with user.* extended
    attributes (a tmpfs /tmp may lack them), else beside the build."""
    chosen = os.environ.get("TAVROLIN_TEST_TMPDIR")
    if chosen:
        os.makedirs(chosen, exist_ok=True)
        return chosen
    default = tempfile.gettempdir()
    if _filesystem_has_user_xattrs(default) or not os.environ.get("TAVROLIN_BIN"):
        return default
    fallback = os.path.join(os.environ["TAVROLIN_BIN"], os.pardir, "test-tmp")
    os.makedirs(fallback, exist_ok=True)
    return os.path.abspath(fallback)


# --------------------------------------------------------------------------
# Stand-ins

_STAND_IN = """#!/usr/bin/python3
# Stand-in for {name!r}: records how it was started, then ends.
import json, os, sys, time
NAME = {name!r}
RECORD = {record!r}
LINGER = {linger!r}
STATUS = {status!r}
fds = []
for fd in range(3, 256):
    try:
        os.fstat(fd)
        fds.append(fd)
    except OSError:
        pass
line = json.dumps({{
    "name": NAME,
    "argv": sys.argv,
    "style": os.environ.get("TAVROLIN_WINDOW_STYLE"),
    "t": int(time.time() * 1000),
    "pid": os.getpid(),
    "ppid": os.getppid(),
    "sid": os.getsid(0),
    "cwd": os.getcwd(),
    "fds": fds,
}}) + "\\n"
out = os.open(os.environ.get("TAVROLIN_STANDIN_RECORD") or RECORD, os.O_WRONLY | os.O_APPEND | os.O_CREAT, 0o644)
os.write(out, line.encode())
os.close(out)
if LINGER:
    time.sleep(LINGER)
sys.exit(STATUS)
"""


def write_stand_in(path, name, record, linger=0.0, status=0, executable=True):
    """An executable script at `path` that appends one JSON line {name, argv,
    style, t, pid, ppid, sid, cwd, fds} to the record file (env
    TAVROLIN_STANDIN_RECORD, else `record`), stays `linger` seconds and ends
    with `status`."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(_STAND_IN.format(name=name, record=record, linger=float(linger), status=int(status)))
    os.chmod(path, 0o755 if executable else 0o644)
    return path


class Records:
    """The stand-ins' record file."""

    def __init__(self, path):
        self.path = path

    def all(self, name=None, **fields):
        return [r for r in _read_json_lines(self.path) if _matches(r, name, fields)]

    def wait_for(self, name=None, timeout=10, count=1, **fields):
        """Waits until `count` records match (a stand-in name or a predicate,
        and field values); gives the count-th one."""
        found = wait_until(
            lambda: (lambda m: m if len(m) >= count else None)(self.all(name, **fields)),
            timeout,
            f"{count} start(s) of stand-in {name!r}",
        )
        return found[count - 1]


# --------------------------------------------------------------------------
# The trace


class Trace:
    """The JSON lines that every program of a test appends to TAVROLIN_TRACE."""

    def __init__(self, path):
        self.path = path

    def events(self, event=None, **fields):
        """Lines whose "event" is `event` (or for which the predicate holds)
        and whose fields equal the given values (program=..., pid=..., form=...)."""
        return [e for e in _read_json_lines(self.path) if _matches(e, event, fields)]

    def wait_for(self, event=None, timeout=10, count=1, **fields):
        """Waits until `count` lines match; gives the count-th one."""
        found = wait_until(
            lambda: (lambda m: m if len(m) >= count else None)(self.events(event, **fields)),
            timeout,
            f"trace event {event!r} {fields}",
        )
        return found[count - 1]

    def pids(self):
        return {e["pid"] for e in _read_json_lines(self.path) if isinstance(e.get("pid"), int)}

    def text(self, last=40):
        try:
            with open(self.path, errors="replace") as f:
                return "".join(f.readlines()[-last:])
        except FileNotFoundError:
            return "(no trace)"


# --------------------------------------------------------------------------
# Programs under test


class Program:
    """A program the test started, with its output in files (its children
    inherit them, so a pipe would never reach its end)."""

    def __init__(self, name, popen, stdout_path, stderr_path, trace, xserver):
        self.name = name
        self.popen = popen
        self.pid = popen.pid
        self.stdout_path = stdout_path
        self.stderr_path = stderr_path
        self._trace = trace
        self._x = xserver
        self.started_ms = now_ms()

    def wait(self, timeout=10):
        """Waits for the program to end; gives its exit status (negative: the
        signal that ended it)."""
        try:
            return self.popen.wait(scaled(timeout))
        except subprocess.TimeoutExpired:
            message = f"{self.name} (pid {self.pid}) still runs after {scaled(timeout):.1f} s\n"
            raise AssertionError(message + self.report())

    def running(self):
        return self.popen.poll() is None

    def kill(self):
        if self.popen.poll() is None:
            self.popen.kill()
            self.popen.wait()

    def stdout(self):
        with open(self.stdout_path, errors="replace") as f:
            return f.read()

    def stderr(self):
        with open(self.stderr_path, errors="replace") as f:
            return f.read()

    def wait_for_output(self, pattern, timeout=10):
        """Waits until standard output holds the regular expression; gives the match."""
        regex = re.compile(pattern)
        return wait_until(lambda: regex.search(self.stdout()), timeout, f"{pattern!r} on the output of {self.name}")

    def trace(self, event=None, **fields):
        """This process's own trace lines (see Trace.events)."""
        return self._trace.events(event, pid=self.pid, **fields)

    def wait_for_trace(self, event=None, timeout=10, **fields):
        """Waits for a trace line of this process (an event name or a predicate)."""
        return self._trace.wait_for(event, timeout, pid=self.pid, **fields)

    def wait_for_window(self, title=None, timeout=10, viewable=True):
        return self._x.wait_for_window(title=title, timeout=timeout, pid=self.pid, viewable=viewable)

    def report(self):
        return (
            f"--- stdout of {self.name}\n{self.stdout()[-2000:]}"
            f"--- stderr of {self.name}\n{self.stderr()[-3000:]}"
            f"--- trace\n{self._trace.text()}"
        )


# --------------------------------------------------------------------------
# Pages


@dataclasses.dataclass
class Page:
    body: bytes = b""
    status: int = 200
    headers: dict = dataclasses.field(default_factory=dict)
    delay: float = 0.0  # seconds before the response
    stall: bool = False  # never answer; the connection stays open until the server stops


@dataclasses.dataclass
class Request:
    t: int  # ms since the epoch
    method: str
    path: str
    headers: dict


class PageServer:
    """A loopback HTTP server whose answer per path the test sets. Paths
    without a page get 404."""

    def __init__(self):
        self._pages = {}
        self._lock = threading.Lock()
        self._stopping = threading.Event()
        self.requests = []
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def _answer(self, with_body):
                with server._lock:
                    server.requests.append(Request(now_ms(), self.command, self.path, dict(self.headers)))
                    page = server._pages.get(self.path.split("?", 1)[0])
                if page is None:
                    page = Page(body=b"Not Found", status=404)
                if page.stall:
                    server._stopping.wait()
                    self.close_connection = True
                    return
                if page.delay and server._stopping.wait(page.delay):
                    self.close_connection = True
                    return
                self.send_response(page.status)
                headers = {"Content-Type": "text/html; charset=utf-8", **page.headers}
                for key, value in headers.items():
                    self.send_header(key, value)
                self.send_header("Content-Length", str(len(page.body)))
                self.end_headers()
                if with_body:
                    self.wfile.write(page.body)

            def do_GET(self):
                self._answer(True)

            def do_HEAD(self):
                self._answer(False)

            def do_POST(self):
                length = int(self.headers.get("Content-Length") or 0)
                self.rfile.read(length)
                self._answer(True)

        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self._server.daemon_threads = True
        self._thread = threading.Thread(target=self._server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
        self._thread.start()

    @property
    def port(self):
        return self._server.server_address[1]

    @property
    def host(self):
        """host:port, the value for TAVROLIN_*_HOST."""
        return f"127.0.0.1:{self.port}"

    def url(self, path="/"):
        return f"http://{self.host}{path}"

    def set_page(self, path, body=b"", status=200, headers=None, delay=0.0, stall=False):
        with self._lock:
            self._pages[path] = Page(
                body=body.encode("utf-8") if isinstance(body, str) else body,
                status=status,
                headers=dict(headers or {}),
                delay=delay,
                stall=stall,
            )

    def requests_for(self, path=None):
        with self._lock:
            return [r for r in self.requests if path is None or r.path == path]

    def wait_for_request(self, path=None, timeout=10, count=1):
        found = wait_until(
            lambda: (lambda m: m if len(m) >= count else None)(self.requests_for(path)),
            timeout,
            f"{count} request(s) for {path!r}",
        )
        return found[count - 1]

    def stop(self):
        self._stopping.set()
        self._server.shutdown()
        self._server.server_close()
        self._thread.join(5)


# --------------------------------------------------------------------------
# Processes


def _environ_has(pid, token):
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            return token in f.read().split(b"\0")
    except OSError:
        return False


def process_alive(pid):
    """True while the process exists and is not a zombie."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            state = f.read().rsplit(b")", 1)[1].split()[0]
        return state not in (b"Z", b"X")
    except (OSError, IndexError):
        return False


# --------------------------------------------------------------------------
# The test case


def locate(name):
    """A built program or test program: $TAVROLIN_BIN/name, else
    $TAVROLIN_TEST_TOOLS/name."""
    for variable in ("TAVROLIN_BIN", "TAVROLIN_TEST_TOOLS"):
        folder = os.environ.get(variable)
        if folder and os.path.isfile(os.path.join(folder, name)):
            return os.path.join(folder, name)
    raise FileNotFoundError(f"{name!r} is not built (looked in $TAVROLIN_BIN and $TAVROLIN_TEST_TOOLS)")


class TavrolinTestCase(unittest.TestCase):
    """Base of the process-level tests. One Xvfb per test class (self.x); per
    test a temporary folder with a prefix (self.prefix), an install folder
    (self.install_dir), the trace (self.trace), the stand-ins' records
    (self.records) and, on first use, a page server (self.pages). Everything
    a test started is killed after it, also programs started by programs."""

    x: XServer
    window_manager = None  # "icewm" or "openbox": a real one runs on self.x (self.wm)

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.x = XServer().start()
        cls.addClassCleanup(cls.x.stop)
        if cls.window_manager:
            cls.wm = window_manager.WindowManager(cls.x, cls.window_manager).start()
            cls.addClassCleanup(cls.wm.stop)

    def setUp(self):
        super().setUp()
        self.tmp = tempfile.mkdtemp(prefix="tavrolin-test-", dir=_temporary_root())
        self.addCleanup(self._remove_tmp)
        self.addCleanup(self.kill_all)
        self.token = "TAVROLIN_TEST_TOKEN=" + uuid.uuid4().hex
        self.prefix = Prefix(os.path.join(self.tmp, "prefix"))
        self.install_dir = os.path.join(self.tmp, "install")
        os.makedirs(self.install_dir)
        self.runtime_dir = os.path.join(self.tmp, "runtime")
        os.makedirs(self.runtime_dir, mode=0o700)
        self.sanitizer_dir = os.path.join(self.tmp, "sanitizer")
        os.makedirs(self.sanitizer_dir)
        self.output_dir = os.path.join(self.tmp, "output")
        os.makedirs(self.output_dir)
        self.trace = Trace(os.path.join(self.tmp, "trace.jsonl"))
        self.records = Records(os.path.join(self.tmp, "records.jsonl"))
        self.programs = []
        self._pages = None

    # -- folders ----------------------------------------------------------------

    def _remove_tmp(self):
        if os.environ.get("TAVROLIN_KEEP_TMP") == "1":
            sys.stderr.write(f"\nkept {self.tmp}\n")
            return
        # A read-only folder marker would stop rmtree for users other than
        # root: make everything writable first.
        for folder, dirs, files in os.walk(self.tmp):
            for name in dirs + files:
                path = os.path.join(folder, name)
                if not os.path.islink(path):
                    with contextlib.suppress(OSError):
                        os.chmod(path, os.stat(path).st_mode | stat.S_IWUSR)
        shutil.rmtree(self.tmp, ignore_errors=True)

    @property
    def pages(self):
        if self._pages is None:
            self._pages = PageServer()
            self.addCleanup(self._pages.stop)
        return self._pages

    def install_program(self, name, source=None):
        """Copies a built program into the install folder (a copy, as the
        programs find their folder through /proc/self/exe)."""
        target = os.path.join(self.install_dir, name)
        shutil.copy2(source or locate(name), target)
        return target

    def install_programs(self, *names):
        return [self.install_program(name) for name in names]

    def install_stand_in(self, name, linger=0.0, status=0, executable=True):
        """A stand-in in the install folder, in place of a next program."""
        return write_stand_in(
            os.path.join(self.install_dir, name), name, self.records.path, linger, status, executable
        )

    def install_browser(self, linger=0.0):
        """The browser stand-in at the browser path in the prefix."""
        return write_stand_in(self.prefix.unix_path(BROWSER_PATH), "iexplore.exe", self.records.path, linger)

    # -- running ----------------------------------------------------------------

    def program_env(self, env=None, msgbox_answer_ms=None, hosts=None, builtin_hosts=False, clock_offset=None):
        # The test's own settings only: nothing of the caller's TAVROLIN_*, and
        # X alone (no Wayland), with the test's prefix.
        inherited = {k: v for k, v in os.environ.items() if not k.startswith("TAVROLIN_")}
        environment = {k: v for k, v in inherited.items() if k not in ("WINEPREFIX", "WAYLAND_DISPLAY")}
        name, value = self.token.split("=", 1)
        environment.update(
            {
                name: value,
                "DISPLAY": self.x.display_name,
                "QT_QPA_PLATFORM": "xcb",
                "WINEPREFIX": self.prefix.path,
                "TAVROLIN_TRACE": self.trace.path,
                "TAVROLIN_STANDIN_RECORD": self.records.path,
                "XDG_RUNTIME_DIR": self.runtime_dir,
            }
        )
        for variable in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
            # Findings go to files that the test checks after it ends.
            log = os.path.join(self.sanitizer_dir, variable.split("_")[0].lower())
            environment[variable] = ":".join(filter(None, [os.environ.get(variable), f"log_path={log}"]))
        if not builtin_hosts:
            for key, variable in _HOST_VARIABLES.items():
                environment[variable] = (hosts or {}).get(key, CLOSED_HOST)
        if msgbox_answer_ms is not None:
            environment["TAVROLIN_MSGBOX_ANSWER_MS"] = str(int(msgbox_answer_ms))
        if clock_offset is not None:
            environment["TAVROLIN_CLOCK_OFFSET"] = str(clock_offset)
        environment.update(env or {})
        return environment

    def run_program(self, name, args=(), env=None, msgbox_answer_ms=None, hosts=None, builtin_hosts=False,
                    clock_offset=None, cwd=None):
        """Starts a program of the install folder, as a user would, with
        DISPLAY, QT_QPA_PLATFORM=xcb, WINEPREFIX, TAVROLIN_TRACE and a private
        XDG_RUNTIME_DIR. hosts: {"update"|"web"|"forum": "host:port"}; hosts not
        given point at a closed loopback port unless builtin_hosts.
        msgbox_answer_ms answers every message box after that long;
        clock_offset shifts the time of day (seconds)."""
        path = os.path.join(self.install_dir, name)
        if not os.path.exists(path):
            path = self.install_program(name)
        index = len(self.programs)
        stdout_path = os.path.join(self.output_dir, f"{index}-{os.path.basename(name)}.out")
        stderr_path = os.path.join(self.output_dir, f"{index}-{os.path.basename(name)}.err")
        with open(stdout_path, "wb") as out, open(stderr_path, "wb") as err:
            popen = subprocess.Popen(
                [path, *args],
                env=self.program_env(env, msgbox_answer_ms, hosts, builtin_hosts, clock_offset),
                cwd=cwd or self.tmp,
                stdin=subprocess.DEVNULL,
                stdout=out,
                stderr=err,
                start_new_session=True,
            )
        program = Program(name, popen, stdout_path, stderr_path, self.trace, self.x)
        self.programs.append(program)
        return program

    # -- after the test -----------------------------------------------------------

    def started_pids(self):
        """Every process this test started, directly or through programs: its
        own children, the pids of the trace and of the stand-ins' records,
        and whatever carries this test's token in its environment."""
        pids = {p.pid for p in self.programs}
        pids |= self.trace.pids()
        pids |= {r["pid"] for r in self.records.all() if isinstance(r.get("pid"), int)}
        token = self.token.encode()
        for entry in os.listdir("/proc"):
            if entry.isdigit() and _environ_has(int(entry), token):
                pids.add(int(entry))
        pids.discard(os.getpid())
        return pids

    def kill_all(self):
        own = {p.pid for p in self.programs}
        token = self.token.encode()
        for _ in range(3):
            victims = [
                pid for pid in self.started_pids() if process_alive(pid) and (pid in own or _environ_has(pid, token))
            ]
            if not victims:
                break
            for pid in victims:
                with contextlib.suppress(ProcessLookupError):
                    os.kill(pid, signal.SIGKILL)
            for program in self.programs:
                program.kill()
            with contextlib.suppress(AssertionError):
                wait_until(lambda: not any(process_alive(pid) for pid in victims), 5, "killed processes to go")
        for program in self.programs:
            program.kill()
        self._check_sanitizers()

    def _check_sanitizers(self):
        reports = []
        for name in sorted(os.listdir(self.sanitizer_dir)):
            with open(os.path.join(self.sanitizer_dir, name), errors="replace") as f:
                reports.append(f"--- {name}\n{f.read()[-6000:]}")
        if reports:
            self.fail("sanitizer findings:\n" + "\n".join(reports))
