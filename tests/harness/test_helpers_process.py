"""The shared helpers in real processes, run through tavrolin-probe-helpers:
the start of the next program, the browser's argument, the instance lock,
failed starts, Pause and the end of a program from inside a wait."""

import os
import signal
import unittest

from tavrolin_harness import BROWSER_PATH, TavrolinTestCase, process_alive

PROBE = "tavrolin-probe-helpers"
COMMAND1 = (245, 22)  # centre of the probe window's button, in client pixels


class LaunchAndEndTest(TavrolinTestCase):
    def test_started_program_runs_on_alone_and_does_not_hold_the_lock(self):
        self.install_stand_in("start", linger=30)
        starter = self.run_program(PROBE, ["launch", "Start.exe", "1"])
        starter.wait_for_output("previous-instance false")  # the starter holds the lock
        self.assertEqual(starter.wait(), 0)

        record = self.records.wait_for("start")
        self.assertEqual(os.path.realpath(record["argv"][0]), os.path.realpath(os.path.join(self.install_dir, "start")))
        self.assertEqual(record["argv"][1:], [])
        self.assertEqual(record["style"], "1")
        self.assertNotEqual(record["sid"], starter.pid, "runs in a session of its own")
        [launch] = starter.trace("launch")
        self.assertEqual((launch["style"], [os.path.realpath(a) for a in launch["argv"]]),
                         (1, [os.path.realpath(record["argv"][0])]))
        self.assertEqual(starter.trace("end")[-1]["status"], 0)

        self.assertTrue(process_alive(record["pid"]), "runs on after its starter ended")
        second = self.run_program(PROBE, ["lock"])
        second.wait_for_output("previous-instance (true|false)")
        self.assertIn("previous-instance false", second.stdout())
        self.assertTrue(process_alive(record["pid"]))
        self.assertEqual(record["fds"], [], "inherits no descriptor but standard input, output and error")

    def first_window_of_started_program(self, style):
        self.install_program(PROBE)
        starter = self.run_program(PROBE, ["launch", f"{PROBE} window", style])
        self.assertEqual(starter.wait(), 0)
        run = self.trace.wait_for(lambda e: e["event"] == "run" and e["pid"] != starter.pid)
        # Read once mapped: the hints are set before the window is mapped.
        return self.x.window_props(self.x.wait_for_window("Probe", pid=run["pid"]))

    def test_window_style_1_brings_the_first_window_up_normal(self):
        props = self.first_window_of_started_program("1")
        self.assertFalse(props.iconic)
        self.assertNotIn("_NET_WM_STATE_HIDDEN", props.net_wm_state)

    def test_window_style_2_brings_the_first_window_up_minimised(self):
        self.assertTrue(self.first_window_of_started_program("2").iconic)


class InstanceLockTest(TavrolinTestCase):
    def test_a_second_copy_sees_the_first_until_it_is_killed(self):
        first = self.run_program(PROBE, ["lock"])
        first.wait_for_output("previous-instance false")
        second = self.run_program(PROBE, ["lock"])
        second.wait_for_output("previous-instance true")

        for program in (first, second):
            program.popen.send_signal(signal.SIGKILL)
            self.assertEqual(program.wait(), -signal.SIGKILL)
        third = self.run_program(PROBE, ["lock"])
        third.wait_for_output("previous-instance (true|false)")
        self.assertIn("previous-instance false", third.stdout())


class OpenPageAndEndTest(TavrolinTestCase):
    def test_the_address_reaches_the_browser_as_one_unchanged_argument(self):
        self.install_browser()
        address = "http://127.0.0.1:1/a page/\"quoted\" 'single';x=1 & $HOME \\tail"
        probe = self.run_program(PROBE, ["open", address])
        self.assertEqual(probe.wait(), 0)

        record = self.records.wait_for("iexplore.exe")
        self.assertEqual(record["argv"][1:], [address])
        self.assertEqual(os.path.realpath(record["argv"][0]), os.path.realpath(self.prefix.unix_path(BROWSER_PATH)))
        self.assertEqual(record["style"], "1")
        [launch] = probe.trace("launch")
        self.assertEqual((launch["style"], launch["argv"][1:]), (1, [address]))


