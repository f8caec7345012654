"""Message boxes under IceWM: each box is wide enough for its whole caption
in the title bar, beside the window manager's buttons."""

import unittest

from PIL import ImageFont

from desktop_case import ultimate_case, update_case

# IceWM's title font: "sans-serif" 12 point, DejaVu Sans at 96 dots per inch.
TITLE_FONT = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16)
# Beside the caption IceWM draws the window icon and the window-menu and
# close buttons (about 20 pixels each) and the frame's edges.
BUTTONS_ROOM = 70


class MessageBoxUnderIceWM(update_case.UpdateCheckerCase):
    window_manager = "icewm"

    def assert_wide_enough(self, program, caption):
        box = self.wait_until(
            lambda: [w for w in self.x.find_windows(title=caption, pid=program.pid, viewable=True)],
            10,
            f"the box {caption!r}",
        )[0]
        width = self.x.window_geometry(box)[2]
        need = TITLE_FONT.getlength(caption) + BUTTONS_ROOM
        self.assertGreaterEqual(width, need, f"{caption!r}: the box is {width} px wide")

    def test_default_error_report(self):
        # No browser: "Download" on "Poker Site not found" ends in the report.
        program = self.run_program("ultimate", hosts={"web": ultimate_case.WEB_HOST}, msgbox_answer_ms=8000)
        error1 = program.wait_for_window(ultimate_case.ERROR1_TITLE)
        self.x.click(error1, *ultimate_case.DOWNLOAD)
        self.assertEqual(program.wait_for_trace("msgbox")["title"], ultimate_case.PROGRAM_TITLE)
        self.assert_wide_enough(program, ultimate_case.PROGRAM_TITLE)

    def test_update_checker_box(self):
        # 1.0.2 installed and named by the page, no site chooser: "Unexpected error...".
        program = self.checker(
            update_case.page(update_case.marker(2)), markers=[2], start=False, msgbox_answer_ms=8000
        )
        self.assertEqual(program.wait_for_trace("msgbox", timeout=15)["title"], update_case.PROGRAM_TITLE)
        self.assert_wide_enough(program, update_case.PROGRAM_TITLE)


del update_case.UpdateCheckerCase  # not a test of its own here

if __name__ == "__main__":
    unittest.main()
