#!/usr/bin/python3
"""Follows a run of the suite through its trace (the file that TAVROLIN_TRACE
names): which programs ran, which still run, and when the last has ended.

    suite_trace.py wait TRACE PID   waits until the suite that PID started has ended
    suite_trace.py stop TRACE       ends the programs of the suite that still run

Each program writes a "run" line when it starts and a "launch" line when it
starts the next; the suite has ended when the first program has gone, every
program that was started has run, and none of them runs any more.
"""

import json
import os
import signal
import sys
import time

SUITE = ("Tavrolin v1.0.1", "start", "ultimate")

POLL_SECONDS = 0.2
# How long a started program may take to write its first line before the
# suite counts as ended without it (it failed to start).
START_GRACE_SECONDS = 10


def events(path):
    """The trace's lines, as dictionaries; a line still being written is left out."""
    try:
        with open(path, "rb") as f:
            lines = f.read().split(b"\n")
    except FileNotFoundError:
        return []
    found = []
    for line in lines:
        try:
            found.append(json.loads(line))
        except ValueError:
            pass
    return found


def _of_this_run(pid, trace_path):
    """The process runs, and it carries this trace in its environment: a pid
    that the system gave to some other process since does not count."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            if f.read().rsplit(b")", 1)[1].split()[0] in (b"Z", b"X"):
                return False
        with open(f"/proc/{pid}/environ", "rb") as f:
            return f"TAVROLIN_TRACE={trace_path}".encode() in f.read().split(b"\0")
    except (OSError, IndexError):
        return False


def running(trace_path):
    """The pids of the suite's programs that still run."""
    pids = {e["pid"] for e in events(trace_path) if e.get("event") == "run" and isinstance(e.get("pid"), int)}
    return sorted(pid for pid in pids if _of_this_run(pid, trace_path))


def programs_not_yet_run(trace_path):
    """How many programs of the suite were started but have not written their "run" line yet."""
    lines = events(trace_path)
    runs = sum(1 for e in lines if e.get("event") == "run")
    launches = sum(
        1
        for e in lines
        if e.get("event") == "launch" and e.get("argv") and os.path.basename(e["argv"][0]) in SUITE
    )
    return max(0, 1 + launches - runs)


def wait_for_end(trace_path, first_pid, timeout=None):
    """Waits until the suite has ended; False when `timeout` seconds ran out first."""
    deadline = None if timeout is None else time.monotonic() + timeout
    quiet_since = None
    while True:
        if not _of_this_run(first_pid, trace_path) and not running(trace_path):
            if not programs_not_yet_run(trace_path):
                return True
            quiet_since = quiet_since or time.monotonic()
            if time.monotonic() - quiet_since >= START_GRACE_SECONDS:
                return True
        else:
            quiet_since = None
        if deadline is not None and time.monotonic() >= deadline:
            return False
        time.sleep(POLL_SECONDS)


def stop(trace_path):
    """Ends the programs of the suite that still run: asked first, then forced."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        pids = running(trace_path)
        for pid in pids:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 2
        while running(trace_path) and time.monotonic() < deadline:
            time.sleep(0.05)


def main(argv):
    if len(argv) == 4 and argv[1] == "wait":
        wait_for_end(os.path.abspath(argv[2]), int(argv[3]))
        return 0
    if len(argv) == 3 and argv[1] == "stop":
        stop(os.path.abspath(argv[2]))
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except KeyboardInterrupt:
        sys.exit(130)
