"""The update-page reader when no update page comes: it goes on reading about
every five seconds without a word, except when the machine is not connected."""

import unittest

from tavrolin_harness import CLOSED_HOST
from update_case import CONNECTING, PROGRAM_TITLE, PROBE_TIMERS, UpdateCheckerCase


def stalled(test):
    test.pages.set_page("/", stall=True)  # headers never come
    return test.pages.host


def not_found(test):
    test.pages.set_page("/", "<html><body><h1>Not Found</h1>The page is gone.</body></html>", status=404)
    return test.pages.host


def refused(test):
    return CLOSED_HOST


# (case, makes the update host; whether requests reach our server)
SILENT_CASES = [
    ("a page that never finishes", stalled, True),
    ("a 404 page without the prefix", not_found, True),
    ("connection refused", refused, False),
]


class ReaderFailuresTest(UpdateCheckerCase):
    def test_silent_failures_read_again_about_every_five_seconds(self):
        for case, make_host, served in SILENT_CASES:
            with self.subTest(case):
                host = make_host(self)
                program = self.checker(hosts={"update": host})
                self.wait_for_reads(program, 2)
                starts = [e["t"] for e in self.reads_begun(program)[:3]]
                for earlier, later in zip(starts, starts[1:]):
                    # the five-second wait, then the next tick within 100 ms
                    self.assert_between(later - earlier, 4950, 6500, "from one read to the next (ms)")
                navigations = program.trace("navigate")
                self.assertGreaterEqual(len(navigations), 2)
                self.assertEqual({e["address"] for e in navigations}, {f"http://{host}/"})
                if served:
                    # by time: the program of the case before may have asked just before it ended
                    requests = [r for r in self.pages.requests_for("/") if r.t >= program.started_ms]
                    self.assertGreaterEqual(len(requests), 2)
                    self.assert_between(requests[1].t - requests[0].t, 4800, 6500, "between two requests (ms)")
                self.assertEqual(self.excerpts(program), [])
                for timer in PROBE_TIMERS:
                    self.assertEqual(self.probe_switches(program, timer), [], timer)
                self.assertEqual(program.trace("msgbox"), [])
                self.assertEqual(
                    [e["value"] for e in program.trace("caption", control="Label1")][-1], CONNECTING
                )
                self.assert_still_runs(program)
        self.assertEqual(self.records.all(), [])

    def test_unresolvable_host_says_not_connected_and_ends(self):
        program = self.checker(hosts={"update": "update.tavrolin.invalid"}, msgbox_answer_ms=600)
        box = program.wait_for_trace("msgbox", timeout=10)
        self.assertEqual((box["title"], box["text"]), (PROGRAM_TITLE, "Your not connected to the internet"))
        (first_read,) = self.reads_begun(program)
        self.assert_between(box["t"] - first_read["t"], 4950, 7000, "the message after the read began (ms)")
        program.wait_for_window(PROGRAM_TITLE)
        self.assert_ends(program, 0, timeout=10)
        self.assert_between(program.trace("end")[0]["t"] - box["t"], 500, 3000, "the end after the message (ms)")
        self.assertEqual(len(program.trace("msgbox")), 1)
        self.assertEqual(len(self.reads_begun(program)), 1)
        self.assertEqual(program.trace("unload"), [])
        self.assert_nothing_started(program)


if __name__ == "__main__":
    unittest.main()
