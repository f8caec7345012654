"""Stacking under a real window manager: the probes show the new-version
notice on every tick, and a show of a visible window changes nothing on
screen; the first show brings the notice up in front with the focus."""

import time
import unittest

from desktop_case import active_window, update_case
from tavrolin_harness import scaled


class NoticeStackingUnderIceWM(update_case.UpdateCheckerCase):
    window_manager = "icewm"

    def above(self, upper, lower):
        """upper lies above lower in the window manager's stacking order."""
        order = self.wm.stacking()
        return int(upper) in order and int(lower) in order and order.index(int(upper)) > order.index(int(lower))

    def test_status_window_stays_on_top_of_the_notice_and_skip_works(self):
        # 1.0.2 installed, the page names 1.0.3: the probe for 1.0.2 shows
        # the notice on every tick (111 ms).
        program = self.checker(update_case.page(update_case.marker(3)), markers=[2])
        notice = program.wait_for_window(update_case.NOTICE_TITLE, timeout=12)
        self.wait_until(lambda: self.above(notice, program.ver), 5, "the notice in front of the status window")
        self.wait_until(lambda: active_window(self) == int(notice), 5, "the notice to have the focus")

        # The user clicks the status window where the notice leaves it free:
        # the strip below the notice.
        self.x.click(program.ver, 8, 220)
        self.wait_until(lambda: self.above(program.ver, notice), 5, "the status window in front of the notice")
        shows_before = len(program.trace("visible", form="newversion"))
        # Seconds of probe ticks: each shows the notice again, none raises it.
        deadline = time.monotonic() + scaled(3)
        while time.monotonic() < deadline:
            self.assertTrue(self.above(program.ver, notice), self.wm.stacking())
            self.assertEqual(active_window(self), int(program.ver))
            time.sleep(0.05)
        self.assert_still_runs(program)
        self.assertEqual(len(program.trace("visible", form="newversion")), shows_before)  # no hide and show
        # Skip lies under the notice's place; on top, it is clickable.
        self.x.click(program.ver, *update_case.SKIP)
        self.assert_started(program, "start", 1)


class NoticeStackingUnderOpenbox(NoticeStackingUnderIceWM):
    window_manager = "openbox"


del update_case.UpdateCheckerCase  # not a test of its own here

if __name__ == "__main__":
    unittest.main()
