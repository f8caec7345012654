"""The update-page reader against pages and answers that would hold a
browser's thread: the window still closes at once while such a page is read,
and an answer that never ends costs the checker neither a core nor memory."""

import os
import socket
import socketserver
import threading
import time
import unittest

from tavrolin_harness import scaled
from update_case import VER_TITLE, UpdateCheckerCase, marker, page

# A page cut off inside a start tag of 64,000 attributes (565 KB), as the
# 4 MiB cap or a stalled load cuts pages.
MANY_ATTRIBUTES = (
    marker(2) + "\n<div" + "".join(f" a{i}=1" for i in range(64000))
)
# 4 MiB of empty paragraphs: a large tree that has no text.
PARAGRAPHS = marker(2) + "<p>" * (4 * 1024 * 1024 // 3)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    raise AssertionError("no VmRSS")


class EndlessHeaders:
    """A loopback server that answers "HTTP/1.1 200 OK" and then header lines
    of 1 KB without end, until it is told to serve `good` instead."""

    def __init__(self, good):
        self.good = good.encode()
        self.serving_good = threading.Event()
        self.connections = 0
        outer = self

        class Handler(socketserver.BaseRequestHandler):
            def handle(self):
                outer.connections += 1
                request = b""
                while b"\r\n\r\n" not in request:
                    chunk = self.request.recv(4096)
                    if not chunk:
                        return
                    request += chunk
                try:
                    if outer.serving_good.is_set():
                        self.request.sendall(
                            b"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                            + b"Content-Length: %d\r\n\r\n" % len(outer.good)
                            + outer.good
                        )
                        return
                    self.request.sendall(b"HTTP/1.1 200 OK\r\n")
                    line = b"X-Filler: " + b"x" * 1012 + b"\r\n"
                    while True:
                        self.request.sendall(line * 16)
                except OSError:
                    pass  # the client went away

        self.server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        threading.Thread(target=self.server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True).start()

    @property
    def host(self):
        return f"127.0.0.1:{self.server.server_address[1]}"

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


class ReaderBoundsTest(UpdateCheckerCase):
    def test_close_while_a_heavy_page_is_read_ends_at_once(self):
        for case, body in [("tag of 64,000 attributes cut off", MANY_ATTRIBUTES), ("4 MiB of <p>", PARAGRAPHS)]:
            for delay in (1.0, 5.3):  # while the page arrives and converts; just after the read
                with self.subTest(case, delay=delay):
                    program = self.checker(body)
                    self.trace.wait_for("navigate", timeout=10, pid=program.pid)
                    time.sleep(delay)
                    closed = time.monotonic()
                    self.x.close_window(program.ver)
                    self.assertEqual(program.wait(scaled(10)), 0, program.report())
                    self.assertLess(time.monotonic() - closed, scaled(1.0), "from the close to the end (s)")

    def test_endless_headers_cost_little_and_the_next_good_page_is_read(self):
        server = EndlessHeaders(page(marker(2)))
        self.addCleanup(server.stop)
        program = self.checker(hosts={"update": server.host})
        self.trace.wait_for("navigate", timeout=10, pid=program.pid)
        cpu_before, rss_before, wall_before = cpu_seconds(program.pid), rss_mb(program.pid), time.monotonic()
        time.sleep(20)
        cpu, rss, wall = cpu_seconds(program.pid), rss_mb(program.pid), time.monotonic()
        self.assertLess(cpu - cpu_before, 0.2 * (wall - wall_before), "CPU seconds in 20 s of endless headers")
        self.assertLess(rss - rss_before, 30, "growth of the resident memory (MB)")
        self.assertGreaterEqual(server.connections, 3, "a new connection for each read")
        self.assertEqual(self.excerpts(program), [])

        server.serving_good.set()
        reads = len(self.reads_begun(program))
        self.trace.wait_for("text", timeout=scaled(2 * 6.5 + 2), pid=program.pid, form="ver", control="updatetext")
        self.assertLessEqual(len(self.reads_begun(program)) - reads, 2, "reads until the good page")
        self.assertEqual(self.excerpts(program)[0], marker(2))
        self.assert_still_runs(program)


if __name__ == "__main__":
    unittest.main()
