"""Renders every window with formshot and checks each picture's size: the
client area of its design, in pixels."""
import os
import subprocess
import sys
import tempfile

from PIL import Image

CLIENT_SIZES = {
    "update-ver.png": (499, 225),
    "update-newversion.png": (547, 184),
    "start-Form1.png": (500, 212),
    "start-forum.png": (399, 305),
    "ultimate-TavrolinProjectForm1.png": (500, 212),
    "ultimate-error1.png": (414, 170),
    "ultimate-Form1.png": (400, 302),
}

with tempfile.TemporaryDirectory() as folder:
    subprocess.run([sys.argv[1], "--all", folder], check=True)
    made = sorted(os.listdir(folder))
    if made != sorted(CLIENT_SIZES):
        sys.exit(f"windows rendered: {made}")
    for name, size in CLIENT_SIZES.items():
        with Image.open(os.path.join(folder, name)) as picture:
            if picture.size != size:
                sys.exit(f"{name}: {picture.size}, expected {size}")
print("all windows rendered at their design sizes")
