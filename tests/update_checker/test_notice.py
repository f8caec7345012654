"""The new-version notice: its buttons by mouse and keyboard, its close box,
and the status window's close box and Skip while it is open."""

import unittest

from update_case import (
    CONTINUE,
    DOWNLOAD,
    DOWNLOAD_ADDRESS,
    NOTICE_TITLE,
    SKIP,
    UpdateCheckerCase,
    marker,
    page,
)


def click_download(test, program, notice):
    test.x.click(notice, *DOWNLOAD)


def click_continue(test, program, notice):
    test.x.click(notice, *CONTINUE)


def space(test, program, notice):
    # The focus is on "Download the new version!" when the notice opens.
    test.x.key(notice, "space")


def tab_space(test, program, notice):
    test.x.key(notice, "Tab", "space")


def close_notice(test, program, notice):
    test.x.close_window(notice)


def close_ver(test, program, notice):
    test.x.close_window(program.ver)


def skip_on_ver(test, program, notice):
    # The notice lies over Skip; the user drags it aside first.
    test.move_window(notice, 0, 0)
    test.x.click(program.ver, *SKIP)


BROWSER = ("iexplore.exe", 1, [DOWNLOAD_ADDRESS])
START_MINIMISED = ("start", 2, [])

# (case, what the user does, what is started: stand-in, style, arguments)
ACTIONS = [
    ("click on Download", click_download, BROWSER),
    ("click on Continue", click_continue, START_MINIMISED),
    ("Space on the button with the focus", space, BROWSER),
    ("Tab, then Space", tab_space, START_MINIMISED),
    ("Skip on the status window", skip_on_ver, ("start", 1, [])),
    ("closing the notice", close_notice, None),
    ("closing the status window", close_ver, None),
]


class NoticeTest(UpdateCheckerCase):
    def test_what_the_user_does_with_the_notice(self):
        for case, act, started in ACTIONS:
            with self.subTest(case):
                # 1.0.2 installed, the page names 1.0.3: the notice comes up.
                program = self.checker(page(marker(3)), markers=[2], browser=True)
                notice = program.wait_for_window(NOTICE_TITLE, timeout=12)
                act(self, program, notice)
                if started:
                    name, style, args = started
                    self.assert_started(program, name, style, args)
                else:
                    self.assert_ends(program)
                    self.assert_nothing_started(program)
                self.assertEqual(program.trace("msgbox"), [])
                self.x.wait_for_no_window(pid=program.pid)


if __name__ == "__main__":
    unittest.main()
