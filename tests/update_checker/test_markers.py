"""What counts as an installed version's marker file: a plain or read-only
file does; a folder, or a file with the hidden or the system attribute, does
not."""

import unittest

from update_case import PREFIX, UpdateCheckerCase, marker, page

# (case, how the marker of 1.0.2 is made, whether the probe finds it)
KINDS = [
    ("a folder", {"folder": True}, False),
    ("a hidden file", {"hidden": True}, False),
    ("a system file", {"system": True}, False),
    ("a read-only file", {"readonly": True}, True),
]


class MarkerKindsTest(UpdateCheckerCase):
    def test_marker_kinds(self):
        for case, kind, present in KINDS:
            with self.subTest(case):
                self.end_earlier_runs()
                self.prefix.remove(PREFIX)
                self.prefix.marker(marker(2), **kind)
                # The page names 1.0.2: a marker found is the version installed.
                program = self.checker(page(marker(2)))
                _, probes_on = self.wait_for_probes(program)
                if present:
                    launch = self.assert_started(program, "start", 1)
                    self.assert_between(launch["t"] - probes_on, 90, 800, "start after the probes started (ms)")
                else:
                    self.trace.wait_for(
                        lambda e: e["event"] == "text" and e.get("control") == "ver2" and e["t"] > probes_on + 500,
                        timeout=4,
                        pid=program.pid,
                    )
                    self.assert_still_runs(program)
                    self.assert_nothing_started(program)
                    self.assert_no_notice(program)


if __name__ == "__main__":
    unittest.main()
