"""The client check without a Wine prefix, and in a prefix and install
folder whose names hold a byte that is not UTF-8."""

import os
import unittest

from tavrolin_harness import Prefix
from ultimate_case import CLIENT, DOWNLOAD, ERROR1_TITLE, FORM1_TITLE, PROGRAM_TITLE, UltimateTestCase

# A byte that is not UTF-8, as Python keeps it in a file name.
NOT_UTF8 = os.fsdecode(b"\xe9")


class NoPrefix(UltimateTestCase):
    """Drive C: is empty: the client is missing, error1 comes up with no
    message, and Download, with no browser at its path either, ends in the
    default error report."""

    def test_error1_then_no_browser(self):
        empty = os.path.join(self.tmp, "empty")
        os.makedirs(empty)
        for case, prefix in (("an empty folder", empty), ("a missing folder", os.path.join(self.tmp, "none"))):
            with self.subTest(case):
                try:
                    program, _ = self.start(browser=False, msgbox_answer_ms=300, env={"WINEPREFIX": prefix})
                    self.wait_event(program, "visible", form="error1", value=True)
                    error1 = self.window(program, ERROR1_TITLE)
                    self.assertEqual(program.trace("msgbox"), [])
                    self.x.click(error1, *DOWNLOAD)
                    box = self.wait_event(program, "msgbox")
                    self.assertEqual((box["title"], box["text"]), (PROGRAM_TITLE, "Run-time error '53':\n\nFile not found"))
                    self.assertNotEqual(program.wait(10), 0)
                    self.assertEqual(program.trace("launch"), [])
                finally:
                    self.kill_all()


class BytesInPaths(UltimateTestCase):
    def test_client_found(self):
        self.prefix = Prefix(os.path.join(self.tmp, "pfx_" + NOT_UTF8))
        self.install_dir = os.path.join(self.tmp, "install_" + NOT_UTF8)
        os.makedirs(self.install_dir)
        self.prefix.marker(CLIENT, content=b"MZ")
        program, _ = self.start(env={"WINEPREFIX": self.prefix.path})
        self.wait_event(program, "visible", form="Form1", value=True)
        self.window(program, FORM1_TITLE)
        self.assertEqual(program.trace("visible", form="error1", value=True), [])
        self.assertEqual(program.trace("msgbox"), [])


if __name__ == "__main__":
    unittest.main()