class FailedStartTest(TavrolinTestCase):
    # (what is wrong, probe command, error number, its text)
    CASES = [
        ("no such program", ["launch", "nosuch.exe", "1"], 53, "File not found"),
        ("no execute right", ["launch", "start.exe", "1"], 70, "Permission denied"),
        ("no browser at the browser path", ["open", "http://127.0.0.1:1/"], 53, "File not found"),
    ]

    def test_a_failed_start_shows_the_default_error_report_and_starts_nothing(self):
        self.install_stand_in("start", executable=False)
        for what, command, number, text in self.CASES:
            with self.subTest(what):
                probe = self.run_program(PROBE, command, msgbox_answer_ms=300)
                status = probe.wait()
                self.assertNotEqual(status, 0)
                self.assertEqual(
                    [(e["title"], e["text"]) for e in probe.trace("msgbox")],
                    [("Probe", f"Run-time error '{number}':\n\n{text}")],
                )
                self.assertEqual(probe.trace("launch"), [])
                self.assertEqual(probe.trace("end")[-1]["status"], status)
        self.assertEqual(self.records.all(), [], "nothing was started")


class PauseTest(TavrolinTestCase):
    def test_pause_handles_clicks_while_it_waits_and_sleeps_rather_than_spins(self):
        probe = self.run_program(PROBE, ["pause", "3"])
        win = probe.wait_for_window("Probe")
        probe.wait_for_output("pausing")
        self.x.click(win, *COMMAND1)
        probe.wait_for_output("clicked")
        match = probe.wait_for_output(r"paused (\d+) (\d+)", timeout=15)
        wall_ms, processor_ms = int(match.group(1)), int(match.group(2))

        self.assertEqual(probe.wait(), 0)
        self.assertLess(probe.stdout().index("clicked"), probe.stdout().index("paused"))
        self.assertGreaterEqual(wall_ms, 2950)
        self.assertLess(wall_ms, 4500)
        self.assertLess(processor_ms, 1000, "a spinning wait would use the processor for all of its 3 s")

    def test_a_handler_that_ends_the_program_inside_another_handlers_pause(self):
        probe = self.run_program(PROBE, ["end-in-pause"])
        self.assertEqual(probe.wait(), 0)
        output = probe.stdout().splitlines()
        self.assertEqual(output, ["pausing", "ending"], "the wait never returns, and no unload handler runs")
        self.assertEqual(probe.trace("unload"), [])
        [run], [end] = probe.trace("run"), probe.trace("end")
        self.assertLess(end["t"] - run["t"], 4000, "ended at the other timer's tick, long before the 5 s wait")


class FileExistsTest(TavrolinTestCase):
    def test_what_counts_as_present_in_a_prefix(self):
        folder = r"C:\Program Files\Tavrolin Yarvo\Version"
        self.prefix.marker(folder + r"\1.0.1.exe")
        self.prefix.marker(folder + r"\1.0.2.exe", readonly=True)
        self.prefix.marker(folder + r"\1.0.3.exe", hidden=True)
        self.prefix.marker(folder + r"\1.0.4.exe", system=True)
        self.prefix.marker(folder + r"\1.0.5.exe", folder=True)
        cases = {
            folder + r"\1.0.1.exe": True,
            r"c:\PROGRAM FILES\tavrolin yarvo\version\1.0.1.EXE": True,
            folder + r"\1.0.2.exe": True,
            folder + r"\1.0.3.exe": False,
            folder + r"\1.0.4.exe": False,
            folder + r"\1.0.5.exe": False,
            folder + r"\1.0.6.exe": False,
            r"C:\Program Files\UltimateBet\UltimateBet.exe": False,
        }
        probe = self.run_program(PROBE, ["fileexists", *cases])
        self.assertEqual(probe.wait(), 0)
        expected = [("true " if present else "false ") + path for path, present in cases.items()]
        self.assertEqual(probe.stdout().splitlines(), expected)


if __name__ == "__main__":
    unittest.main()
