"""Where a user clicks on the suite's windows: the centres of the controls
as the forms place them in twips (15 to a pixel), in client pixels."""

TWIPS_PER_PIXEL = 15


def centre(left, top, width, height):
    """The centre of a control placed in twips, in client pixels."""
    return ((left + width // 2) // TWIPS_PER_PIXEL, (top + height // 2) // TWIPS_PER_PIXEL)


VER_SKIP = centre(5400, 2400, 495, 255)  # ver: Label2, "Skip"
NEWVERSION_DOWNLOAD = centre(1320, 1680, 2415, 375)  # newversion: Command1
NEWVERSION_CONTINUE = centre(4680, 1680, 2535, 375)  # newversion: Command2
STEP1_ARROW = centre(5640, 2040, 360, 360)  # step-1 window: Image3, the arrow beside "Next"
STEP1_NEXT = centre(4920, 1920, 1215, 615)  # step-1 window: Image4, the click area around "Next"
ERROR1_DOWNLOAD = centre(1440, 1320, 1455, 255)  # error1: Command1
ERROR1_CANCEL = centre(3840, 1320, 1455, 255)  # error1: Command2
CLOSING_VISIT_FORUM = centre(480, 3600, 1935, 375)  # closing window: Command1
CLOSING_NO_THANKS = centre(3480, 3600, 2055, 375)  # closing window: Command2
