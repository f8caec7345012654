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
            self.x.click(win, *places.STEP1_NEXT)
            self.records.wait_for("ultimate")

Environment read: TAVROLIN_BIN (the built programs), TAVROLIN_TEST_TOOLS (the
test programs), TAVROLIN_TIMEOUT_SCALE (stretches every wait, e.g. 2 under
sanitizers), TAVROLIN_KEEP_TMP=1 (keeps each test's temporary folder).
Needs Debian's /usr/bin/python3 with python3-xlib and python3-pil, Xvfb and
xdotool.
"""

from . import places
from .pages import Page, PageServer, Request
from .prefix import Prefix
from .programs import Program, locate, process_alive
from .stand_ins import Records, write_stand_in
from .testcase import BROWSER_PATH, CLOSED_HOST, TavrolinTestCase
from .trace import Trace
from .waits import POLL_SECONDS, now_ms, scaled, timeout_scale, wait_until
from .xserver import WindowProps, XServer

__all__ = [
    "BROWSER_PATH",
    "CLOSED_HOST",
    "POLL_SECONDS",
    "Page",
    "PageServer",
    "Prefix",
    "Program",
    "Records",
    "Request",
    "TavrolinTestCase",
    "Trace",
    "WindowProps",
    "XServer",
    "locate",
    "now_ms",
    "places",
    "process_alive",
    "scaled",
    "timeout_scale",
    "wait_until",
    "write_stand_in",
]
