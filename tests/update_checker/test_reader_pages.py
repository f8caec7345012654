"""The update-page reader against pages of every shape: what it stores as the
excerpt, and when it switches the probes on."""

import html
import unittest

from update_case import PREFIX, PROBE_TIMERS, UpdateCheckerCase, marker, page

# Words enough to push the prefix past the 49th character.
LEAD = "Read the release notes on our web site before you install the update from "
assert len(LEAD) > 49
NAMED = "Newest version: " + marker(3)

# (case, page, HTTP status, the excerpt: one text, several allowed, or None
# when the page is no update page)
CASES = [
    ("exactly the marker path", page(marker(2)), 200, marker(2)),
    ("the path, a line break and more text", page(marker(2), "Released today: download it now."), 200, marker(2)),
    ("the prefix alone", page(PREFIX), 200, PREFIX),
    ("the prefix only after other words", page(NAMED), 200, NAMED[:49]),
    ("the prefix only after the 49th character", page(LEAD + PREFIX), 200, LEAD[:49]),
    ("the prefix in lower case", page(marker(2).lower()), 200, None),
    ("a leading line break", page("", marker(2)), 200, "\n" + marker(2)[:48]),
    # A no-break space survives white-space collapsing; a browser may give it
    # as a blank.
    (
        "a leading no-break space",
        page("&nbsp;" + html.escape(marker(2)), raw=True),
        200,
        ("\u00a0" + marker(2)[:48], " " + marker(2)[:48]),
    ),
    ("the 50-character path of 1.0.10", page(marker(10)), 200, marker(10)[:49]),
    ("an error page that holds the path", page(marker(4)), 404, marker(4)),
]


class ReaderPagesTest(UpdateCheckerCase):
    def test_what_each_page_stores(self):
        for case, body, status, expected in CASES:
            with self.subTest(case):
                program = self.checker(body, status=status)
                if expected is None:
                    self.wait_for_reads(program, 1, timeout=10)
                    self.assertEqual(self.excerpts(program), [])
                    for timer in PROBE_TIMERS:
                        self.assertEqual(self.probe_switches(program, timer), [], timer)
                else:
                    stored, _ = self.wait_for_probes(program)
                    allowed = expected if isinstance(expected, tuple) else (expected,)
                    self.assertIn(stored["value"], allowed)
                    self.assertEqual(len(self.excerpts(program)), 1)
                self.assert_still_runs(program)
                self.assertEqual(program.trace("msgbox"), [])
        (request, *_) = self.pages.requests_for("/")
        self.assertEqual(request.method, "GET")

    def test_a_later_read_without_the_prefix_keeps_the_excerpt(self):
        program = self.checker(page(marker(2)))
        self.pages.wait_for_request("/")
        self.pages.set_page("/", page("Down for maintenance, back soon."))
        self.wait_for_probes(program)
        read2_end = self.wait_for_reads(program, 2, timeout=16)
        self.assertEqual(self.excerpts(program), [marker(2)])
        for timer in PROBE_TIMERS:
            self.assertEqual(self.probe_switches(program, timer), [True], timer)
        # The probes go on comparing with the stored excerpt.
        self.trace.wait_for(
            lambda e: e["event"] == "text" and e.get("control") == "ver2" and e["t"] > read2_end["t"],
            timeout=3,
            pid=program.pid,
        )
        self.assert_still_runs(program)


if __name__ == "__main__":
    unittest.main()
