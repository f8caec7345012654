"""The Wine-like prefix of a test, and where tests make their folders."""

import os
import re
import shutil
import stat
import tempfile


class Prefix:
    """A temporary prefix as wineboot lays it out: dosdevices/c: -> ../drive_c."""

    def __init__(self, path):
        self.path = path
        self.drive_c = os.path.join(path, "drive_c")
        os.makedirs(self.drive_c)
        os.makedirs(os.path.join(path, "dosdevices"))
        os.symlink("../drive_c", os.path.join(path, "dosdevices", "c:"))

    def unix_path(self, windows_path):
        r"""The file a C: path names, in the path's own letter case:
        "C:\Program Files\X\y.exe" -> <prefix>/drive_c/Program Files/X/y.exe."""
        match = re.fullmatch(r"([cC]):\\?(.*)", windows_path)
        if not match:
            raise ValueError(f"not a path on drive C: {windows_path!r}")
        parts = [p for p in match.group(2).split("\\") if p]
        return os.path.join(self.drive_c, *parts)

    def marker(
        self, windows_path, content=b"", hidden=False, system=False, readonly=False, folder=False, dosattrib=None
    ):
        """Creates a file (or a folder) at a Windows path, with its folders.
        hidden / system set user.DOSATTRIB as Wine's attrib does ("0x2",
        "0x4", "0x6"); dosattrib writes any raw value instead. readonly
        clears the write bits, as attrib +r does. Gives the Unix path."""
        path = self.unix_path(windows_path)
        if folder:
            os.makedirs(path, exist_ok=True)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(content if isinstance(content, bytes) else content.encode())
        bits = (0x2 if hidden else 0) | (0x4 if system else 0)
        if dosattrib is None and bits:
            dosattrib = f"0x{bits:x}"
        if dosattrib is not None:
            os.setxattr(path, "user.DOSATTRIB", dosattrib if isinstance(dosattrib, bytes) else dosattrib.encode())
        if readonly:
            mode = os.stat(path).st_mode
            os.chmod(path, mode & ~(stat.S_IWUSR | stat.S_IWGRP | stat.S_IWOTH))
        return path

    def remove(self, windows_path):
        path = self.unix_path(windows_path)
        if os.path.isdir(path) and not os.path.islink(path):
            shutil.rmtree(path)
        elif os.path.lexists(path):
            os.remove(path)


def _filesystem_has_user_xattrs(folder):
    try:
        with tempfile.NamedTemporaryFile(dir=folder) as f:
            os.setxattr(f.name, "user.DOSATTRIB", b"0x0")
        return True
    except OSError:
        return False


def temporary_root():
    """Where tests make their folders: somewhere with user.* extended
    attributes (a tmpfs /tmp may lack them), else beside the build."""
    chosen = os.environ.get("TAVROLIN_TEST_TMPDIR")
    if chosen:
        os.makedirs(chosen, exist_ok=True)
        return chosen
    default = tempfile.gettempdir()
    if _filesystem_has_user_xattrs(default) or not os.environ.get("TAVROLIN_BIN"):
        return default
    fallback = os.path.join(os.environ["TAVROLIN_BIN"], os.pardir, "test-tmp")
    os.makedirs(fallback, exist_ok=True)
    return os.path.abspath(fallback)

