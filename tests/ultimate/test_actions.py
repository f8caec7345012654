"""The result windows' actions: what each starts and how the program ends."""

import time
import unittest

from ultimate_case import (
    CANCEL,
    CLIENT,
    DOWNLOAD,
    ERROR1_TITLE,
    FORM1_TITLE,
    FORUM_HOST,
    NO_THANKS,
    PROGRAM_TITLE,
    STEP2,
    VISIT_FORUM,
    WEB_HOST,
    UltimateTestCase,
)


class Error1Actions(UltimateTestCase):
    def error1(self, **env):
        program, _ = self.start(**env)
        return program, self.window(program, ERROR1_TITLE)

    def test_download_opens_the_download_page_and_ends(self):
        program, error1 = self.error1()
        self.x.click(error1, *DOWNLOAD)
        self.assert_browser_opened(program, f"http://{WEB_HOST}/redirect.html")

    def test_download_without_browser_ends_in_the_error_report(self):
        program, _ = self.start(browser=False, msgbox_answer_ms=300)
        error1 = self.window(program, ERROR1_TITLE)
        self.x.click(error1, *DOWNLOAD)
        box = self.wait_event(program, "msgbox")
        self.assertEqual(box["title"], PROGRAM_TITLE)
        self.assertEqual(box["text"], "Run-time error '53':\n\nFile not found")
        self.assertNotEqual(program.wait(10), 0)
        self.assertEqual(self.records.all(), [])
        self.assertEqual(program.trace("launch"), [])

    def test_cancel_leads_to_the_closing_window(self):
        program, error1 = self.error1()
        self.x.click(error1, *CANCEL)
        shown = self.wait_event(program, "visible", form="Form1", value=True)
        self.window(program, FORM1_TITLE)
        self.assertEqual(self.viewable_titles(program), [FORM1_TITLE])
        # Both put away, not unloaded.
        self.assertEqual(program.trace("unload"), [])
        self.assertEqual(len(program.trace("visible", form="error1", value=False)), 1)
        self.assertEqual(len(program.trace("visible", form=STEP2, value=False)), 1)
        # The closing window's wait runs as after a found client.
        greyed = self.wait_event(program, "enabled", form="Form1", control="Command2", value=False)
        self.assert_between(greyed["t"] - shown["t"], 0, 500, "greyed after the closing window showed (ms)")
        self.assertTrue(program.running())
        self.assertEqual(self.records.all(), [])


class ClosingWindowActions(UltimateTestCase):
    def closing_window(self):
        self.prefix.marker(CLIENT, content=b"MZ")
        program, _ = self.start()
        win = self.window(program, FORM1_TITLE)
        shown = self.wait_event(program, "visible", form="Form1", value=True)
        return program, win, shown["t"]

    def test_no_thanks_greyed_for_seven_seconds_then_ends(self):
        program, win, shown = self.closing_window()
        greyed = self.wait_event(program, "enabled", form="Form1", control="Command2", value=False)
        self.assert_between(greyed["t"] - shown, 0, 500, "greyed after the window showed (ms)")
        # Clicks on the greyed button do nothing.
        for _ in range(2):
            time.sleep(1.5)
            self.x.click(win, *NO_THANKS)
            self.assert_still_runs(program, 0.3)
        enabled = self.wait_event(program, "enabled", timeout=12, form="Form1", control="Command2", value=True)
        self.assert_between(enabled["t"] - greyed["t"], 6700, 8000, "greyed for (ms)")
        self.assertEqual(len(program.trace("enabled", form="Form1", control="Command2")), 2)
        self.assertEqual([e["value"] for e in program.trace("enabled", form="Form1", control="Timer1")], [False])
        self.x.click(win, *NO_THANKS)
        self.assert_ends(program)
        self.assertEqual(self.records.all(), [])

    def test_visit_forum_during_the_wait(self):
        program, win, _ = self.closing_window()
        self.wait_event(program, "enabled", form="Form1", control="Command2", value=False)
        time.sleep(1)
        self.x.click(win, *VISIT_FORUM)
        self.assert_browser_opened(program, f"http://{FORUM_HOST}/")
        # The wait never finished.
        self.assertEqual(program.trace("enabled", form="Form1", control="Command2", value=True), [])

    def test_visit_forum_after_the_wait(self):
        program, win, _ = self.closing_window()
        self.wait_event(program, "enabled", timeout=12, form="Form1", control="Command2", value=True)
        self.x.click(win, *VISIT_FORUM)
        self.assert_browser_opened(program, f"http://{FORUM_HOST}/")

    def test_close_box_ends_during_and_after_the_wait(self):
        for after_wait in (False, True):
            with self.subTest(after_wait=after_wait):
                try:
                    program, win, _ = self.closing_window()
                    self.wait_event(program, "enabled", timeout=12, form="Form1", control="Command2", value=after_wait)
                    self.x.close_window(win)
                    self.assert_ends(program)
                    self.assertEqual(self.records.all(), [])
                    if not after_wait:
                        self.assertEqual(program.trace("enabled", form="Form1", control="Command2", value=True), [])
                finally:
                    self.kill_all()
                    self.prefix.remove(CLIENT)


if __name__ == "__main__":
    unittest.main()
