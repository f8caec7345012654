"""The step-1 window of "start": Next, clicks and keys that are not Next, a
failed start of "ultimate.exe", and two copies side by side."""

import unittest

from tavrolin_harness import locate

from start_case import (
    ARROW,
    CLICK_AREA,
    COMBO,
    NEXT_LABEL,
    PROGRAM_TITLE,
    STEP1_TITLE,
    StartTestCase,
)

_left, _top, _width, _height = CLICK_AREA


def pick_entry(test, window):
    # The fourth entry, "Ultimate Bet", chosen with the arrow keys.
    test.x.key(window, "Down", "Down", "Down")


def type_text(test, window):
    test.x.key(window, "ctrl+a")
    test.x.type_text(window, "My own poker room")


def empty_field(test, window):
    test.x.key(window, "ctrl+a", "BackSpace")


def untouched(test, window):
    pass


# Where Next is clicked, and what is in the list's edit field by then.
NEXT_CASES = [
    ("arrow, entry picked", ARROW, pick_entry),
    ("label, typed text", NEXT_LABEL, type_text),
    ("click area's top-left margin, empty field", (_left + 2, _top + 2), empty_field),
    ("click area's bottom-right margin, as shown", (_left + _width - 3, _top + _height - 3), untouched),
    ("arrow, empty field", ARROW, empty_field),
]

# Points just outside the click area, and elsewhere in the window.
ELSEWHERE = [
    (_left - 3, _top + 20),
    (_left + _width + 2, _top + 20),
    (_left + 40, _top - 3),
    (_left + 40, _top + _height + 2),
    (40, 150),  # the background
    (200, 50),  # the frame with the prompt
    (250, 192),  # the notice line
    COMBO,
]


class Step1Test(StartTestCase):
    def test_next_starts_ultimate_and_ends(self):
        for index, (case, point, prepare) in enumerate(NEXT_CASES):
            with self.subTest(case):
                program, window = self.start()
                prepare(self, window)
                self.assert_still_runs(program, 0.3)
                self.x.click(window, *point)

                record = self.records.wait_for("ultimate", count=index + 1)
                self.assertEqual(record["argv"][1:], [])  # the choice is not passed on
                self.assertEqual(record["style"], "1")
                self.assert_ends(program)
                (launch,) = program.trace("launch")
                self.assertEqual(launch["style"], 1)
                self.assertTrue(launch["argv"][0].endswith("/install/ultimate"), launch["argv"])
                end = program.trace("end")[0]
                self.assertLess(end["t"] - launch["t"], 1000)  # ends at once
                self.assert_no_forum(program)
                self.assertEqual(program.trace("unload"), [])  # no close, no Terminate
        self.assertEqual(len(self.records.all()), len(NEXT_CASES))

    def test_window_comes_up_centred(self):
        program, window = self.start()
        self.assert_centred(window, 500, 212)
        props = self.x.window_props(window)
        self.assertFalse(props.skip_taskbar)
        self.assertEqual(props.icon_sizes, [(32, 32)])
        self.assertEqual(program.trace("launch"), [])

    def test_clicks_elsewhere_and_keys_start_nothing(self):
        program, window = self.start()
        for point in ELSEWHERE:
            self.x.click(window, *point)
        self.x.key(window, "Return", "KP_Enter", "space", "Tab", "Return", "n", "alt+n", "Escape", "F4", "Escape")
        self.assert_still_runs(program, 1.5)
        self.assertEqual(self.records.all(), [])
        self.assertEqual(program.trace("launch"), [])
        self.assertEqual(self.x.find_windows(title=STEP1_TITLE, pid=program.pid, viewable=True), [window])
        self.assert_no_forum(program)

    def test_missing_ultimate_gives_the_default_error_report(self):
        program, window = self.start(ultimate=False, msgbox_answer_ms=1500)
        self.x.click(window, *ARROW)
        box = program.wait_for_trace("msgbox")
        self.assertEqual(box["title"], PROGRAM_TITLE)
        self.assertEqual(box["text"], "Run-time error '53':\n\nFile not found")
        program.wait_for_window(PROGRAM_TITLE)
        self.assertNotEqual(program.wait(10), 0)
        self.assertEqual(program.trace("launch"), [])
        self.assertEqual(self.records.all(), [])
        self.assert_no_forum(program)

    def test_two_starts_give_two_windows(self):
        first, first_window = self.start()
        second, second_window = self.start()
        self.assertNotEqual(first_window, second_window)
        self.assert_still_runs(first, 0.5)
        self.assert_still_runs(second, 0)
        self.assertEqual(len(self.x.find_windows(title=STEP1_TITLE, viewable=True)), 2)
        # Next in one (the later, on top: both are centred) ends that one alone.
        self.x.click(second_window, *ARROW)
        self.assert_ends(second)
        self.assert_still_runs(first, 0.5)
        self.assertEqual(self.x.find_windows(title=STEP1_TITLE, viewable=True), [first_window])


class VersionRecord(unittest.TestCase):
    def test_fields(self):
        with open(locate("start"), "rb") as f:
            data = f.read()
        begin = data.index(b"Language=United States English\0")
        record = data[begin:].split(b"\0\0", 1)[0].decode()
        fields = dict(item.split("=", 1) for item in record.split("\0"))
        self.assertEqual(fields["ProductName"], "Tavrolin v1.0 ( Corvessa )")
        self.assertEqual(fields["InternalName"], "start")
        self.assertEqual(fields["OriginalFilename"], "start.exe")
        self.assertEqual((fields["FileVersion"], fields["ProductVersion"]), ("1.00", "1.00"))
        self.assertEqual(fields["FileVersionNumber"], "1.0.0.0")
        self.assertIn("Tavrolin Yarvo", fields["CompanyName"])
        self.assertIn("Tavrolin Yarvo", fields["LegalCopyright"])


if __name__ == "__main__":
    unittest.main()
