"""Stand-ins for the programs that a program under test starts, and the
record file in which they note how they were started."""

import os

from .trace import matches, read_json_lines
from .waits import wait_until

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
    "t": int(time.monotonic() * 1000),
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
        return [r for r in read_json_lines(self.path) if matches(r, name, fields)]

    def wait_for(self, name=None, timeout=10, count=1, **fields):
        """Waits until `count` records match (a stand-in name or a predicate,
        and field values); gives the count-th one."""
        found = wait_until(
            lambda: (lambda m: m if len(m) >= count else None)(self.all(name, **fields)),
            timeout,
            f"{count} start(s) of stand-in {name!r}",
        )
        return found[count - 1]

