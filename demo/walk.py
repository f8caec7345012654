#!/usr/bin/python3
"""Walks the suite's up-to-date road by itself on a virtual X server and saves
a picture of every window on the way:

    walk.py PROGRAM FOLDER

Starts PROGRAM, the update checker, on an Xvfb of its own with the settings
of the environment (WINEPREFIX, TAVROLIN_*_HOST, and TAVROLIN_TRACE, which it
needs; PYTHONPATH holds tests/harness): the checker reads the update page and starts `start`; Next on the
step-1 window starts `ultimate`, which finds the client and shows its
closing window; "No, thanks!", once it is enabled, ends the road. Each window
is saved as FOLDER/NN-<name>.png. Ends with status 0 when the road was walked
to its end and every program has ended; any step that does not come in time
stops the walk with status 1.
"""

import os
import subprocess
import sys
import time

import suite_trace
from tavrolin_harness import Trace, XServer, places

CHECKER, START, ULTIMATE = suite_trace.SUITE

VER_TITLE = "Tavrolin v1.0 ( Corvessa )"
STEP1_TITLE = "Tavrolin v1.0 ( Corvessa ) - Step 1 / 2"
STEP2_TITLE = "Tavrolin v1.0 ( Corvessa ) - Step 2 / 2"
CLOSING_TITLE = ' Thank you for using " Tavrolin v1.0 (Corvessa " '


NEXT = places.STEP1_NEXT
NO_THANKS = places.CLOSING_NO_THANKS

# The road's own waits: the page is read 5 s after the checker starts and
# probed a second later; "No, thanks!" is enabled after 7 s.
STEP_TIMEOUT = 30
# Time for a window to paint what it has just been given.
PAINT_SECONDS = 0.4


class Walk:
    def __init__(self, x, trace, folder):
        self.x = x
        self.trace = trace
        self.folder = folder
        self.saved = 0

    def run_of(self, program):
        """The trace's "run" line of `program`, once it has started."""
        print(f"Waiting for {program} ...")
        return self.trace.wait_for("run", STEP_TIMEOUT, program=program)

    def event(self, run, event, **fields):
        return self.trace.wait_for(event, STEP_TIMEOUT, pid=run["pid"], **fields)

    def window(self, run, title):
        return self.x.wait_for_window(title, timeout=STEP_TIMEOUT, pid=run["pid"])

    def save(self, win, name):
        time.sleep(PAINT_SECONDS)
        self.saved += 1
        path = os.path.join(self.folder, f"{self.saved:02d}-{name}.png")
        self.x.screenshot(path, win)
        print(f"  saved {os.path.basename(path)}")

    def click(self, win, place, what):
        print(f"  clicking {what}")
        self.x.click(win, *place)


def walk(w):
    checker = w.run_of(CHECKER)
    ver = w.window(checker, VER_TITLE)
    w.event(checker, "caption", form="ver", control="Label1", value=" Connecting to the website .. ")
    w.save(ver, "ver-connecting")
    print("  the update checker reads the update page (5 s) and probes the installed version")

    start = w.run_of(START)
    step1 = w.window(start, STEP1_TITLE)
    w.save(step1, "start-step1")
    w.click(step1, NEXT, "Next")

    ultimate = w.run_of(ULTIMATE)
    step2 = w.window(ultimate, STEP2_TITLE)
    w.event(ultimate, "caption", control="status", value="Checking files... please wait")
    w.save(step2, "ultimate-step2")
    closing = w.window(ultimate, CLOSING_TITLE)
    w.save(closing, "ultimate-closing")
    print('  "No, thanks!" is greyed for 7 s')
    w.event(ultimate, "enabled", form="Form1", control="Command2", value=True)
    w.save(closing, "ultimate-closing-ready")
    w.click(closing, NO_THANKS, '"No, thanks!"')


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    program, folder = argv[1], argv[2]
    trace_path = os.environ.get("TAVROLIN_TRACE")
    if not trace_path:
        sys.stderr.write("walk.py: TAVROLIN_TRACE must name the trace file\n")
        return 2
    os.makedirs(folder, exist_ok=True)

    x = XServer()
    checker = None
    try:
        x.start()
        environment = {k: v for k, v in os.environ.items() if k != "WAYLAND_DISPLAY"}
        environment.update(x.env(), QT_QPA_PLATFORM="xcb")
        print(f"The suite runs on the virtual X server {x.display_name}.")
        checker = subprocess.Popen([program], env=environment, stdin=subprocess.DEVNULL)
        walk(Walk(x, Trace(trace_path), folder))
        if not suite_trace.wait_for_end(trace_path, checker.pid, timeout=STEP_TIMEOUT):
            raise AssertionError("the suite's programs did not end")
        print("The road is walked to its end; every program of the suite has ended.")
        return 0
    except (AssertionError, OSError, RuntimeError) as problem:
        sys.stderr.write(f"The walk stopped: {problem}\n--- the trace's last lines\n{Trace(trace_path).text(15)}")
        return 1
    except KeyboardInterrupt:
        return 130
    finally:
        suite_trace.stop(trace_path)
        if checker is not None and checker.poll() is None:
            checker.kill()
        if checker is not None:
            checker.wait()
        x.stop()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
