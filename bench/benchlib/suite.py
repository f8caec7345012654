"""The programs under measurement, as a user runs them: copied side by side
into an install folder (each finds the next in its own folder), a Wine-like
prefix with no version marker, a private runtime folder, the private display
and the update host on loopback."""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import uuid

from . import procfs

UPDATE_CHECKER = "Tavrolin v1.0.1"
PROGRAMS = (UPDATE_CHECKER, "start", "ultimate")


class Suite:
    def __init__(self, bin_dir, display_name, update_host, trace=False):
        self.root = tempfile.mkdtemp(prefix="tavrolin-bench-")
        self.install_dir = os.path.join(self.root, "install")
        self.prefix = os.path.join(self.root, "prefix")
        self.runtime_dir = os.path.join(self.root, "runtime")
        self.output_dir = os.path.join(self.root, "output")
        self.trace_path = os.path.join(self.root, "trace.jsonl") if trace else None
        for folder in (self.install_dir, os.path.join(self.prefix, "drive_c"), os.path.join(self.prefix, "dosdevices"),
                       self.output_dir):
            os.makedirs(folder)
        os.makedirs(self.runtime_dir, mode=0o700)
        os.symlink("../drive_c", os.path.join(self.prefix, "dosdevices", "c:"))
        for name in PROGRAMS:
            shutil.copy2(os.path.join(bin_dir, name), os.path.join(self.install_dir, name))
        # Marks every process started from here, also those the programs start.
        self._token = "TAVROLIN_BENCH_TOKEN=" + uuid.uuid4().hex
        self._env = self._environment(display_name, update_host)
        self._runs = 0

    def _environment(self, display_name, update_host):
        # Nothing of the caller's settings, X alone, and no proxy between the
        # reader and the loopback server.
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("TAVROLIN_") and k not in ("WINEPREFIX", "WAYLAND_DISPLAY")
               and not k.lower().endswith("_proxy")}
        name, value = self._token.split("=", 1)
        env.update({
            name: value,
            "DISPLAY": display_name,
            "QT_QPA_PLATFORM": "xcb",
            "WINEPREFIX": self.prefix,
            "XDG_RUNTIME_DIR": self.runtime_dir,
            "TAVROLIN_UPDATE_HOST": update_host,
            # The other sites are never reached: a closed loopback port.
            "TAVROLIN_WEB_HOST": "127.0.0.1:1",
            "TAVROLIN_FORUM_HOST": "127.0.0.1:1",
        })
        if self.trace_path:
            env["TAVROLIN_TRACE"] = self.trace_path
        return env

    def path(self, name):
        """A program of the install folder, or any other path as it is."""
        return os.path.join(self.install_dir, name) if name in PROGRAMS else name

    def start(self, name):
        """Starts a program; gives (monotonic time just before the start, Popen)."""
        self._runs += 1
        label = os.path.basename(name).replace(" ", "_")
        log = open(os.path.join(self.output_dir, f"{self._runs:03d}-{label}.log"), "wb")
        started = time.monotonic()
        with log:
            process = subprocess.Popen([self.path(name)], env=self._env, cwd=self.root, stdin=subprocess.DEVNULL,
                                       stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        return started, process

    def end_all(self):
        """Kills every process started from here, by its id, and waits for it."""
        for _ in range(20):
            victims = [pid for pid in procfs.pids_with_environment(self._token) if procfs.alive(pid)]
            if not victims:
                return
            for pid in victims:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            time.sleep(0.05)

    def close(self):
        self.end_all()
        shutil.rmtree(self.root, ignore_errors=True)
