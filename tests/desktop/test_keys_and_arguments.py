"""Enter on the focused button of each window does what a click does; the
command line changes nothing, Qt's own options included."""

import time
import unittest

from desktop_case import start_case, ultimate_case, update_case

BROWSER = "iexplore.exe"


def notice(test):
    # 1.0.2 installed, the page names 1.0.3: the notice opens with the focus
    # on "Download the new version!".
    program = test.checker(update_case.page(update_case.marker(3)), markers=[2], browser=True)
    return program, program.wait_for_window(update_case.NOTICE_TITLE, timeout=12), update_case.DOWNLOAD_ADDRESS


def error1(test):
    # No client: "Poker Site not found", the focus on "Download".
    test.install_browser()
    program = test.run_program("ultimate", hosts={"web": ultimate_case.WEB_HOST})
    return program, program.wait_for_window(ultimate_case.ERROR1_TITLE), f"http://{ultimate_case.WEB_HOST}/redirect.html"


def closing_window(test):
    # A client: the closing window; "No, thanks!" greyed, the focus on "Visit our forum!".
    test.install_browser()
    test.prefix.marker(ultimate_case.CLIENT, content=b"MZ")
    program = test.run_program("ultimate", hosts={"forum": ultimate_case.FORUM_HOST})
    win = program.wait_for_window(ultimate_case.FORM1_TITLE)
    program.wait_for_trace("enabled", form="Form1", control="Command2", value=False)
    return program, win, f"http://{ultimate_case.FORUM_HOST}/"


def forum(test):
    # The step-1 window closed: the forum window, the focus on "Visit our forum!".
    test.install_browser()
    test.install_program("start")
    test.install_stand_in("ultimate")
    program = test.run_program("start", hosts={"forum": start_case.FORUM_HOST})
    test.x.close_window(program.wait_for_window(start_case.STEP1_TITLE))
    return program, program.wait_for_window(start_case.FORUM_TITLE), start_case.FORUM_ADDRESS


WINDOWS = [("newversion", notice), ("error1", error1), ("closing Form1", closing_window), ("forum", forum)]


class EnterTest(update_case.UpdateCheckerCase):
    def test_enter_presses_the_focused_button(self):
        for case, bring_up in WINDOWS:
            for key in ("Return", "KP_Enter"):
                with self.subTest(case, key=key):
                    self.end_earlier_runs()
                    program, win, address = bring_up(self)
                    self.x.key(win, key)
                    (record,) = self.wait_until(lambda: self.records_of(program, BROWSER), 10, "the browser")
                    self.assertEqual((record["argv"][1:], record["style"]), ([address], "1"))
                    self.assert_ends(program)
                    self.assertEqual([r["name"] for r in self.records_of(program)], [BROWSER])


class ArgumentsTest(ultimate_case.UltimateTestCase):
    def picture(self, args):
        """The step-2 window's frame caption and notice line as shown, half
        a second after it came up with these arguments."""
        program = self.run_program("ultimate", args=args, hosts={"web": ultimate_case.WEB_HOST})
        win = program.wait_for_window(ultimate_case.STEP2_TITLE)
        time.sleep(0.5)
        image = self.x.capture(win)
        program.kill()
        self.x.wait_for_no_window(pid=program.pid)
        return [image.crop((0, 94, 500, 112)).tobytes(), image.crop((0, 180, 500, 212)).tobytes()]

    def test_qt_options_change_nothing(self):
        # Mirrored, the frame's caption and the notice line would move right;
        # off the screen, no window would come up on the display at all.
        plain = self.picture([])
        self.assertEqual(self.picture(["-platform", "offscreen", "-reverse"]), plain)
        self.assertEqual(self.picture(["-reverse", "--", "anything", "-style", "fusion"]), plain)


del update_case.UpdateCheckerCase, ultimate_case.UltimateTestCase  # not tests of their own here

if __name__ == "__main__":
    unittest.main()
