"""The road of a user who skips the update check while the page is read, then
closes the step-1 window: the forum window, and the end nine seconds later."""

import unittest

from road_case import CHECKER, FORUM_TITLE, MARKER_1_0_1, SKIP, START, STEP1_TITLE, VER_TITLE, RoadTestCase


class SkipRoad(RoadTestCase):
    def test_skip_then_close(self):
        self.install_suite()
        checker = self.run_checker(MARKER_1_0_1)
        ver = self.window_of(self.wait_for_run(CHECKER), VER_TITLE)
        reading = self.trace.wait_for("caption", 5, pid=checker.pid, form="ver", control="Label1")
        self.assertEqual(reading["value"], " Connecting to the website .. ")
        self.x.click(ver, *SKIP)

        start = self.wait_for_run(START)
        (launch,) = self.trace.events("launch", pid=checker.pid)
        self.assertLess(launch["t"] - reading["t"], 4000, "skipped during the page's five seconds")
        self.assertEqual(self.trace.events("text", pid=checker.pid, control="updatetext"), [])

        step1 = self.window_of(start, STEP1_TITLE)
        self.assertFalse(self.x.window_props(step1).iconic)
        self.x.close_window(step1)
        loaded = self.event(start, "load", form="forum")
        self.window_of(start, FORUM_TITLE)

        # The forum's timer at 9 s ends it, before the 10-second wait that
        # closing the step-1 window began after the load.
        end = self.event(start, "end", timeout=15)
        self.assertTrue(8000 <= end["t"] - loaded["t"] < 10000, end["t"] - loaded["t"])
        self.assert_road([(CHECKER, [(1, [self.installed(START)])]), (START, [])])
        self.assertEqual(self.records.all(), [])


if __name__ == "__main__":
    unittest.main()
