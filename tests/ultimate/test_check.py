"""The step-2 window's status sequence and its one client check, by what
stands at the client's path in the prefix."""

import time
import unittest

from tavrolin_harness import locate
from ultimate_case import (
    CLIENT,
    ERROR1_TITLE,
    FORM1_TITLE,
    STEP2,
    STEP2_TITLE,
    UltimateTestCase,
)


class StatusSequence(UltimateTestCase):
    def test_timeline_then_nothing_more(self):
        program, t0 = self.start()
        step2 = self.window(program, STEP2_TITLE)
        loading = self.wait_event(program, "caption", form=STEP2, control="status", value="Loading... please wait")
        checking = self.wait_event(
            program, "caption", form=STEP2, control="status", value="Checking files... please wait"
        )
        shown = self.wait_event(program, "visible", form="error1", value=True)
        self.assert_between(loading["t"] - t0, 800, 1500, "Loading... after the load (ms)")
        self.assert_between(checking["t"] - loading["t"], 80, 500, "Checking files... after Loading... (ms)")
        self.assert_between(shown["t"] - checking["t"], 1000, 1600, "the check after Checking files... (ms)")
        self.assert_between(shown["t"] - t0, 2000, 3000, "the check after the load (ms)")

        # The path went through the hidden text box once.
        self.assertEqual([e["value"] for e in program.trace("text", form=STEP2, control="test")], [CLIENT])

        # Nothing changes after the check, however long the program runs.
        time.sleep(3)
        captions = [e["value"] for e in program.trace("caption", form=STEP2)]
        self.assertEqual(captions, ["Loading... please wait", "Checking files... please wait"])
        self.assertEqual(len(program.trace("text", form=STEP2, control="test")), 1)
        self.assertEqual(program.trace("load", form="Form1"), [])
        self.assertTrue(self.x.is_viewable(step2))
        self.assertTrue(program.running())

    def test_step2_window_frame(self):
        program, _ = self.start()
        props = self.x.window_props(self.window(program, STEP2_TITLE))
        self.assertEqual(props.min_size, (500, 212))
        self.assertEqual(props.max_size, (500, 212))
        # No taskbar button.
        self.assertTrue(
            props.skip_taskbar or "_NET_WM_WINDOW_TYPE_UTILITY" in props.window_type,
            f"{props.net_wm_state} {props.window_type}",
        )
        self.assertIn((32, 32), props.icon_sizes)


    def test_each_copy_runs_its_own_check(self):
        first, _ = self.start()
        second, _ = self.start()
        for program in (first, second):
            self.wait_event(program, "visible", form="error1", value=True)
            self.assertTrue(program.running())


class VersionRecord(unittest.TestCase):
    def test_fields(self):
        with open(locate("ultimate"), "rb") as f:
            data = f.read()
        start = data.index(b"Language=United States English\0")
        fields = dict(
            item.split("=", 1) for item in data[start:].split(b"\0\0", 1)[0].decode().split("\0") if "=" in item
        )
        self.assertEqual(fields["ProductName"], "Tavrolin v1.0 ( Corvessa ) ")
        self.assertEqual(fields["InternalName"], "ultimate")
        self.assertEqual(fields["OriginalFilename"], "ultimate.exe")
        self.assertEqual(fields["FileVersion"], "1.00")
        self.assertEqual(fields["ProductVersion"], "1.00")
        self.assertEqual(fields["FileVersionNumber"], "1.0.0.0")


class ClientPresent(UltimateTestCase):
    """An ordinary file at the path, as Windows or Wine would see it: the
    closing window takes the step-2 window's place, alone."""

    CASES = {
        "ordinary file": dict(),
        "read-only file": dict(readonly=True),
        "archive bit": dict(dosattrib="0x20"),
    }

    def check_present(self, path=CLIENT, **marker):
        self.prefix.marker(path, content=b"MZ", **marker)
        program, t0 = self.start()
        shown = self.wait_event(program, "visible", form="Form1", value=True)
        self.assert_between(shown["t"] - t0, 2000, 3000, "the closing window after the load (ms)")
        self.window(program, FORM1_TITLE)
        self.assertEqual(self.viewable_titles(program), [FORM1_TITLE])
        # error1 was loaded hidden by the closing window and never showed.
        self.assertEqual(len(program.trace("load", form="error1")), 1)
        self.assertEqual(program.trace("visible", form="error1", value=True), [])
        hidden = program.trace("visible", form=STEP2, value=False)
        self.assertEqual(len(hidden), 1)
        self.assertLessEqual(hidden[0]["t"], shown["t"])

    def test_present(self):
        for name, marker in self.CASES.items():
            with self.subTest(name):
                try:
                    self.check_present(**marker)
                finally:
                    self.kill_all()
                    self.prefix.remove(CLIENT)

    def test_found_whatever_the_letter_case(self):
        self.check_present(r"C:\Program Files\ULTIMATEBET\ultimatebet.EXE")


class ClientMissing(UltimateTestCase):
    """Nothing usable at the path: error1 comes up in front of the step-2
    window, which keeps its last status."""

    CASES = {
        "nothing there": None,
        "a folder": (CLIENT, dict(folder=True)),
        "hidden file": (CLIENT, dict(hidden=True)),
        "system file": (CLIENT, dict(system=True)),
        "hidden system file": (CLIENT, dict(dosattrib="0x6")),
        "another folder": (r"C:\Program Files\Ultimate Bet\UltimateBet.exe", {}),
        "the drive's root folder": (r"C:\UltimateBet\UltimateBet.exe", {}),
        "no suffix": (r"C:\Program Files\UltimateBet\UltimateBet", {}),
    }

    def test_missing(self):
        for name, marker in self.CASES.items():
            with self.subTest(name):
                path, attributes = marker or (None, {})
                if path:
                    self.prefix.marker(path, content=b"MZ", **attributes)
                try:
                    self.check_missing()
                finally:
                    self.kill_all()
                    if path:
                        self.prefix.remove(path)

    def check_missing(self):
        program, t0 = self.start()
        shown = self.wait_event(program, "visible", form="error1", value=True)
        self.assert_between(shown["t"] - t0, 2000, 3000, "error1 after the load (ms)")
        error1 = self.window(program, ERROR1_TITLE)
        step2 = self.window(program, STEP2_TITLE)
        self.assertEqual(self.viewable_titles(program), sorted([ERROR1_TITLE, STEP2_TITLE]))
        # Centred over the step-2 window, and in front of it.
        ex, ey, ew, eh = self.x.window_geometry(error1)
        sx, sy, sw, sh = self.x.window_geometry(step2)
        self.assertLessEqual(abs((ex + ew // 2) - (sx + sw // 2)), 1)
        self.assertLessEqual(abs((ey + eh // 2) - (sy + sh // 2)), 1)
        stacking = [w.id for w in self.x.root.query_tree().children]
        self.assertGreater(stacking.index(error1), stacking.index(step2))
        captions = [e["value"] for e in program.trace("caption", form=STEP2)]
        self.assertEqual(captions[-1], "Checking files... please wait")
        self.assertEqual(program.trace("load", form="Form1"), [])
        self.assertTrue(program.running())


if __name__ == "__main__":
    unittest.main()
