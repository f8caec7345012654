"""The status window `ver` of the update checker: one copy at a time, the
close box, Skip, a missing site chooser, and a start minimised."""

import time
import unittest

from update_case import (
    ARROW,
    ARROW_TOP_STRIP,
    PROGRAM,
    PROGRAM_TITLE,
    SKIP,
    SKIP_LABEL,
    VER_TITLE,
    UpdateCheckerCase,
)

STEP1_TITLE = "Tavrolin v1.0 ( Corvessa ) - Step 1 / 2"

# Where Skip is clicked, in client pixels of `ver`.
SKIP_POINTS = [
    ("the arrow's top rows", ARROW_TOP_STRIP),
    ("the arrow", ARROW),
    ("the word Skip", SKIP_LABEL),
    ("the click area's bottom-left corner, outside arrow and word", (337, 184)),
    ("the click area's bottom-right corner, outside arrow and word", (392, 184)),
]


class StatusWindowTest(UpdateCheckerCase):
    def test_second_copy_ends_unseen_and_the_first_goes_on(self):
        first = self.checker()
        time.sleep(0.3)  # the first copy is in its page reader's wait
        second = self.run_program(PROGRAM)
        seen = set()
        while second.running():
            seen.update(self.x.find_windows(pid=second.pid, viewable=True))
            time.sleep(0.01)
        self.assertEqual(second.wait(), 0, second.report())
        self.assertEqual(seen, set(), "the second copy showed a window")
        self.assertEqual([e["event"] for e in second.trace()], ["run", "load", "end"])

        self.assert_still_runs(first, 0.5)
        self.assertEqual(self.x.find_windows(title=VER_TITLE, pid=first.pid, viewable=True), [first.ver])
        self.assertEqual(self.records.all(), [])
        # The first copy is undisturbed: its Skip still works.
        self.x.click(first.ver, *SKIP)
        self.assert_started(first, "start", 1)

    def test_closing_ver_ends_and_starts_nothing(self):
        program = self.checker()
        time.sleep(0.5)
        self.x.close_window(program.ver)
        self.assert_ends(program)
        self.assert_nothing_started(program)
        self.assertEqual(program.trace("msgbox"), [])

    def test_skip_starts_start_and_ends(self):
        for case, point in SKIP_POINTS:
            with self.subTest(case):
                program = self.checker()
                time.sleep(0.3)  # in the page reader's wait
                self.x.click(program.ver, *point)
                launch = self.assert_started(program, "start", 1)
                self.assertTrue(launch["argv"][0].endswith("/install/start"), launch["argv"])
        self.assertEqual(len(self.records.all()), len(SKIP_POINTS))

    def test_missing_start_gives_the_default_error_report(self):
        program = self.checker(start=False, msgbox_answer_ms=800)
        self.x.click(program.ver, *SKIP)
        box = program.wait_for_trace("msgbox")
        self.assertEqual((box["title"], box["text"]), (PROGRAM_TITLE, "Run-time error '53':\n\nFile not found"))
        program.wait_for_window(PROGRAM_TITLE)
        self.assertNotEqual(program.wait(10), 0)
        self.assertEqual(len(program.trace("msgbox")), 1)
        self.assert_nothing_started(program)

    def test_window_style_brings_the_first_window_up_minimised_or_normal(self):
        for name, title in [(PROGRAM, VER_TITLE), ("start", STEP1_TITLE)]:
            for style, iconic in [("2", True), ("1", False)]:
                with self.subTest(program=name, style=style):
                    self.end_earlier_runs()
                    program = self.run_program(name, env={"TAVROLIN_WINDOW_STYLE": style})
                    program.wait_for_trace("visible", value=True)
                    (window,) = self.wait_until(
                        lambda: self.x.find_windows(title=title, pid=program.pid), 10, f"the window of {name}"
                    )
                    self.assertEqual(self.x.window_props(window).iconic, iconic)


if __name__ == "__main__":
    unittest.main()
