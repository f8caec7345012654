"""What the process-level tests of "ultimate" share: its windows' titles, the
places of their buttons, the client's path, and a run of the program in the
test's prefix with the browser stand-in in place."""

from tavrolin_harness import TavrolinTestCase, places

CLIENT = r"C:\Program Files\UltimateBet\UltimateBet.exe"

STEP2 = "TavrolinProjectForm1"
STEP2_TITLE = "Tavrolin v1.0 ( Corvessa ) - Step 2 / 2"
ERROR1_TITLE = "Error 11: Poker Site not found."
FORM1_TITLE = ' Thank you for using " Tavrolin v1.0 (Corvessa " '
PROGRAM_TITLE = "Tavrolin v1.0 ( Corvessa )"

# The buttons' centres, in client pixels.
DOWNLOAD = places.ERROR1_DOWNLOAD
CANCEL = places.ERROR1_CANCEL
VISIT_FORUM = places.CLOSING_VISIT_FORUM
NO_THANKS = places.CLOSING_NO_THANKS

# Hosts handed to the program; the browser stand-in only records them.
WEB_HOST = "www.web-site.invalid"
FORUM_HOST = "forum.forum-site.invalid"


class UltimateTestCase(TavrolinTestCase):
    def start(self, browser=True, **env):
        """Runs "ultimate", with the browser stand-in at its path unless not
        `browser`; gives the program and the time its step-2 window was
        loaded (ms)."""
        if browser:
            self.install_browser()
        program = self.run_program("ultimate", hosts={"web": WEB_HOST, "forum": FORUM_HOST}, **env)
        loaded = program.wait_for_trace("load", form=STEP2)
        return program, loaded["t"]

    def wait_event(self, program, event, timeout=10, count=1, **fields):
        return self.trace.wait_for(event, timeout=timeout, count=count, pid=program.pid, **fields)

    def window(self, program, title, timeout=10):
        return program.wait_for_window(title, timeout=timeout)

    def viewable_titles(self, program):
        return sorted(self.x.window_title(w) for w in self.x.find_windows(pid=program.pid, viewable=True))

    def assert_browser_opened(self, program, address):
        """The browser was started once with the address as its one argument,
        window style 1, and the program ended at once after it."""
        record = self.records.wait_for("iexplore.exe")
        self.assertEqual(record["argv"][1:], [address])
        self.assertEqual(record["style"], "1")
        self.assert_ends(program)
        self.assertEqual(len(self.records.all()), 1)
        (launch,) = program.trace("launch")
        self.assertEqual(launch["argv"][1:], [address])
        self.assertEqual(launch["style"], 1)
