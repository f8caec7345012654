"""Closing the step-1 window of "start": the forum window, its timer and
"Visit our forum!"."""

import unittest

from start_case import FORUM_ADDRESS, FORUM_TITLE, PROGRAM_TITLE, VISIT_FORUM, StartTestCase


class ForumTest(StartTestCase):
    def close_step1(self, **options):
        """Starts "start", closes its step-1 window as a window manager would,
        and gives the program, the forum window and the trace line of its load."""
        program, window = self.start(**options)
        self.x.close_window(window)
        loaded = program.wait_for_trace("load", form="forum")
        forum = program.wait_for_window(FORUM_TITLE)
        return program, forum, loaded

    def test_closing_brings_up_forum_which_ends_after_nine_seconds(self):
        self.install_browser()
        program, forum, loaded = self.close_step1()
        self.assertEqual([e["form"] for e in program.trace("unload")], ["Form1"])
        self.assert_centred(forum, 399, 305)
        props = self.x.window_props(forum)
        self.assertTrue(props.skip_taskbar or "_NET_WM_WINDOW_TYPE_UTILITY" in props.window_type, props)
        self.assertIsNotNone(props.motif_hints, props)
        self.assertEqual(props.motif_hints[2] if props.motif_hints[0] & 2 else None, 0, props)  # no decorations

        self.assert_ends(program, timeout=15)
        end = program.trace("end")[0]
        # The timer's tick at 9 s, not the end of the 10-second wait that began with the load.
        self.assertTrue(8500 <= end["t"] - loaded["t"] <= 9800, end["t"] - loaded["t"])
        self.assertEqual(self.records.all(), [])
        self.assertEqual(program.trace("launch"), [])
        self.assertEqual(program.trace("msgbox"), [])

    def test_visit_our_forum_opens_the_forum_and_ends(self):
        self.install_browser()
        program, forum, loaded = self.close_step1()
        self.x.click(forum, *VISIT_FORUM)
        record = self.records.wait_for("iexplore.exe")
        self.assertEqual(record["argv"][1:], [FORUM_ADDRESS])
        self.assertEqual(record["style"], "1")
        self.assert_ends(program)
        end = program.trace("end")[0]
        self.assertLess(end["t"] - loaded["t"], 5000)  # well before the timer
        self.assertEqual(len(self.records.all()), 1)
        self.assertNotIn("ultimate", [r["name"] for r in self.records.all()])

    def test_space_presses_the_focused_button(self):
        # "Visit our forum!" holds the focus when the window opens.
        self.install_browser()
        program, forum, _ = self.close_step1()
        self.x.key(forum, "space")
        record = self.records.wait_for("iexplore.exe")
        self.assertEqual(record["argv"][1:], [FORUM_ADDRESS])
        self.assert_ends(program)

    def test_missing_browser_gives_the_default_error_report(self):
        program, forum, _ = self.close_step1(msgbox_answer_ms=1500)
        self.x.click(forum, *VISIT_FORUM)
        box = program.wait_for_trace("msgbox")
        self.assertEqual(box["title"], PROGRAM_TITLE)
        self.assertRegex(box["text"], r"^Run-time error '\d+':\n\n")
        self.assertNotEqual(program.wait(10), 0)
        self.assertEqual(program.trace("launch"), [])
        self.assertEqual(self.records.all(), [])


if __name__ == "__main__":
    unittest.main()
