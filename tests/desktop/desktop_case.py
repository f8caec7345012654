"""What the tests of the suite on a real desktop share: the other areas'
cases (titles, click places, runs of each program), reached from here."""

# The other areas' folders are on the path (tests/desktop/CMakeLists.txt).
import start_case
import ultimate_case
import update_case


def net_atoms(test, win, name):
    """The atom names of a window's ATOM-list property (_NET_WM_STATE, _NET_WM_ALLOWED_ACTIONS)."""
    from Xlib import Xatom

    return [test.x._atom_name(a) for a in (test.x._property(win, name, Xatom.ATOM) or [])]


def active_window(test):
    """The window that the window manager calls active (_NET_ACTIVE_WINDOW)."""
    from Xlib import Xatom

    value = test.x._property(test.x.root.id, "_NET_ACTIVE_WINDOW", Xatom.WINDOW)
    return int(value[0]) if value is not None and len(value) else None
