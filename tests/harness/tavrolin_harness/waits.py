"""The waits of the harness: every limit stretches with
TAVROLIN_TIMEOUT_SCALE (e.g. 2 under sanitizers)."""

import os
import time

POLL_SECONDS = 0.025


def timeout_scale():
    try:
        return max(1.0, float(os.environ.get("TAVROLIN_TIMEOUT_SCALE", "1")))
    except ValueError:
        return 1.0


def scaled(seconds):
    """A wait's limit, stretched on slow builds (sanitizers)."""
    return seconds * timeout_scale()


def now_ms():
    """Now, on the clock of the trace's "t": CLOCK_MONOTONIC, which no
    setting or stepping of the wall clock moves."""
    return int(time.monotonic() * 1000)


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
