#!/usr/bin/python3
"""Start-up time, peak memory, reading CPU and hand-off time of the three
programs, beside two minimal Qt Widgets programs built alike: an empty window
and a window with one label, the yardstick of the targets. Started by
bench/run.sh, which builds them all; run alone:

    bench/bench.py --build BUILD_DIR --minimal PATH --label PATH [--runs 10] [--cpu-seconds 30]

Everything runs on a private Xvfb without a window manager, in a temporary
install folder and prefix. Prints one table, each target met or not."""

import argparse
import json
import os
import statistics
import sys
import time

from benchlib import procfs
from benchlib.display import MapWatch, XServer
from benchlib.pages import PageServer
from benchlib.suite import PROGRAMS, UPDATE_CHECKER, Suite

MINIMAL = "empty window"
LABEL = "one-label window"
ANCHORS = (MINIMAL, LABEL)
STEP1_TITLE = "Tavrolin v1.0 ( Corvessa ) - Step 1 / 2"
STEP2_TITLE = "Tavrolin v1.0 ( Corvessa ) - Step 2 / 2"
# "Next" on the step-1 window: the middle of its click area Image4
# (twips 4920,1920 size 1215x615, 15 twips a pixel).
NEXT_CLICK = ((4920 + 1215 // 2) // 15, (1920 + 615 // 2) // 15)
SETTLE_SECONDS = 1.5  # after the window is up, before memory is read or Next clicked
MAP_TIMEOUT = 30.0

# Against the one-label window: any program that shows text pays Qt's font set-up.
STARTUP_TARGET = 1.10
MEMORY_TARGETS = {UPDATE_CHECKER: 1.25, "start": 1.10, "ultimate": 1.10}
CPU_TARGET_PERCENT = 0.5
HANDOFF_TARGET = 1.10


def read_cache(build_dir):
    values = {}
    with open(os.path.join(build_dir, "CMakeCache.txt")) as f:
        for line in f:
            if "=" in line and not line.startswith(("#", "//")):
                key, value = line.rstrip("\n").split("=", 1)
                values[key.split(":", 1)[0]] = value
    return values


def owned_by(watch, pid):
    return lambda window: watch.pid(window) == pid


def run_once(suite, watch, program):
    """One start: (ms from start to the first window mapped, VmHWM in KiB
    once the window has settled, ms on a CPU until the window was mapped,
    shared objects mapped once settled, font files mapped once settled)."""
    watch.forget()
    started, process = suite.start(program)
    try:
        mapped, _ = watch.wait_for_map(owned_by(watch, process.pid), MAP_TIMEOUT)
        on_cpu = procfs.on_cpu_seconds(process.pid)
        time.sleep(SETTLE_SECONDS)
        if process.poll() is not None:
            raise RuntimeError(f"{program} ended by itself (status {process.returncode})")
        return ((mapped - started) * 1000, procfs.peak_rss_kib(process.pid), on_cpu * 1000,
                procfs.shared_objects(process.pid), procfs.font_files(process.pid))
    finally:
        process.kill()
        process.wait()
        suite.end_all()


def measure_rounds(suite, watch, programs, runs):
    """Every program started `runs` times and the hand-off timed as often,
    in rounds (so that a change in the machine's load touches all alike),
    after one round to warm the caches; gives ({program: [run_once's
    samples]}, [hand-off ms, ...])."""
    startups = {program: [] for program in programs}
    handoffs = []
    for round_ in range(runs + 1):
        samples = [run_once(suite, watch, program) for program in programs]
        handoff = handoff_once(suite, watch)
        if round_:
            for program, sample in zip(programs, samples):
                startups[program].append(sample)
            handoffs.append(handoff)
        print(f"  round {round_}/{runs}{' (warm-up)' if not round_ else ''} done", file=sys.stderr)
    return startups, handoffs


def measure_reading_cpu(suite, watch, pages, seconds):
    """CPU time of the update checker over `seconds` of page reading, its
    version probes ticking; gives (utime+stime seconds, seconds on a CPU by
    the scheduler's count, wall seconds, requests)."""
    watch.forget()
    earlier = pages.count()
    _, process = suite.start(UPDATE_CHECKER)
    try:
        watch.wait_for_map(owned_by(watch, process.pid), MAP_TIMEOUT)
        # The steady state: the first read is done (its page switched the
        # version probes on) and the second has begun.
        deadline = time.monotonic() + 15
        while pages.count() - earlier < 2 and time.monotonic() < deadline:
            time.sleep(0.05)
        time.sleep(0.5)
        seen = pages.count()
        before = procfs.cpu_seconds(process.pid), procfs.on_cpu_seconds(process.pid), time.monotonic()
        time.sleep(seconds)
        after = procfs.cpu_seconds(process.pid), procfs.on_cpu_seconds(process.pid), time.monotonic()
        if process.poll() is not None:
            raise RuntimeError(f"{UPDATE_CHECKER} ended while reading (status {process.returncode})")
        return (*(b - a for a, b in zip(before, after)), pages.count() - seen)
    finally:
        process.kill()
        process.wait()
        suite.end_all()


def handoff_once(suite, watch):
    """A click on Next in `start`, until the step-2 window of `ultimate` is
    mapped; gives ms."""
    watch.forget()
    _, process = suite.start("start")
    try:
        _, window = watch.wait_for_map(owned_by(watch, process.pid), MAP_TIMEOUT)
        if watch.title(window) != STEP1_TITLE:
            raise RuntimeError(f"start showed {watch.title(window)!r} first")
        time.sleep(SETTLE_SECONDS)
        clicked = watch.click(window, *NEXT_CLICK)
        mapped, _ = watch.wait_for_map(lambda w: watch.title(w) == STEP2_TITLE, MAP_TIMEOUT)
        return (mapped - clicked) * 1000
    finally:
        process.kill()
        process.wait()
        suite.end_all()


def verdict(met):
    return "met" if met else "NOT MET"


def medians(samples):
    """(start-up ms, peak KiB, CPU ms, shared objects) medians of a
    program's samples."""
    return tuple(statistics.median(column) for column in list(zip(*samples))[:4])


def ratio(values, bases):
    """The median of the ratios taken round by round: the rounds ran one
    after another, so a change in the machine's load touches both sides."""
    return statistics.median(v / b for v, b in zip(values, bases))


def report(build, startups, cpu, handoffs, runs):
    lines = []
    out = lines.append

    def column(program, index):
        return [sample[index] for sample in startups[program]]

    out(f"Tavrolin benchmark: {build}")
    out(f"rounds: {runs} after one warm-up; medians, ratios taken round by round; "
        f"private Xvfb 1024x768x24, no window manager")
    out("")
    out(f"{'program':<18} {'start-up ms':>11} {'(min-max)':>11} {'CPU ms':>6} {'x label':>7} {'target':>6}  "
        f"{'peak RSS MiB':>12} {'x label':>7} {'target':>6} {'.so':>4}")
    met = []
    for program in (*ANCHORS, *PROGRAMS):
        ms, kib, cpu_ms, objects = medians(startups[program])
        times = column(program, 0)
        row = f"{program:<18} {ms:>11.1f} {f'({min(times):.0f}-{max(times):.0f})':>11} {cpu_ms:>6.0f}"
        time_ratio = ratio(times, column(LABEL, 0))
        memory_ratio = ratio(column(program, 1), column(LABEL, 1))
        if program in ANCHORS:
            out(f"{row} {time_ratio:>7.2f} {'':>6}  {kib / 1024:>12.1f} {memory_ratio:>7.2f} {'':>6} {objects:>4.0f}")
            continue
        time_met, memory_met = time_ratio <= STARTUP_TARGET, memory_ratio <= MEMORY_TARGETS[program]
        met += [time_met, memory_met]
        out(f"{row} {time_ratio:>7.2f} {'<=' + str(STARTUP_TARGET):>6}  {kib / 1024:>12.1f} {memory_ratio:>7.2f} "
            f"{'<=' + str(MEMORY_TARGETS[program]):>6} {objects:>4.0f}  start-up {verdict(time_met)}, "
            f"memory {verdict(memory_met)}")
    out("(start-up: from the start until the first window was mapped; CPU ms: time on a CPU until then, all "
        "threads; peak RSS: VmHWM and .so: shared objects mapped, once the window had settled)")
    # The label yardstick holds only while it draws with the font the programs draw their labels with.
    for program in (LABEL, *PROGRAMS):
        fonts = sorted({name for sample in startups[program] for name in sample[4]})
        out(f"font files mapped by {program}: {', '.join(fonts) or 'none'}")
    out("")
    cpu_seconds, scheduled_seconds, wall_seconds, requests = cpu
    percent = 100 * cpu_seconds / wall_seconds
    met.append(percent < CPU_TARGET_PERCENT)
    out(f"{UPDATE_CHECKER} reading pages: {cpu_seconds:.2f} s CPU (utime+stime; scheduler {scheduled_seconds:.3f} s) "
        f"in {wall_seconds:.1f} s = {percent:.2f} % of one core ({requests} page requests); "
        f"target < {CPU_TARGET_PERCENT:g} %: {verdict(met[-1])}")
    if requests == 0 and wall_seconds >= 10:
        out("  (the reader made no request in that time: is the browser control still a placeholder?)")
    handoff, own = statistics.median(handoffs), statistics.median(column("ultimate", 0))
    handoff_ratio = ratio(handoffs, column("ultimate", 0))
    met.append(handoff_ratio <= HANDOFF_TARGET)
    out(f"hand-off, click on Next to step-2 window mapped: {handoff:.1f} ms ({min(handoffs):.0f}-{max(handoffs):.0f});"
        f" ultimate's own start-up {own:.1f} ms; x {handoff_ratio:.2f}, target <= {HANDOFF_TARGET}: "
        f"{verdict(met[-1])}")
    out("")
    out(f"targets met: {sum(met)} of {len(met)}")
    return "\n".join(lines), all(met)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", required=True, help="the suite's build folder (its bin/ is measured)")
    parser.add_argument("--minimal", required=True, help="the minimal Qt Widgets program: an empty window")
    parser.add_argument("--label", required=True, help="the minimal Qt Widgets program with one label")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--cpu-seconds", type=float, default=30.0)
    parser.add_argument("--json", help="also write the raw samples there")
    parser.add_argument("--strict", action="store_true", help="exit with 1 when a target is not met")
    args = parser.parse_args()

    cache = read_cache(args.build)
    build = (f"{os.path.abspath(args.build)} ({cache.get('CMAKE_BUILD_TYPE') or 'no build type'}, "
             f"{os.path.basename(os.path.realpath(cache.get('CMAKE_CXX_COMPILER', '?')))}"
             f"{', sanitizers' if cache.get('TAVROLIN_SANITIZE') == 'ON' else ''})")
    xserver = XServer().start()
    pages = PageServer()
    suite = Suite(os.path.join(args.build, "bin"), xserver.display_name, pages.host)
    watch = MapWatch(xserver.display_name)
    try:
        print(f"measuring {build} on {xserver.display_name}", file=sys.stderr)
        anchors = {os.path.abspath(args.minimal): MINIMAL, os.path.abspath(args.label): LABEL}
        startups, handoffs = measure_rounds(suite, watch, (*anchors, *PROGRAMS), args.runs)
        for path, name in anchors.items():
            startups[name] = startups.pop(path)
        print("  reading CPU ...", file=sys.stderr)
        cpu = measure_reading_cpu(suite, watch, pages, args.cpu_seconds)
    finally:
        watch.close()
        suite.close()
        pages.stop()
        xserver.stop()
    text, all_met = report(build, startups, cpu, handoffs, args.runs)
    print(text)
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"build": build, "startups": startups, "cpu": cpu, "handoffs": handoffs}, f, indent=1)
    return 1 if args.strict and not all_met else 0


if __name__ == "__main__":
    sys.exit(main())
