"""Loopback update pages. The good page names a newer version's marker file
(and so holds the install folder); with no marker installed the update
checker finds nothing to act on and keeps reading, once every five seconds."""

import os
import socket
import struct
import threading
import time

MARKER_PATH = r"C:\Program Files\Tavrolin Yarvo\Version\1.0.2.exe"
GOOD_PAGE = f"<html><head><title>Update</title></head><body>{MARKER_PATH}</body></html>".encode()

HUGE_SIZE = 20 * 1024 * 1024
GARBAGE_SIZE = 256 * 1024
SLOW_SECONDS = 8.0  # longer than the reader waits for a page
REFUSED_SECONDS = 7.5  # the port stays closed over the next read (about 5 s later)


def _huge_page():
    paragraph = ("<p>" + "Tavrolin poker sites and clients, checked and updated. " * 16 + "</p>\n").encode()
    head, tail = b"<html><body>" + MARKER_PATH.encode() + b"\n", b"</body></html>"
    count = (HUGE_SIZE - len(head) - len(tail)) // len(paragraph)
    return head + paragraph * count + tail


def _response(body, content_type=b"text/html; charset=utf-8"):
    return (b"HTTP/1.1 200 OK\r\nContent-Type: " + content_type + b"\r\nContent-Length: " + str(len(body)).encode() +
            b"\r\nConnection: close\r\n\r\n" + body)


def _read_request_head(conn, limit=5.0):
    conn.settimeout(limit)
    data = b""
    try:
        while b"\r\n\r\n" not in data and len(data) < 65536:
            chunk = conn.recv(4096)
            if not chunk:
                break
            data += chunk
    except OSError:
        pass
    return data


class PageServer:
    """A loopback HTTP server that answers every request after the plan's
    kind of answer, in turn: plan ("good",) always gives the good page; the
    soak plan cycles through good, garbage, huge, slow and refused. Records
    (monotonic time, kind) of every request it sees."""

    KINDS = ("good", "garbage", "huge", "slow", "refused")

    def __init__(self, plan=("good",)):
        unknown = set(plan) - set(self.KINDS)
        if unknown:
            raise ValueError(f"unknown answers {unknown}")
        self.plan = tuple(plan)
        self.requests = []
        self._lock = threading.Lock()
        self._stopping = threading.Event()
        self._answers = {"good": _response(GOOD_PAGE)}
        if "huge" in plan:
            self._answers["huge"] = _response(_huge_page())
        self._listener = self._listen(0)
        self.port = self._listener.getsockname()[1]
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    @property
    def host(self):
        return f"127.0.0.1:{self.port}"

    def request_times(self):
        with self._lock:
            return [t for t, _ in self.requests]

    def count(self, kind=None):
        with self._lock:
            return sum(1 for _, k in self.requests if kind is None or k == kind)

    def stop(self):
        self._stopping.set()
        with self._lock:
            listener, self._listener = self._listener, None
        if listener is not None:
            listener.close()
        self._thread.join(5)

    # -- serving ----------------------------------------------------------------

    def _listen(self, port):
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind(("127.0.0.1", port))
        listener.listen(16)
        listener.settimeout(0.2)
        return listener

    def _serve(self):
        while not self._stopping.is_set():
            with self._lock:
                listener = self._listener
            if listener is None:
                return
            try:
                conn, _ = listener.accept()
            except socket.timeout:
                continue
            except OSError:
                if self._stopping.is_set():
                    return
                continue
            head = _read_request_head(conn)
            if not head:
                conn.close()
                continue
            with self._lock:
                kind = self.plan[len(self.requests) % len(self.plan)]
                self.requests.append((time.monotonic(), kind))
            if kind == "refused":
                self._refuse(conn)
            else:
                threading.Thread(target=self._answer, args=(conn, kind), daemon=True).start()

    def _refuse(self, conn):
        """Resets this connection, then keeps the port closed for a while, so
        that the reader's next attempt, if it comes then, is refused."""
        conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        conn.close()
        with self._lock:
            if self._listener is None:
                return
            self._listener.close()
        if self._stopping.wait(REFUSED_SECONDS):
            return
        with self._lock:
            self._listener = self._listen(self.port)

    def _answer(self, conn, kind):
        try:
            conn.settimeout(SLOW_SECONDS + 5)
            if kind == "garbage":
                # In turn a page of random bytes, and random bytes for the whole answer.
                garbage = os.urandom(GARBAGE_SIZE)
                conn.sendall(_response(garbage) if self.count("garbage") % 2 else garbage)
            elif kind == "slow":
                body = GOOD_PAGE * 64
                conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                             str(len(body)).encode() + b"\r\nConnection: close\r\n\r\n")
                step = max(1, len(body) // int(SLOW_SECONDS * 10))
                for offset in range(0, len(body), step):
                    if self._stopping.wait(0.1):
                        break
                    conn.sendall(body[offset:offset + step])
            else:
                conn.sendall(self._answers[kind])
        except OSError:
            pass  # the reader gave up on this page
        finally:
            conn.close()
