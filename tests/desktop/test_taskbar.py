"""Taskbar buttons under real window managers: the step-2 window and the
forum window keep off the taskbar and the pager from their first map; every
other window is listed. The step-2 window offers no minimise or maximise."""

import unittest

from desktop_case import net_atoms, start_case, ultimate_case, update_case

SKIP = {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}


class TaskbarUnderIceWM(update_case.UpdateCheckerCase):
    window_manager = "icewm"
    # IceWM takes the window's functions from its Motif hints; Openbox keeps
    # minimise whatever they say, by its own choice.
    honours_motif_minimise = True

    def assert_listed(self, win, listed):
        states = set(net_atoms(self, win, "_NET_WM_STATE"))
        title = self.x.window_title(win)
        if listed:
            self.assertFalse(states & SKIP, f"{title}: {states}")
        else:
            self.assertEqual(states & SKIP, SKIP, f"{title}: {states}")

    def test_client_check_windows(self):
        self.install_browser()
        program = self.run_program("ultimate", hosts={"web": ultimate_case.WEB_HOST})
        step2 = program.wait_for_window(ultimate_case.STEP2_TITLE)
        self.assert_listed(step2, False)
        # The window manager reads the frame's functions from the Motif hints
        # and the fixed size.
        allowed = self.wait_until(
            lambda: net_atoms(self, step2, "_NET_WM_ALLOWED_ACTIONS"), 5, "the allowed actions of the step-2 window"
        )
        self.assertIn("_NET_WM_ACTION_CLOSE", allowed)
        if self.honours_motif_minimise:
            self.assertNotIn("_NET_WM_ACTION_MINIMIZE", allowed)
        self.assertFalse({"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"} & set(allowed), allowed)
        # No client: "Poker Site not found", then Cancel brings the closing window.
        error1 = program.wait_for_window(ultimate_case.ERROR1_TITLE)
        self.assert_listed(error1, True)
        self.assert_listed(step2, False)  # still, while the window manager manages it
        self.x.click(error1, *ultimate_case.CANCEL)
        closing = program.wait_for_window(ultimate_case.FORM1_TITLE)
        self.assert_listed(closing, True)

    def test_site_chooser_windows(self):
        self.install_program("start")
        self.install_stand_in("ultimate")
        program = self.run_program("start", hosts={"forum": start_case.FORUM_HOST})
        step1 = program.wait_for_window(start_case.STEP1_TITLE)
        self.assert_listed(step1, True)
        self.x.close_window(step1)
        forum = program.wait_for_window(start_case.FORUM_TITLE)
        self.assert_listed(forum, False)

    def test_update_checker_windows(self):
        # 1.0.2 installed, the page names 1.0.3: the notice comes up.
        program = self.checker(update_case.page(update_case.marker(3)), markers=[2])
        self.assert_listed(program.ver, True)
        notice = program.wait_for_window(update_case.NOTICE_TITLE, timeout=12)
        self.assert_listed(notice, True)


class TaskbarUnderOpenbox(TaskbarUnderIceWM):
    window_manager = "openbox"
    honours_motif_minimise = False


del update_case.UpdateCheckerCase  # not a test of its own here

if __name__ == "__main__":
    unittest.main()
