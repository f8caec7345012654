"""The road of a user whose version is the newest: the update page names the
installed version, the site chooser comes up, Next, the client check finds
the client, and "No, thanks!" ends the road."""

import unittest

from road_case import (
    CHECKER,
    CLIENT,
    CLOSING_TITLE,
    MARKER_1_0_1,
    NEXT,
    NO_THANKS,
    START,
    STEP1_TITLE,
    ULTIMATE,
    VER_TITLE,
    RoadTestCase,
)


class UpToDateRoad(RoadTestCase):
    def test_up_to_date(self):
        self.install_suite()
        self.prefix.marker(MARKER_1_0_1, content=b"MZ")
        self.prefix.marker(CLIENT, content=b"MZ")
        checker = self.run_checker(MARKER_1_0_1)
        self.window_of(self.wait_for_run(CHECKER), VER_TITLE)

        # The page is read once, after its five seconds; a second later the
        # probe of 1.0.1 finds the installed version equal to the page's.
        request = self.pages.wait_for_request("/")
        read = self.trace.wait_for("text", 10, pid=checker.pid, control="updatetext")
        self.assertEqual(read["value"], MARKER_1_0_1)
        start = self.wait_for_run(START)
        (launch,) = self.trace.events("launch", pid=checker.pid)
        self.assertTrue(5500 <= launch["t"] - request.t <= 9000, launch["t"] - request.t)

        step1 = self.window_of(start, STEP1_TITLE)
        self.assertFalse(self.x.window_props(step1).iconic)
        self.x.click(step1, *NEXT)

        ultimate = self.wait_for_run(ULTIMATE)
        closing = self.window_of(ultimate, CLOSING_TITLE)
        self.event(ultimate, "enabled", form="Form1", control="Command2", value=True)
        self.x.click(closing, *NO_THANKS)

        self.assert_road(
            [
                (CHECKER, [(1, [self.installed(START)])]),
                (START, [(1, [self.installed(ULTIMATE)])]),
                (ULTIMATE, []),
            ]
        )
        self.assertEqual(self.records.all(), [])  # the browser was not started


if __name__ == "__main__":
    unittest.main()
