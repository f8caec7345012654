"""The update checker on desktops that lack or spoil what it relies on: no
Wine prefix, folder names that are not UTF-8, relative folders in PATH, a
spoiled single-instance lock place, and a trace that nobody reads."""

import os
import time
import unittest

from tavrolin_harness import Prefix, scaled, wait_until, write_stand_in
from update_case import PROGRAM, PROGRAM_TITLE, SKIP, VER_TITLE, UpdateCheckerCase, marker, page

# A byte that is not UTF-8, as Python keeps it in a file name.
NOT_UTF8 = os.fsdecode(b"\xe9")


class NoPrefix(UpdateCheckerCase):
    """Without a prefix, drive C: is empty: the probes find nothing and keep
    probing, with no message."""

    def test_probes_keep_probing(self):
        empty = os.path.join(self.tmp, "empty")
        os.makedirs(empty)
        for case, prefix in (("an empty folder", empty), ("a missing folder", os.path.join(self.tmp, "none"))):
            with self.subTest(case):
                program = self.checker(page(marker(1)), env={"WINEPREFIX": prefix})
                _, probes_on = self.wait_for_probes(program)
                # Every probe ticks, and ticks again.
                for n in range(1, 11):
                    self.trace.wait_for("text", timeout=4, count=2, pid=program.pid, control=f"ver{n}")
                self.assert_still_runs(program)
                self.assertEqual(program.trace("msgbox"), [])
                self.assert_no_notice(program)
                self.assert_nothing_started(program)


class BytesInPaths(UpdateCheckerCase):
    """Prefix and install folder named with a byte that is not UTF-8: the
    marker is found and "start" beside the checker is started."""

    def test_marker_found_and_start_started(self):
        self.prefix = Prefix(os.path.join(self.tmp, "pfx_" + NOT_UTF8))
        self.install_dir = os.path.join(self.tmp, "install_" + NOT_UTF8)
        os.makedirs(self.install_dir)
        program = self.checker(page(marker(1)), markers=[1], env={"WINEPREFIX": self.prefix.path})
        self.wait_for_probes(program)
        self.assert_started(program, "start", 1)
        (record,) = self.records.all("start")
        self.assertEqual(record["argv"][0], os.path.join(self.install_dir, "start"))
        self.assertEqual(program.trace("msgbox"), [])


class RelativePathFolders(UpdateCheckerCase):
    """A "start" in the current folder is not found through "." or "bin" in
    PATH: Skip gives the default error report and starts nothing."""

    def test_skip_does_not_start_a_program_of_the_current_folder(self):
        for entry in (".", "bin", ""):
            with self.subTest(path_entry=entry):
                here = os.path.join(self.tmp, "here")
                write_stand_in(os.path.join(here, entry, "start"), "start", self.records.path)
                program = self.checker(
                    start=False, msgbox_answer_ms=800, env={"PATH": f"{entry}:/usr/bin"}, cwd=here
                )
                self.x.click(program.ver, *SKIP)
                box = program.wait_for_trace("msgbox")
                self.assertEqual((box["title"], box["text"]), (PROGRAM_TITLE, "Run-time error '53':\n\nFile not found"))
                self.assertNotEqual(program.wait(10), 0)
                self.assert_nothing_started(program)


class SpoiledLockPlace(UpdateCheckerCase):
    """Twenty copies started together where the lock's usual place cannot
    be used: exactly one runs on."""

    COPIES = 20

    def test_exactly_one_copy_runs(self):
        runtime_file = os.path.join(self.tmp, "runtime-file")
        open(runtime_file, "w").close()
        linked = os.path.join(self.tmp, "linked-runtime")
        os.makedirs(linked, mode=0o700)
        os.symlink(os.path.join(self.tmp, "elsewhere.lock"), os.path.join(linked, f"tavrolin-{PROGRAM}.lock"))
        for case, runtime in (("runtime folder a regular file", runtime_file), ("lock file a link", linked)):
            with self.subTest(case):
                self.end_earlier_runs()
                temp = os.path.join(self.tmp, "temp-" + os.path.basename(runtime))
                os.makedirs(temp)
                env = {"XDG_RUNTIME_DIR": runtime, "TMPDIR": temp}
                copies = [self.run_program(PROGRAM, env=env) for _ in range(self.COPIES)]
                wait_until(
                    lambda: sum(c.running() for c in copies) <= 1, scaled(40), "all copies but one to end"
                )
                (first,) = [c for c in copies if c.running()]
                first.wait_for_window(VER_TITLE)
                time.sleep(0.5)
                self.assert_still_runs(first)
                self.assertEqual([c.wait() for c in copies if c is not first], [0] * (self.COPIES - 1))
                self.assertEqual(self.x.find_windows(title=VER_TITLE, viewable=True), [first.wait_for_window(VER_TITLE)])
                self.assertFalse(os.path.lexists(os.path.join(self.tmp, "elsewhere.lock")))


class TraceFifo(UpdateCheckerCase):
    """A trace that is a FIFO never holds the program up or ends it."""

    def fifo(self):
        path = os.path.join(self.tmp, "trace.fifo")
        os.mkfifo(path)
        return path

    def test_no_reader_the_window_comes_up(self):
        program = self.run_program(PROGRAM, env={"TAVROLIN_TRACE": self.fifo()})
        program.wait_for_window(VER_TITLE)
        time.sleep(0.3)
        self.assertTrue(program.running(), program.report())

    def test_a_reader_that_goes_away_does_not_end_it(self):
        self.install_stand_in("start")
        path = self.fifo()
        reader = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
        try:
            program = self.run_program(PROGRAM, env={"TAVROLIN_TRACE": path})
            ver = program.wait_for_window(VER_TITLE)
            wait_until(lambda: self._read(reader), 10, "the first trace lines")
        finally:
            os.close(reader)
        # Skip writes "launch" and "end" to the pipe without a reader.
        self.x.click(ver, *SKIP)
        self.assertEqual(program.wait(10), 0, program.report())
        self.records.wait_for("start")

    @staticmethod
    def _read(fd):
        try:
            return os.read(fd, 65536)
        except BlockingIOError:
            return b""


if __name__ == "__main__":
    unittest.main()
