"""A loopback HTTP server whose answer per path the test sets."""

import dataclasses
import http.server
import threading

from .waits import now_ms, wait_until


@dataclasses.dataclass
class Page:
    body: bytes = b""
    status: int = 200
    headers: dict = dataclasses.field(default_factory=dict)
    delay: float = 0.0  # seconds before the response
    stall: bool = False  # never answer; the connection stays open until the server stops


@dataclasses.dataclass
class Request:
    t: int  # ms since the epoch
    method: str
    path: str
    headers: dict


class PageServer:
    """A loopback HTTP server whose answer per path the test sets. Paths
    without a page get 404."""

    def __init__(self):
        self._pages = {}
        self._lock = threading.Lock()
        self._stopping = threading.Event()
        self.requests = []
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def _answer(self, with_body):
                with server._lock:
                    server.requests.append(Request(now_ms(), self.command, self.path, dict(self.headers)))
                    page = server._pages.get(self.path.split("?", 1)[0])
                if page is None:
                    page = Page(body=b"Not Found", status=404)
                if page.stall:
                    server._stopping.wait()
                    self.close_connection = True
                    return
                if page.delay and server._stopping.wait(page.delay):
                    self.close_connection = True
                    return
                self.send_response(page.status)
                headers = {"Content-Type": "text/html; charset=utf-8", **page.headers}
                for key, value in headers.items():
                    self.send_header(key, value)
                self.send_header("Content-Length", str(len(page.body)))
                self.end_headers()
                if with_body:
                    self.wfile.write(page.body)

            def do_GET(self):
                self._answer(True)

            def do_HEAD(self):
                self._answer(False)

            def do_POST(self):
                length = int(self.headers.get("Content-Length") or 0)
                self.rfile.read(length)
                self._answer(True)

        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self._server.daemon_threads = True
        self._thread = threading.Thread(target=self._server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
        self._thread.start()

    @property
    def port(self):
        return self._server.server_address[1]

    @property
    def host(self):
        """host:port, the value for TAVROLIN_*_HOST."""
        return f"127.0.0.1:{self.port}"

    def url(self, path="/"):
        return f"http://{self.host}{path}"

    def set_page(self, path, body=b"", status=200, headers=None, delay=0.0, stall=False):
        with self._lock:
            self._pages[path] = Page(
                body=body.encode("utf-8") if isinstance(body, str) else body,
                status=status,
                headers=dict(headers or {}),
                delay=delay,
                stall=stall,
            )

    def requests_for(self, path=None):
        with self._lock:
            return [r for r in self.requests if path is None or r.path == path]

    def wait_for_request(self, path=None, timeout=10, count=1):
        found = wait_until(
            lambda: (lambda m: m if len(m) >= count else None)(self.requests_for(path)),
            timeout,
            f"{count} request(s) for {path!r}",
        )
        return found[count - 1]

    def stop(self):
        self._stopping.set()
        self._server.shutdown()
        self._server.server_close()
        self._thread.join(5)

