"""What the process-level tests of the update checker share: its titles and
texts, the marker paths, the places that a user clicks, update pages, and a
run of "Tavrolin v1.0.1" against a loopback update page with stand-ins for
the site chooser and the browser."""

import html
import os
import subprocess
import time

from tavrolin_harness import TavrolinTestCase, places, scaled

PROGRAM = "Tavrolin v1.0.1"
PROGRAM_TITLE = "Checking for update"  # captions the message boxes
VER_TITLE = "Tavrolin v1.0 ( Corvessa )"
NOTICE_TITLE = "New Version Detected!"

CONNECTING = " Connecting to the website .. "
CHECKING = " Checking for new updates.. "
PREFIX = "C:\\Program Files\\Tavrolin Yarvo\\"

PROBE_TIMERS = [f"Timer{n}" for n in range(1, 11)]

# Hosts handed to the program; the browser stand-in only records them.
WEB_HOST = "www.web-site.invalid"
DOWNLOAD_ADDRESS = "http://www.web-site.invalid/Tavrolin_v1.0_Yarvo.exe"

# Client pixels of `ver` (499 x 225). Image3, the arrow: 336,158 24 x 24;
# Label2, "Skip": 360,160 33 x 17; Image4, the click area on top of both:
# 336,160 57 x 25.
ARROW_TOP_STRIP = (348, 159)  # the arrow's top rows, which the click area leaves free
ARROW = (348, 170)
SKIP_LABEL = (376, 168)
SKIP = SKIP_LABEL

# The buttons of `newversion` (547 x 184).
DOWNLOAD = places.NEWVERSION_DOWNLOAD
CONTINUE = places.NEWVERSION_CONTINUE


def marker(version):
    """The marker path of a version: "1.0.2" or 2 -> "C:\\...\\Version\\1.0.2.exe"."""
    if isinstance(version, int):
        version = f"1.0.{version}"
    return f"{PREFIX}Version\\{version}.exe"


def page(*lines, raw=False):
    """An update page whose body holds the lines, one per line break
    (escaped as text unless raw)."""
    body = "<br>".join(line if raw else html.escape(line, quote=False) for line in lines)
    return f"<!DOCTYPE html>\n<html><head><title>Tavrolin update</title></head>\n<body>{body}</body></html>\n"


class UpdateCheckerCase(TavrolinTestCase):
    def checker(self, body=None, markers=(), start=True, browser=False, status=200, **options):
        """Runs the update checker. body: the update page ("/" on the page
        server), None for no update host of ours (a closed port); markers:
        versions whose marker files exist; start / browser: the stand-ins
        for "start" and the browser. Gives the program once `ver` is up.
        What an earlier case of the test left running is ended first."""
        self.end_earlier_runs()
        for version in markers:
            self.prefix.marker(marker(version))
        if start:
            self.install_stand_in("start")
        if browser:
            self.install_browser()
        hosts = {"web": WEB_HOST}
        if body is not None:
            self.pages.set_page("/", body, status=status)
            hosts["update"] = self.pages.host
        hosts.update(options.pop("hosts", {}))
        program = self.run_program(PROGRAM, hosts=hosts, **options)
        program.ver = program.wait_for_window(VER_TITLE)
        return program

    def end_earlier_runs(self):
        """Ends what earlier cases of a table left running (a failed case
        leaves its program behind)."""
        for earlier in self.programs:
            earlier.kill()

    # -- the trace ------------------------------------------------------------

    def reads_begun(self, program):
        """The trace lines that open a read of the update page, in order."""
        return program.trace("caption", form="ver", control="Label1", value=CONNECTING)

    def wait_for_reads(self, program, count, timeout=None):
        """Waits until `count` reads have ended: the next read has begun.
        A read takes about five seconds."""
        timeout = timeout or 6.5 * count + 4
        return self.trace.wait_for(
            "caption", timeout=timeout, count=count + 1, pid=program.pid, form="ver", control="Label1", value=CONNECTING
        )

    def excerpts(self, program):
        return [e["value"] for e in program.trace("text", form="ver", control="updatetext")]

    def wait_for_probes(self, program, timeout=12):
        """Waits for the read that switches the probes on; checks that it
        stored the excerpt first and then switched Timer1 to Timer10 on in
        this order; gives (excerpt line, the time the probes started)."""
        stored = self.trace.wait_for("text", timeout=timeout, pid=program.pid, form="ver", control="updatetext")
        at = next(i for i, e in enumerate(program.trace()) if e == stored)
        lines = self.wait_until(lambda: (lambda t: t if len(t) > at + 10 else None)(program.trace()), 5, "ten lines more")
        switched = [(e["event"], e.get("control"), e.get("value")) for e in lines[at + 1 : at + 11]]
        self.assertEqual(switched, [("enabled", timer, True) for timer in PROBE_TIMERS])
        return stored, lines[at + 10]["t"]

    def probe_switches(self, program, timer):
        return [e["value"] for e in program.trace("enabled", form="ver", control=timer)]

    def notice_windows(self, program, viewable=False):
        return self.x.find_windows(title=NOTICE_TITLE, pid=program.pid, viewable=viewable)

    # -- assertions -----------------------------------------------------------

    def records_of(self, program, name=None):
        """The stand-ins' records since the program was started (the runs of
        a test follow one another)."""
        return [r for r in self.records.all(name) if r["t"] >= program.started_ms]

    def assert_nothing_started(self, program):
        self.assertEqual(program.trace("launch"), [])
        self.assertEqual(self.records_of(program), [])

    def assert_started(self, program, name, style, args=()):
        """The program started the stand-in `name` once, with that window
        style and arguments, as its last act, and started nothing else.
        Gives the launch line of the trace."""
        self.assert_ends(program)
        (record,) = self.wait_until(lambda: self.records_of(program, name), 5, f"the start of {name}")
        self.assertEqual(
            (os.path.basename(record["argv"][0]), record["argv"][1:], record["style"]), (name, list(args), str(style))
        )
        time.sleep(0.2)
        self.assertEqual(len(self.records_of(program)), 1, self.records.all())
        (launch,) = program.trace("launch")
        self.assertEqual((launch["style"], launch["argv"][1:]), (style, list(args)))
        self.assertEqual(program.trace()[-2:], [launch, program.trace("end")[0]], "ends at once after the start")
        return launch

    def assert_no_notice(self, program):
        self.assertEqual(program.trace("load", form="newversion"), [])
        self.assertEqual(self.notice_windows(program), [])

    # -- acting -----------------------------------------------------------------

    def move_window(self, win, x, y):
        """Moves a top-level window on the screen, as a user drags it aside."""
        subprocess.run(
            ["xdotool", "windowmove", "--sync", str(int(win)), str(x), str(y)],
            env=dict(os.environ, DISPLAY=self.x.display_name),
            check=True,
            timeout=scaled(10),
            stdout=subprocess.DEVNULL,
        )
