"""The version probes: the installed version's marker file against the path
that the update page names."""

import time
import unittest

from update_case import (
    CHECKING,
    CONNECTING,
    NOTICE_TITLE,
    PREFIX,
    PROGRAM_TITLE,
    UpdateCheckerCase,
    marker,
    page,
)

# (installed version, its probe's first tick after the probes start, ms)
EQUAL_CASES = [(2, (90, 800)), (9, (90, 800)), (1, (900, 1900))]

# Pages that name something else than the installed 1.0.2.
DIFFERENT_PAGES = [
    # The prefix must be there too, in its own letter case, for a page to count.
    ("the path with a lower-case drive letter", page("c" + marker(2)[1:], PREFIX)),
    ("another version", page(marker(3))),
]


class ProbesTest(UpdateCheckerCase):
    def test_no_marker_only_sets_the_status_and_the_boxes(self):
        program = self.checker(page(marker(2)))
        _, probes_on = self.wait_for_probes(program)
        self.trace.wait_for("text", timeout=4, pid=program.pid, control="ver1")  # Timer1 has ticked too
        time.sleep(0.3)
        # What came after, but for the start of the next read.
        after = [
            e
            for e in program.trace()
            if e["t"] > probes_on and e["event"] != "navigate" and e.get("value") != CONNECTING
        ]
        self.assertEqual(
            {(e["event"], e.get("control")) for e in after},
            {("caption", "Label1"), *{("text", f"ver{n}") for n in range(1, 11)}},
        )
        self.assertEqual({e["value"] for e in after if e["event"] == "caption"}, {CHECKING})
        for n in range(1, 11):
            self.assertEqual({e["value"] for e in after if e.get("control") == f"ver{n}"}, {marker(n)})
        self.assert_still_runs(program)
        self.assert_no_notice(program)
        self.assert_nothing_started(program)

    def test_installed_version_named_by_the_page_goes_on_to_start(self):
        for version, (low, high) in EQUAL_CASES:
            with self.subTest(version=version):
                self.end_earlier_runs()
                self.prefix.remove(PREFIX)
                program = self.checker(page(marker(version)), markers=[version])
                _, probes_on = self.wait_for_probes(program)
                launch = self.assert_started(program, "start", 1)
                self.assert_between(launch["t"] - probes_on, low, high, "start after the probes started (ms)")
                self.assert_no_notice(program)

    def test_page_naming_something_else_brings_up_one_notice(self):
        for case, body in DIFFERENT_PAGES:
            with self.subTest(case):
                program = self.checker(body, markers=[2])
                _, probes_on = self.wait_for_probes(program)
                shown = program.wait_for_trace("visible", form="newversion", value=True)
                self.assert_between(shown["t"] - probes_on, 90, 800, "the notice after the probes started (ms)")
                program.wait_for_window(NOTICE_TITLE)
                time.sleep(1.2)
                # Shown again on every tick: each tick switches Timer10 off anew.
                offs = [e for e in program.trace("enabled", control="Timer10") if e["value"] is False]
                self.assertGreaterEqual(len(offs), 5)
                self.assertEqual(self.probe_switches(program, "Timer10")[-1], False)
                self.assertEqual(len(self.notice_windows(program)), 1)
                self.assertEqual(len(program.trace("load", form="newversion")), 1)
                self.assertEqual(len(program.trace("visible", form="newversion")), 1)
                self.assert_still_runs(program)
                self.assert_nothing_started(program)

    def test_marker_of_1_0_10_gets_the_notice_after_every_read(self):
        program = self.checker(page(marker(10)), markers=[10])
        self.wait_for_probes(program)
        program.wait_for_window(NOTICE_TITLE)
        self.assertEqual(self.probe_switches(program, "Timer10"), [True, False])
        # The next read that finds the prefix switches it on again, and its
        # next tick brings the notice again and switches it off.
        self.trace.wait_for("enabled", timeout=10, count=4, pid=program.pid, control="Timer10")
        self.assertEqual(self.probe_switches(program, "Timer10"), [True, False, True, False])
        self.assertEqual(self.excerpts(program), [marker(10)[:49]] * 2)
        self.assertEqual(len(self.notice_windows(program)), 1)
        self.assert_still_runs(program)
        self.assert_nothing_started(program)

    def test_markers_of_1_0_1_and_1_0_2_with_the_page_naming_1_0_1(self):
        program = self.checker(page(marker(1)), markers=[1, 2])
        _, probes_on = self.wait_for_probes(program)
        shown = program.wait_for_trace("visible", form="newversion", value=True)
        self.assert_between(shown["t"] - probes_on, 90, 800, "the notice after the probes started (ms)")
        launch = self.assert_started(program, "start", 1)
        self.assert_between(launch["t"] - probes_on, 900, 1900, "start after the probes started (ms)")

    def test_missing_start_says_unexpected_error_and_ends(self):
        program = self.checker(page(marker(2)), markers=[2], start=False, msgbox_answer_ms=600)
        self.wait_for_probes(program)
        box = program.wait_for_trace("msgbox")
        self.assertEqual((box["title"], box["text"]), (PROGRAM_TITLE, "Unexpected error..."))
        program.wait_for_window(PROGRAM_TITLE)
        self.assert_ends(program, 0)
        self.assertEqual(len(program.trace("msgbox")), 1)
        self.assert_nothing_started(program)
        self.assert_no_notice(program)


if __name__ == "__main__":
    unittest.main()
