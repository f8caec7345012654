"""What the roads through the whole suite share: the three programs installed
side by side, the browser stand-in, the update page on loopback, the places
that a user clicks, and the check of which programs ran, what each started
and how each ended."""

import os

from tavrolin_harness import BROWSER_PATH, TavrolinTestCase, places, process_alive, wait_until

CHECKER = "Tavrolin v1.0.1"
START = "start"
ULTIMATE = "ultimate"
SUITE = (CHECKER, START, ULTIMATE)

MARKER_1_0_1 = r"C:\Program Files\Tavrolin Yarvo\Version\1.0.1.exe"
MARKER_1_0_2 = r"C:\Program Files\Tavrolin Yarvo\Version\1.0.2.exe"
CLIENT = r"C:\Program Files\UltimateBet\UltimateBet.exe"

VER_TITLE = "Tavrolin v1.0 ( Corvessa )"
NOTICE_TITLE = "New Version Detected!"
STEP1_TITLE = "Tavrolin v1.0 ( Corvessa ) - Step 1 / 2"
FORUM_TITLE = "Thank you for using Tavrolin ( Corvessa )"
STEP2_TITLE = "Tavrolin v1.0 ( Corvessa ) - Step 2 / 2"
ERROR1_TITLE = "Error 11: Poker Site not found."
CLOSING_TITLE = ' Thank you for using " Tavrolin v1.0 (Corvessa " '


SKIP = places.VER_SKIP
CONTINUE = places.NEWVERSION_CONTINUE
NEXT = places.STEP1_ARROW
CANCEL = places.ERROR1_CANCEL
VISIT_FORUM = places.CLOSING_VISIT_FORUM
NO_THANKS = places.CLOSING_NO_THANKS

# Waits that span a program's own timed steps: the page reader's five
# seconds, the probe's second, the closing window's seven.
STEP_TIMEOUT = 15


def update_page(marker_path):
    """An update page whose body text begins with the marker path."""
    return f"<html><head><title>Tavrolin</title></head><body>{marker_path}<br>Tavrolin Yarvo</body></html>"


class RoadTestCase(TavrolinTestCase):
    def install_suite(self):
        """The three programs side by side in one folder, and the browser."""
        self.install_programs(*SUITE)
        self.install_browser()

    def run_checker(self, page_marker):
        """Starts the update checker as a user does, its hosts on the loopback
        page server, whose update page names `page_marker`."""
        self.pages.set_page("/", update_page(page_marker))
        self.hosts = {key: self.pages.host for key in ("update", "web", "forum")}
        return self.run_program(CHECKER, hosts=self.hosts)

    def forum_address(self):
        return f"http://{self.hosts['forum']}/"

    # -- following the road ---------------------------------------------------

    def wait_for_run(self, program, timeout=STEP_TIMEOUT):
        """The trace line with which `program` came up."""
        return self.trace.wait_for("run", timeout, program=program)

    def window_of(self, run, title, timeout=10):
        return self.x.wait_for_window(title, timeout=timeout, pid=run["pid"])

    def event(self, run, event, timeout=STEP_TIMEOUT, **fields):
        return self.trace.wait_for(event, timeout, pid=run["pid"], **fields)

    # -- what the road left behind ---------------------------------------------

    def installed(self, name):
        return os.path.realpath(os.path.join(self.install_dir, name))

    def browser(self):
        return os.path.realpath(self.prefix.unix_path(BROWSER_PATH))

    def assert_road(self, expected):
        """The programs of the suite ran in this order, each started what is
        listed with it and then ended at once with status 0, and no process of
        the road is left. expected: [(program, [(style, [path, args...])])],
        paths as installed()/browser() give them."""
        wait_until(lambda: len(self.trace.events("end")) >= len(expected), 10, "every program's end")
        runs = sorted(self.trace.events("run"), key=lambda e: e["t"])
        road = []
        for run in runs:
            launches = self.trace.events("launch", pid=run["pid"])
            started = [(e["style"], [os.path.realpath(e["argv"][0]), *e["argv"][1:]]) for e in launches]
            road.append((run["program"], started, [e["status"] for e in self.trace.events("end", pid=run["pid"])]))
        self.assertEqual(road, [(program, started, [0]) for program, started in expected], self.trace.text(80))
        for launch in self.trace.events("launch"):
            (end,) = self.trace.events("end", pid=launch["pid"])
            self.assertLess(end["t"] - launch["t"], 1000, f"{launch['program']} ended at once after its start")
        self.assert_nothing_left()

    def assert_nothing_left(self):
        """Every process of the road has gone: the programs, their windows and
        the stand-ins."""
        pids = self.started_pids()
        wait_until(lambda: not [pid for pid in pids if process_alive(pid)], 5, "every process of the road to end")
        # The X server takes a moment to destroy the windows of a client that has gone.
        try:
            self.x.wait_for_no_window(timeout=5)
        except AssertionError:
            pass
        left = [self.x.window_title(w) for w in self.x.find_windows(viewable=True)]
        self.assertEqual(left, [], "windows left on the screen")
