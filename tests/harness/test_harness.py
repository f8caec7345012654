"""The harness itself: the virtual X server with real input, closing as a
window manager does, pictures of the screen, and the page server."""

import os
import socket
import time
import unittest
import urllib.error
import urllib.request

from PIL import Image

from tavrolin_harness import PageServer, TavrolinTestCase

PROBE = "tavrolin-probe-helpers"
TEXT1 = (100, 22)  # centres of the probe window's controls, in client pixels
COMMAND1 = (245, 22)
PROBE_BLUE = (0, 128, 255)


class XServerTest(TavrolinTestCase):
    def test_find_type_click_capture_and_close_a_window(self):
        probe = self.run_program(PROBE, ["window"])
        win = probe.wait_for_window("Probe")

        x, y, width, height = self.x.window_geometry(win)
        self.assertEqual((width, height), (300, 100))
        self.assertAlmostEqual(x, (1024 - 300) // 2, delta=2)  # placed at the centre
        self.assertAlmostEqual(y, (768 - 100) // 2, delta=2)
        props = self.x.window_props(win)
        self.assertEqual((props.title, props.pid, props.viewable, props.iconic), ("Probe", probe.pid, True, False))
        self.assertIn("WM_DELETE_WINDOW", props.protocols)
        self.assertEqual(self.x.find_windows(title="Probe", pid=probe.pid + 100000), [])

        self.x.wait_for_image(win, lambda image: image.getpixel((150, 80)) == PROBE_BLUE, what="the blue background")
        path = self.x.screenshot(os.path.join(self.tmp, "screen.png"))
        with Image.open(path) as screen:
            self.assertEqual(screen.size, (1024, 768))
            self.assertEqual(screen.getpixel((x + 150, y + 80)), PROBE_BLUE)

        self.x.click(win, *TEXT1)
        self.x.type_text(win, "hello")
        self.x.key(win, "BackSpace")
        self.x.click(win, *COMMAND1)
        probe.wait_for_output(r"clicked hell\n")

        self.x.close_window(win)
        probe.wait_for_output("unload")
        self.assertEqual(probe.wait(), 0)
        self.assertEqual([e["form"] for e in probe.trace("unload")], ["Probe"])
        self.assertEqual(self.x.find_windows(title="Probe", viewable=True), [])


class PageServerTest(unittest.TestCase):
    def setUp(self):
        self.server = PageServer()
        self.addCleanup(self.server.stop)

    def test_answers_as_set_and_logs_requests(self):
        self.server.set_page("/", "C:\\Program Files\\Tavrolin Yarvo\\Version\\1.0.2.exe", headers={"X-Test": "1"})
        self.server.set_page("/slow", "late", delay=0.5)
        self.server.set_page("/gone", "nothing here", status=410)

        with urllib.request.urlopen(self.server.url("/"), timeout=5) as response:
            self.assertEqual(response.status, 200)
            self.assertEqual(response.headers["X-Test"], "1")
            self.assertEqual(response.read(), b"C:\\Program Files\\Tavrolin Yarvo\\Version\\1.0.2.exe")

        started = time.monotonic()
        with urllib.request.urlopen(self.server.url("/slow"), timeout=5) as response:
            self.assertEqual(response.read(), b"late")
        self.assertGreaterEqual(time.monotonic() - started, 0.45)

        for path, status in (("/gone", 410), ("/unset", 404)):
            with self.assertRaises(urllib.error.HTTPError) as raised:
                urllib.request.urlopen(self.server.url(path), timeout=5)
            self.assertEqual(raised.exception.code, status)

        self.assertEqual([r.path for r in self.server.requests_for()], ["/", "/slow", "/gone", "/unset"])
        self.assertEqual(self.server.wait_for_request("/slow").method, "GET")

    def test_a_stalled_page_never_answers(self):
        self.server.set_page("/", "never", stall=True)
        with self.assertRaises((socket.timeout, TimeoutError, urllib.error.URLError)):
            urllib.request.urlopen(self.server.url("/"), timeout=0.5)
        self.assertEqual(len(self.server.requests_for("/")), 1)


if __name__ == "__main__":
    unittest.main()
