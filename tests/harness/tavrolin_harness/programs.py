"""Programs under test: finding the built ones, and one started process."""

import os
import re
import subprocess

from .waits import now_ms, scaled, wait_until


def environ_has(pid, token):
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


def locate(name):
    """A built program or test program: $TAVROLIN_BIN/name, else
    $TAVROLIN_TEST_TOOLS/name."""
    for variable in ("TAVROLIN_BIN", "TAVROLIN_TEST_TOOLS"):
        folder = os.environ.get(variable)
        if folder and os.path.isfile(os.path.join(folder, name)):
            return os.path.join(folder, name)
    raise FileNotFoundError(f"{name!r} is not built (looked in $TAVROLIN_BIN and $TAVROLIN_TEST_TOOLS)")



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

