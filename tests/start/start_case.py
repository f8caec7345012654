"""What the process-level tests of "start" share: its windows' titles, the
places of the controls that a user clicks, and a run of the program from an
install folder that holds a stand-in for "ultimate"."""

import os

from tavrolin_harness import TavrolinTestCase

PROGRAM_TITLE = "Tavrolin v1.0 ( Corvessa )"
STEP1_TITLE = "Tavrolin v1.0 ( Corvessa ) - Step 1 / 2"
FORUM_TITLE = "Thank you for using Tavrolin ( Corvessa )"

# Client pixels of the step-1 window (500 x 212).
ARROW = (376 + 12, 136 + 12)  # Image3, 24 x 24
NEXT_LABEL = (344 + 8, 138 + 8)  # Label1, "Next"
CLICK_AREA = (328, 128, 81, 41)  # Image4: left, top, width, height
COMBO = (176 + 60, 104 + 10)

# Client pixels of the forum window (399 x 305): "Visit our forum!".
VISIT_FORUM = (136 + 56, 240 + 12)

FORUM_HOST = "forum.forum-site.invalid"
FORUM_ADDRESS = "http://forum.forum-site.invalid/"


class StartTestCase(TavrolinTestCase):
    def start(self, ultimate=True, **options):
        """Runs "start" with the stand-in for "ultimate" beside it unless not
        `ultimate`; gives the program and its step-1 window."""
        if not os.path.exists(os.path.join(self.install_dir, "start")):
            self.install_program("start")
        if ultimate:
            self.install_stand_in("ultimate")
        program = self.run_program("start", hosts={"forum": FORUM_HOST}, **options)
        window = program.wait_for_window(STEP1_TITLE)
        return program, window

    def assert_no_forum(self, program):
        self.assertEqual(program.trace("load", form="forum"), [])
        self.assertEqual(self.x.find_windows(title=FORUM_TITLE), [])

    def assert_centred(self, window, width, height):
        screen_width, screen_height = self.x.capture().size
        left, top, actual_width, actual_height = self.x.window_geometry(window)
        self.assertEqual((actual_width, actual_height), (width, height))
        self.assertLessEqual(abs(left - (screen_width - width) / 2), 1)
        self.assertLessEqual(abs(top - (screen_height - height) / 2), 1)
