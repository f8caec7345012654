"""The road of a user with an older version: the notice, "Continue what i was
doing >>", the site chooser minimised, Next, the client missing, Cancel, and
"Visit our forum!" hands the forum to the browser."""

import unittest

from road_case import (
    CANCEL,
    CHECKER,
    CLOSING_TITLE,
    CONTINUE,
    ERROR1_TITLE,
    MARKER_1_0_1,
    MARKER_1_0_2,
    NEXT,
    NOTICE_TITLE,
    START,
    STEP1_TITLE,
    ULTIMATE,
    VISIT_FORUM,
    RoadTestCase,
)


class OutdatedRoad(RoadTestCase):
    def test_outdated(self):
        self.install_suite()
        self.prefix.marker(MARKER_1_0_1, content=b"MZ")
        self.run_checker(MARKER_1_0_2)
        run = self.wait_for_run(CHECKER)
        notice = self.window_of(run, NOTICE_TITLE, timeout=15)
        self.x.click(notice, *CONTINUE)

        # Style 2: the step-1 window asks to come up iconic. With no window
        # manager on the virtual X server nothing takes it off the screen, so
        # it is still mapped and the user's click reaches it, as after
        # restoring it from the taskbar.
        start = self.wait_for_run(START)
        step1 = self.window_of(start, STEP1_TITLE)
        self.assertTrue(self.x.window_props(step1).iconic)
        self.x.click(step1, *NEXT)

        ultimate = self.wait_for_run(ULTIMATE)
        self.x.click(self.window_of(ultimate, ERROR1_TITLE), *CANCEL)
        self.x.click(self.window_of(ultimate, CLOSING_TITLE), *VISIT_FORUM)

        record = self.records.wait_for("iexplore.exe")
        self.assertEqual(record["argv"][1:], [self.forum_address()])
        self.assertEqual(record["style"], "1")
        self.assertEqual(len(self.records.all()), 1)
        self.assert_road(
            [
                (CHECKER, [(2, [self.installed(START)])]),
                (START, [(1, [self.installed(ULTIMATE)])]),
                (ULTIMATE, [(1, [self.browser(), self.forum_address()])]),
            ]
        )


if __name__ == "__main__":
    unittest.main()
