"""The trace: the JSON lines that every program of a test appends to
TAVROLIN_TRACE."""

import json

from .waits import wait_until


def matches(item, predicate, fields):
    if callable(predicate):
        if not predicate(item):
            return False
    elif predicate is not None and item.get("event", item.get("name")) != predicate:
        return False
    return all(item.get(key) == value for key, value in fields.items())


def read_json_lines(path):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return []
    items = []
    for line in data.split(b"\n"):
        if line.strip():
            try:
                items.append(json.loads(line))
            except ValueError:
                pass  # a line still being written
    return items


class Trace:
    """The JSON lines that every program of a test appends to TAVROLIN_TRACE."""

    def __init__(self, path):
        self.path = path

    def events(self, event=None, **fields):
        """Lines whose "event" is `event` (or for which the predicate holds)
        and whose fields equal the given values (program=..., pid=..., form=...)."""
        return [e for e in read_json_lines(self.path) if matches(e, event, fields)]

    def wait_for(self, event=None, timeout=10, count=1, **fields):
        """Waits until `count` lines match; gives the count-th one."""
        found = wait_until(
            lambda: (lambda m: m if len(m) >= count else None)(self.events(event, **fields)),
            timeout,
            f"trace event {event!r} {fields}",
        )
        return found[count - 1]

    def pids(self):
        return {e["pid"] for e in read_json_lines(self.path) if isinstance(e.get("pid"), int)}

    def text(self, last=40):
        try:
            with open(self.path, errors="replace") as f:
                return "".join(f.readlines()[-last:])
        except FileNotFoundError:
            return "(no trace)"

