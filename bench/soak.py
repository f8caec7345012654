#!/usr/bin/python3
"""The soak run: the update checker keeps reading its page for a while from a
loopback server whose answers go good, garbage, huge, slow and refused in
turn. Passes when its resident memory stays flat (the last minute's average
within +10 % of the second minute's) and it never stops reading (no gap
between requests longer than two reads and some slack: a refused read
leaves one out). Started by bench/soak.sh; run alone:

    bench/soak.py --build BUILD_DIR [--seconds 600] [--sample-seconds 2]
"""

import argparse
import json
import os
import statistics
import sys
import time

from benchlib import procfs
from benchlib.display import MapWatch, XServer
from benchlib.pages import PageServer
from benchlib.suite import UPDATE_CHECKER, Suite

READ_PERIOD = 5.1  # a read waits 5 s for its page, the next tick comes 0.1 s later
LONGEST_GAP = 2 * READ_PERIOD + 3.0
MEMORY_GROWTH = 1.10


def mean_between(samples, start, end):
    values = [kib for t, kib in samples if start <= t < end]
    return statistics.mean(values) if values else float("nan")


def trace_events(path, *names):
    try:
        with open(path, errors="replace") as f:
            lines = f.readlines()
    except FileNotFoundError:
        return []
    found = []
    for line in lines:
        try:
            item = json.loads(line)
        except ValueError:
            continue
        if item.get("event") in names:
            found.append(item)
    return found


def soak(suite, watch, pages, seconds, sample_seconds):
    """Runs the update checker for `seconds`; gives (rss samples [(s, KiB)],
    start time, end time, how it ended or None while it ran)."""
    watch.forget()
    started, process = suite.start(UPDATE_CHECKER)
    samples = []
    ended = None
    try:
        watch.wait_for_map(lambda w: watch.pid(w) == process.pid, 30)
        while True:
            now = time.monotonic()
            if now - started >= seconds:
                break
            if process.poll() is not None:
                ended = f"it ended by itself with status {process.returncode} after {now - started:.0f} s"
                break
            samples.append((now - started, procfs.rss_kib(process.pid)))
            time.sleep(min(sample_seconds, max(0.0, seconds - (time.monotonic() - started))))
        return samples, started, time.monotonic(), ended
    finally:
        process.kill()
        process.wait()
        suite.end_all()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", required=True, help="the suite's build folder (its bin/ is run)")
    parser.add_argument("--seconds", type=float, default=600.0)
    parser.add_argument("--sample-seconds", type=float, default=2.0)
    args = parser.parse_args()
    if args.seconds < 180:
        parser.error("the soak needs at least 180 s: it compares the second minute with the last")

    xserver = XServer().start()
    pages = PageServer(plan=PageServer.KINDS)
    suite = Suite(os.path.join(args.build, "bin"), xserver.display_name, pages.host, trace=True)
    watch = MapWatch(xserver.display_name)
    try:
        print(f"soaking {UPDATE_CHECKER} of {os.path.abspath(args.build)} for {args.seconds:.0f} s ...",
              file=sys.stderr)
        samples, started, finished, ended = soak(suite, watch, pages, args.seconds, args.sample_seconds)
        requests = [t - started for t in pages.request_times()]
        kinds = {kind: pages.count(kind) for kind in PageServer.KINDS}
        boxes = trace_events(suite.trace_path, "msgbox", "end")
    finally:
        watch.close()
        pages.stop()
        xserver.stop()

    duration = finished - started
    second_minute = mean_between(samples, 60, 120)
    last_minute = mean_between(samples, duration - 60, duration)
    flat = not ended and last_minute <= MEMORY_GROWTH * second_minute
    moments = [0.0, *requests, duration]
    gaps = [b - a for a, b in zip(moments, moments[1:])]
    longest = max(gaps)
    reading = not ended and len(requests) > 0 and longest <= LONGEST_GAP

    print(f"soak of {UPDATE_CHECKER} ({os.path.abspath(args.build)}): {duration:.0f} s, "
          f"answers good/garbage/huge/slow/refused in turn")
    minutes = [mean_between(samples, m * 60, (m + 1) * 60) / 1024 for m in range(int(duration // 60))]
    print("resident memory by minute, MiB: " + " ".join(f"{m:.1f}" for m in minutes))
    print(f"resident memory: second minute {second_minute / 1024:.1f} MiB, last minute {last_minute / 1024:.1f} MiB "
          f"({100 * (last_minute / second_minute - 1):+.1f} %), highest {max(k for _, k in samples) / 1024:.1f} MiB; "
          f"flat (last within +{100 * (MEMORY_GROWTH - 1):.0f} %): {'yes' if flat else 'NO'}")
    print(f"requests: {len(requests)} (" + ", ".join(f"{k} {n}" for k, n in kinds.items()) + "); "
          f"median gap {statistics.median(gaps) if gaps else 0:.1f} s, longest gap {longest:.1f} s "
          f"(at {moments[gaps.index(longest)]:.0f} s); kept reading (no gap over {LONGEST_GAP:.1f} s): "
          f"{'yes' if reading else 'NO'}")
    if ended:
        print(f"the update checker did not last: {ended}")
    for event in boxes:
        print(f"trace: {json.dumps(event)}")
    if not (flat and reading):
        for name in sorted(os.listdir(suite.output_dir)):
            with open(os.path.join(suite.output_dir, name), errors="replace") as f:
                tail = f.read()[-2000:]
            if tail:
                print(f"--- output of {name}\n{tail}")
    suite.close()
    return 0 if flat and reading else 1


if __name__ == "__main__":
    sys.exit(main())
