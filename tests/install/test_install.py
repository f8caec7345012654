"""The suite as `cmake --install` lays it out in a prefix: the three programs
side by side in lib/tavrolin, the `tavrolin` link in bin that starts the
update checker, the desktop entry and its icon; and the up-to-date road run
from there, started through the link."""

import configparser
import os
import subprocess
import unittest

from PIL import Image

from tavrolin_harness import TavrolinTestCase, places, process_alive, scaled, wait_until

CHECKER = "Tavrolin v1.0.1"
PROGRAMS = (CHECKER, "start", "ultimate")
INSTALLED = {
    "bin/tavrolin",
    "lib/tavrolin/Tavrolin v1.0.1",
    "lib/tavrolin/start",
    "lib/tavrolin/ultimate",
    "share/applications/tavrolin.desktop",
    "share/icons/hicolor/32x32/apps/tavrolin.png",
}
SOURCE_ICON = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "assets", "icon.png")

MARKER_1_0_1 = r"C:\Program Files\Tavrolin Yarvo\Version\1.0.1.exe"
CLIENT = r"C:\Program Files\UltimateBet\UltimateBet.exe"
VER_TITLE = "Tavrolin v1.0 ( Corvessa )"
STEP1_TITLE = "Tavrolin v1.0 ( Corvessa ) - Step 1 / 2"
CLOSING_TITLE = ' Thank you for using " Tavrolin v1.0 (Corvessa " '


NEXT = places.STEP1_NEXT
NO_THANKS = places.CLOSING_NO_THANKS

# Waits that span the programs' own timed steps: the page read after 5 s
# and its probe a second later, the closing window's 7 s.
STEP_TIMEOUT = 15


class InstalledSuite(TavrolinTestCase):
    def setUp(self):
        super().setUp()
        self.root = os.path.join(self.tmp, "installed")
        cmake = os.environ.get("TAVROLIN_CMAKE", "cmake")
        result = subprocess.run(
            [cmake, "--install", os.environ["TAVROLIN_BUILD_DIR"], "--prefix", self.root],
            stdin=subprocess.DEVNULL,
            capture_output=True,
            text=True,
            timeout=scaled(120),
        )
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.programs_dir = os.path.join(self.root, "lib", "tavrolin")

    def installed_files(self):
        found = set()
        for folder, _, files in os.walk(self.root):
            found |= {os.path.relpath(os.path.join(folder, name), self.root) for name in files}
        return found

    def test_layout(self):
        # Exactly the suite: neither the demo's server nor the test programs.
        self.assertEqual(self.installed_files(), INSTALLED)
        for name in PROGRAMS:
            self.assertTrue(os.access(os.path.join(self.programs_dir, name), os.X_OK), name)

        # A relative link, so that it holds wherever the prefix is staged.
        link = os.path.join(self.root, "bin", "tavrolin")
        self.assertEqual(os.readlink(link), "../lib/tavrolin/Tavrolin v1.0.1")
        self.assertEqual(os.path.realpath(link), os.path.realpath(os.path.join(self.programs_dir, CHECKER)))

        desktop = configparser.ConfigParser(interpolation=None)
        desktop.optionxform = str
        desktop.read(os.path.join(self.root, "share", "applications", "tavrolin.desktop"), encoding="utf-8")
        entry = dict(desktop["Desktop Entry"])
        self.assertEqual(
            {key: entry.get(key) for key in ("Type", "Name", "Exec", "Icon", "Categories")},
            {
                "Type": "Application",
                "Name": "Tavrolin",
                "Exec": "tavrolin",
                "Icon": "tavrolin",
                "Categories": "Game;CardGame;",
            },
        )
        # What the entry names is what was installed: the command in bin, the icon in the theme.
        self.assertTrue(os.path.lexists(os.path.join(self.root, "bin", entry["Exec"])))
        icon = os.path.join(self.root, "share", "icons", "hicolor", "32x32", "apps", entry["Icon"] + ".png")
        with Image.open(icon) as image:
            self.assertEqual((image.format, image.size), ("PNG", (32, 32)))
        with open(icon, "rb") as installed, open(SOURCE_ICON, "rb") as source:
            self.assertEqual(installed.read(), source.read())

    def test_up_to_date_road_from_the_link(self):
        self.prefix.marker(MARKER_1_0_1, content=b"MZ")
        self.prefix.marker(CLIENT, content=b"MZ")
        self.install_browser()
        self.pages.set_page("/", f"<html><body>{MARKER_1_0_1}<br>Tavrolin Yarvo</body></html>")
        hosts = {key: self.pages.host for key in ("update", "web", "forum")}

        checker = self.run_program(os.path.join(self.root, "bin", "tavrolin"), hosts=hosts)
        # Started through the link, the checker knows itself by its own file.
        run = self.trace.wait_for("run", 10, pid=checker.pid)
        self.assertEqual(run["program"], CHECKER)
        self.x.wait_for_window(VER_TITLE, pid=checker.pid)
        read = self.trace.wait_for("text", STEP_TIMEOUT, pid=checker.pid, control="updatetext")
        self.assertEqual(read["value"], MARKER_1_0_1)

        # Each program finds the next beside itself, in lib/tavrolin.
        start = self.trace.wait_for("run", STEP_TIMEOUT, program="start")
        self.assert_started(checker.pid, "start")
        self.x.click(self.x.wait_for_window(STEP1_TITLE, pid=start["pid"]), *NEXT)
        ultimate = self.trace.wait_for("run", STEP_TIMEOUT, program="ultimate")
        self.assert_started(start["pid"], "ultimate")

        closing = self.x.wait_for_window(CLOSING_TITLE, timeout=STEP_TIMEOUT, pid=ultimate["pid"])
        greyed = self.trace.wait_for("enabled", STEP_TIMEOUT, pid=ultimate["pid"], control="Command2", value=False)
        ready = self.trace.wait_for("enabled", STEP_TIMEOUT, pid=ultimate["pid"], control="Command2", value=True)
        self.assertTrue(4200 <= ready["t"] - greyed["t"] <= 9800, ready["t"] - greyed["t"])
        self.x.click(closing, *NO_THANKS)

        wait_until(lambda: len(self.trace.events("end")) >= 3, 10, "every program's end")
        ends = {e["program"]: e["status"] for e in self.trace.events("end")}
        self.assertEqual(ends, {name: 0 for name in PROGRAMS}, self.trace.text())
        pids = self.started_pids()
        wait_until(lambda: not [pid for pid in pids if process_alive(pid)], 5, "every program to go")
        self.x.wait_for_no_window(timeout=5)  # the X server clears a gone client's windows
        self.assertEqual(self.records.all(), [])  # the browser was not started

    def assert_started(self, pid, name):
        (launch,) = self.trace.events("launch", pid=pid)
        self.assertEqual(launch["style"], 1)
        self.assertEqual(os.path.realpath(launch["argv"][0]), os.path.realpath(os.path.join(self.programs_dir, name)))


if __name__ == "__main__":
    unittest.main()
