"""The base of the process-level tests, with the checks that they share."""

import contextlib
import os
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest
import uuid

from .pages import PageServer
from .prefix import Prefix, temporary_root
from .programs import Program, environ_has, locate, process_alive
from .stand_ins import Records, write_stand_in
from .trace import Trace
from .waits import scaled, wait_until
from .window_manager import WindowManager
from .xserver import XServer

BROWSER_PATH = r"C:\Program Files\Internet Explorer\iexplore.exe"

# Hosts the programs use unless a test sets them: a closed loopback port, so
# that nothing ever reaches the network.
CLOSED_HOST = "127.0.0.1:1"

_HOST_VARIABLES = {"update": "TAVROLIN_UPDATE_HOST", "web": "TAVROLIN_WEB_HOST", "forum": "TAVROLIN_FORUM_HOST"}


class TavrolinTestCase(unittest.TestCase):
    """Base of the process-level tests. One Xvfb per test class (self.x); per
    test a temporary folder with a prefix (self.prefix), an install folder
    (self.install_dir), the trace (self.trace), the stand-ins' records
    (self.records) and, on first use, a page server (self.pages). Everything
    a test started is killed after it, also programs started by programs."""

    x: XServer
    window_manager = None  # "icewm" or "openbox": a real one runs on self.x (self.wm)

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.x = XServer().start()
        cls.addClassCleanup(cls.x.stop)
        if cls.window_manager:
            cls.wm = WindowManager(cls.x, cls.window_manager).start()
            cls.addClassCleanup(cls.wm.stop)

    def setUp(self):
        super().setUp()
        self.tmp = tempfile.mkdtemp(prefix="tavrolin-test-", dir=temporary_root())
        self.addCleanup(self._remove_tmp)
        self.addCleanup(self.kill_all)
        self.token = "TAVROLIN_TEST_TOKEN=" + uuid.uuid4().hex
        self.prefix = Prefix(os.path.join(self.tmp, "prefix"))
        self.install_dir = os.path.join(self.tmp, "install")
        os.makedirs(self.install_dir)
        self.runtime_dir = os.path.join(self.tmp, "runtime")
        os.makedirs(self.runtime_dir, mode=0o700)
        self.sanitizer_dir = os.path.join(self.tmp, "sanitizer")
        os.makedirs(self.sanitizer_dir)
        self.output_dir = os.path.join(self.tmp, "output")
        os.makedirs(self.output_dir)
        self.trace = Trace(os.path.join(self.tmp, "trace.jsonl"))
        self.records = Records(os.path.join(self.tmp, "records.jsonl"))
        self.programs = []
        self._pages = None

    # -- folders ----------------------------------------------------------------

    def _remove_tmp(self):
        if os.environ.get("TAVROLIN_KEEP_TMP") == "1":
            sys.stderr.write(f"\nkept {self.tmp}\n")
            return
        # A read-only folder marker would stop rmtree for users other than
        # root: make everything writable first.
        for folder, dirs, files in os.walk(self.tmp):
            for name in dirs + files:
                path = os.path.join(folder, name)
                if not os.path.islink(path):
                    with contextlib.suppress(OSError):
                        os.chmod(path, os.stat(path).st_mode | stat.S_IWUSR)
        shutil.rmtree(self.tmp, ignore_errors=True)

    @property
    def pages(self):
        if self._pages is None:
            self._pages = PageServer()
            self.addCleanup(self._pages.stop)
        return self._pages

    def install_program(self, name, source=None):
        """Copies a built program into the install folder (a copy, as the
        programs find their folder through /proc/self/exe)."""
        target = os.path.join(self.install_dir, name)
        shutil.copy2(source or locate(name), target)
        return target

    def install_programs(self, *names):
        return [self.install_program(name) for name in names]

    def install_stand_in(self, name, linger=0.0, status=0, executable=True):
        """A stand-in in the install folder, in place of a next program."""
        return write_stand_in(
            os.path.join(self.install_dir, name), name, self.records.path, linger, status, executable
        )

    def install_browser(self, linger=0.0):
        """The browser stand-in at the browser path in the prefix."""
        return write_stand_in(self.prefix.unix_path(BROWSER_PATH), "iexplore.exe", self.records.path, linger)

    # -- running ----------------------------------------------------------------

    def program_env(self, env=None, msgbox_answer_ms=None, hosts=None, builtin_hosts=False, clock_offset=None):
        # The test's own settings only: nothing of the caller's TAVROLIN_*, and
        # X alone (no Wayland), with the test's prefix.
        inherited = {k: v for k, v in os.environ.items() if not k.startswith("TAVROLIN_")}
        environment = {k: v for k, v in inherited.items() if k not in ("WINEPREFIX", "WAYLAND_DISPLAY")}
        name, value = self.token.split("=", 1)
        environment.update(
            {
                name: value,
                "DISPLAY": self.x.display_name,
                "QT_QPA_PLATFORM": "xcb",
                "WINEPREFIX": self.prefix.path,
                "TAVROLIN_TRACE": self.trace.path,
                "TAVROLIN_STANDIN_RECORD": self.records.path,
                "XDG_RUNTIME_DIR": self.runtime_dir,
            }
        )
        for variable in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
            # Findings go to files that the test checks after it ends.
            log = os.path.join(self.sanitizer_dir, variable.split("_")[0].lower())
            environment[variable] = ":".join(filter(None, [os.environ.get(variable), f"log_path={log}"]))
        if not builtin_hosts:
            for key, variable in _HOST_VARIABLES.items():
                environment[variable] = (hosts or {}).get(key, CLOSED_HOST)
        if msgbox_answer_ms is not None:
            environment["TAVROLIN_MSGBOX_ANSWER_MS"] = str(int(msgbox_answer_ms))
        if clock_offset is not None:
            environment["TAVROLIN_CLOCK_OFFSET"] = str(clock_offset)
        environment.update(env or {})
        return environment

    def run_program(self, name, args=(), env=None, msgbox_answer_ms=None, hosts=None, builtin_hosts=False,
                    clock_offset=None, cwd=None):
        """Starts a program of the install folder, as a user would, with
        DISPLAY, QT_QPA_PLATFORM=xcb, WINEPREFIX, TAVROLIN_TRACE and a private
        XDG_RUNTIME_DIR. hosts: {"update"|"web"|"forum": "host:port"}; hosts not
        given point at a closed loopback port unless builtin_hosts.
        msgbox_answer_ms answers every message box after that long;
        clock_offset shifts the time of day (seconds)."""
        path = os.path.join(self.install_dir, name)
        if not os.path.exists(path):
            path = self.install_program(name)
        index = len(self.programs)
        stdout_path = os.path.join(self.output_dir, f"{index}-{os.path.basename(name)}.out")
        stderr_path = os.path.join(self.output_dir, f"{index}-{os.path.basename(name)}.err")
        with open(stdout_path, "wb") as out, open(stderr_path, "wb") as err:
            popen = subprocess.Popen(
                [path, *args],
                env=self.program_env(env, msgbox_answer_ms, hosts, builtin_hosts, clock_offset),
                cwd=cwd or self.tmp,
                stdin=subprocess.DEVNULL,
                stdout=out,
                stderr=err,
                start_new_session=True,
            )
        program = Program(name, popen, stdout_path, stderr_path, self.trace, self.x)
        self.programs.append(program)
        return program

    # -- checks -------------------------------------------------------------------

    def assert_ends(self, program, status=0, timeout=5):
        """The program ends within `timeout` (scaled) seconds with `status`,
        and its trace says so once."""
        self.assertEqual(program.wait(timeout), status, program.report())
        self.assertEqual([e["status"] for e in program.trace("end")], [status])

    def assert_still_runs(self, program, seconds=0.0):
        """The program still runs, `seconds` from now, and has not ended."""
        if seconds:
            time.sleep(seconds)
        self.assertTrue(program.running(), program.report())
        self.assertEqual(program.trace("end"), [])

    def assert_between(self, value, low, high, what):
        """low <= value <= high; the upper bound stretches on slow builds."""
        high = scaled(high)
        self.assertTrue(low <= value <= high, f"{what}: {value} not in [{low}, {high}]")

    def wait_until(self, probe, timeout, what="condition"):
        return wait_until(probe, timeout, what)

    # -- after the test -----------------------------------------------------------

    def started_pids(self):
        """Every process this test started, directly or through programs: its
        own children, the pids of the trace and of the stand-ins' records,
        and whatever carries this test's token in its environment."""
        pids = {p.pid for p in self.programs}
        pids |= self.trace.pids()
        pids |= {r["pid"] for r in self.records.all() if isinstance(r.get("pid"), int)}
        token = self.token.encode()
        for entry in os.listdir("/proc"):
            if entry.isdigit() and environ_has(int(entry), token):
                pids.add(int(entry))
        pids.discard(os.getpid())
        return pids

    def kill_all(self):
        own = {p.pid for p in self.programs}
        token = self.token.encode()
        for _ in range(3):
            victims = [
                pid for pid in self.started_pids() if process_alive(pid) and (pid in own or environ_has(pid, token))
            ]
            if not victims:
                break
            for pid in victims:
                with contextlib.suppress(ProcessLookupError):
                    os.kill(pid, signal.SIGKILL)
            for program in self.programs:
                program.kill()
            with contextlib.suppress(AssertionError):
                wait_until(lambda: not any(process_alive(pid) for pid in victims), 5, "killed processes to go")
        for program in self.programs:
            program.kill()
        self._check_sanitizers()

    def _check_sanitizers(self):
        reports = []
        for name in sorted(os.listdir(self.sanitizer_dir)):
            with open(os.path.join(self.sanitizer_dir, name), errors="replace") as f:
                reports.append(f"--- {name}\n{f.read()[-6000:]}")
        if reports:
            self.fail("sanitizer findings:\n" + "\n".join(reports))
