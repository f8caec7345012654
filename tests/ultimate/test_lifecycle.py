"""Closing the step-2 window at each stage of its sequence: the program ends
when no window is left, and a window that a handler touches again comes back
hidden, with its sequence and check running once more."""

import time
import unittest

from ultimate_case import (
    CANCEL,
    CLIENT,
    ERROR1_TITLE,
    FORM1_TITLE,
    STEP2,
    STEP2_TITLE,
    UltimateTestCase,
)


class ClosingTheStep2Window(UltimateTestCase):
    def test_before_the_check_ends_the_program(self):
        program, t0 = self.start()
        step2 = self.window(program, STEP2_TITLE)
        time.sleep(0.3)
        self.x.close_window(step2)
        self.assert_ends(program)
        self.assertLess(program.trace("end")[0]["t"] - t0, 1000)
        self.assertEqual(program.trace("load", form="error1"), [])
        self.assertEqual(program.trace("load", form="Form1"), [])
        self.assertEqual(program.trace("text"), [])
        self.assertEqual(self.records.all(), [])

    def test_during_the_wait_the_check_still_runs_then_runs_again(self):
        program, t0 = self.start()
        step2 = self.window(program, STEP2_TITLE)
        checking = self.wait_event(
            program, "caption", form=STEP2, control="status", value="Checking files... please wait"
        )
        time.sleep(0.3)
        self.x.close_window(step2)
        self.wait_event(program, "unload", form=STEP2)

        # The wait runs to its end; its last lines load the window anew, hidden.
        reload = self.wait_event(program, "load", form=STEP2, count=2)
        self.assert_between(reload["t"] - checking["t"], 800, 1500, "reload after the wait began (ms)")
        shown = self.wait_event(program, "visible", form="error1", value=True)
        self.assert_between(shown["t"] - reload["t"], 50, 600, "the check after the reload (ms)")
        self.window(program, ERROR1_TITLE)

        # The window's own sequence runs once more, to a second check.
        second = self.wait_event(program, "text", timeout=6, form=STEP2, control="test", count=2)
        self.assertEqual(second["value"], CLIENT)
        self.assert_between(second["t"] - reload["t"], 1900, 3000, "second check after the reload (ms)")
        self.assertEqual(
            [e["value"] for e in program.trace("visible", form=STEP2)],
            [True, False],
            "the reloaded window stays hidden",
        )
        self.assertEqual(self.viewable_titles(program), [ERROR1_TITLE])
        self.assertEqual(program.trace("load", form="Form1"), [])
        self.assertTrue(program.running())

    def test_after_error1_came_up_error1_stays_and_closing_it_ends(self):
        program, _ = self.start()
        error1 = self.window(program, ERROR1_TITLE)
        self.x.close_window(self.window(program, STEP2_TITLE))
        self.wait_event(program, "unload", form=STEP2)
        self.assert_still_runs(program, 1.0)
        self.assertEqual(self.viewable_titles(program), [ERROR1_TITLE])
        self.assertEqual(len(program.trace("load", form=STEP2)), 1)

        self.x.close_window(error1)
        self.assert_ends(program)
        self.assertEqual(self.records.all(), [])
        self.assertEqual(program.trace("load", form="Form1"), [])

    def test_cancel_after_it_was_closed_reloads_it_and_checks_again(self):
        program, _ = self.start()
        error1 = self.window(program, ERROR1_TITLE)
        self.x.close_window(self.window(program, STEP2_TITLE))
        self.wait_event(program, "unload", form=STEP2)

        self.x.click(error1, *CANCEL)
        reload = self.wait_event(program, "load", form=STEP2, count=2)
        self.window(program, FORM1_TITLE)
        # Its sequence and check run again; error1 comes up over the closing window.
        again = self.wait_event(program, "visible", form="error1", value=True, count=2)
        self.assert_between(again["t"] - reload["t"], 2000, 3000, "second check after the reload (ms)")
        self.wait_until(
            lambda: self.viewable_titles(program) == sorted([ERROR1_TITLE, FORM1_TITLE]), 5, "error1 and Form1"
        )
        stacking = [w.id for w in self.x.root.query_tree().children]
        error1_again = self.window(program, ERROR1_TITLE)
        form1 = self.window(program, FORM1_TITLE)
        self.assertGreater(stacking.index(error1_again), stacking.index(form1))
        self.assertEqual(len(program.trace("load", form="Form1")), 1)
        self.assertTrue(program.running())


if __name__ == "__main__":
    unittest.main()
