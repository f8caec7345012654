"""Readings of a running process from /proc."""

import os

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def _status_kib(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise LookupError(f"{field} not in /proc/{pid}/status")


def peak_rss_kib(pid):
    """VmHWM: the most resident memory the process has had."""
    return _status_kib(pid, "VmHWM")


def rss_kib(pid):
    """VmRSS: resident memory now."""
    return _status_kib(pid, "VmRSS")


def cpu_seconds(pid):
    """User plus system time of all the process's threads, in seconds."""
    with open(f"/proc/{pid}/stat", "rb") as f:
        fields = f.read().rsplit(b")", 1)[1].split()
    # After the command name: state, ppid, ..., utime (12th), stime (13th).
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def alive(pid):
    """True while the process exists and is no zombie."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            state = f.read().rsplit(b")", 1)[1].split()[0]
    except (OSError, IndexError):
        return False
    return state not in (b"Z", b"X")


def pids_with_environment(token):
    """Processes whose environment holds the NAME=value `token`."""
    found = []
    wanted = token.encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                if wanted in f.read().split(b"\0"):
                    found.append(int(entry))
        except OSError:
            pass
    return found


def on_cpu_seconds(pid):
    """Time all the process's threads have run, from the scheduler's
    nanosecond counts (finer than cpu_seconds' clock ticks)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (OSError, IndexError, ValueError):
            pass  # a thread that just ended
    return total / 1e9


def shared_objects(pid):
    """How many shared objects (libraries and plugins) the process has mapped."""
    with open(f"/proc/{pid}/maps") as f:
        paths = {fields[5].rstrip("\n") for fields in (line.split(maxsplit=5) for line in f) if len(fields) == 6}
    return sum(1 for path in paths if ".so" in os.path.basename(path))


FONT_SUFFIXES = (".ttf", ".otf", ".ttc", ".pfb", ".pcf", ".pcf.gz")


def font_files(pid):
    """The font files the process has mapped (FreeType maps the faces it opens), by name."""
    with open(f"/proc/{pid}/maps") as f:
        paths = {fields[5].rstrip("\n") for fields in (line.split(maxsplit=5) for line in f) if len(fields) == 6}
    return sorted({os.path.basename(path) for path in paths if path.lower().endswith(FONT_SUFFIXES)})
