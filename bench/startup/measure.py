#!/usr/bin/env python3
"""Times two programs from process start to their first painted window, interleaved.

Both run with the first-paint probe preloaded, which ends each process right after its first
window is painted, so a run's wall time is start-to-painted. The runs alternate (ABAB, then
BABA) so that a machine whose load drifts weighs on both alike. Besides wall time it keeps
each run's CPU time (user + system of the child), which a busy machine disturbs less.
"""
import argparse
import os
import re
import shlex
import statistics
import subprocess
import sys
import threading
import time

RUN_TIMEOUT_S = 60
PROBE_LINE = re.compile(r"startup-probe: (.+?)\s+([0-9.]+) ms")


def run_once(command, cwd, env):
    started = time.perf_counter()
    child = subprocess.Popen(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    # A program that never paints (or runs without the probe) would never end.
    watchdog = threading.Timer(RUN_TIMEOUT_S, child.kill)
    watchdog.start()
    stderr = child.stderr.read()
    _, status, usage = os.wait4(child.pid, 0)
    wall = (time.perf_counter() - started) * 1000.0
    watchdog.cancel()
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        raise RuntimeError(f"{shlex.join(command)} exited with {child.returncode}:\n"
                           f"{stderr.decode(errors='replace')}")
    phases = {m.group(1): float(m.group(2))
              for m in PROBE_LINE.finditer(stderr.decode(errors="replace"))}
    if "window painted and flushed" not in phases:
        raise RuntimeError(f"{shlex.join(command)} ended without painting a window")
    return {"wall": wall, "cpu": (usage.ru_utime + usage.ru_stime) * 1000.0, **phases}


def summary(samples):
    ordered = sorted(samples)
    quarter = max(0, len(ordered) // 4)
    return statistics.median(ordered), ordered[quarter], ordered[-1 - quarter], ordered[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--probe", required=True, help="first-paint probe library")
    parser.add_argument("--runs", type=int, default=60)
    parser.add_argument("--warmup", type=int, default=5)
    parser.add_argument("--goal", type=float, default=1.3, help="allowed ratio of medians")
    parser.add_argument("--baseline", required=True, help="command of the yardstick program")
    parser.add_argument("--candidate", required=True, help="command of the measured program")
    parser.add_argument("--candidate-cwd", default=None)
    args = parser.parse_args()

    env = dict(os.environ, LD_PRELOAD=args.probe, STARTUP_PROBE_TRACE="1")
    programs = [("minimal Qt window", shlex.split(args.baseline), None),
                ("etiket", shlex.split(args.candidate), args.candidate_cwd)]
    results = {name: [] for name, _, _ in programs}
    for _ in range(args.warmup):
        for _, command, cwd in programs:
            run_once(command, cwd, env)
    for index in range(args.runs):
        order = programs if index % 2 == 0 else list(reversed(programs))
        for name, command, cwd in order:
            results[name].append(run_once(command, cwd, env))

    print(f"{args.runs} runs each, interleaved, after {args.warmup} warm-up runs each")
    print(f"{'':40}{'median':>9}{'p25':>9}{'p75':>9}{'min':>9}   (ms)")
    medians = {}
    for name, _, _ in programs:
        for measure, label in (("wall", "start to painted"), ("cpu", "CPU time")):
            values = [r[measure] for r in results[name]]
            med, low, high, best = summary(values)
            medians[(name, measure)] = med
            print(f"{name + ', ' + label:<40}{med:9.1f}{low:9.1f}{high:9.1f}{best:9.1f}")
        for phase in ("application constructed", "window painted and flushed"):
            values = [r[phase] for r in results[name] if phase in r]
            if values:
                med, low, high, best = summary(values)
                print(f"{'  in process: ' + phase:<40}"
                      f"{med:9.1f}{low:9.1f}{high:9.1f}{best:9.1f}")
    wall_ratio = medians[("etiket", "wall")] / medians[("minimal Qt window", "wall")]
    cpu_ratio = medians[("etiket", "cpu")] / medians[("minimal Qt window", "cpu")]
    print(f"ratio etiket / minimal, start to painted: {wall_ratio:.2f}x "
          f"(goal {args.goal:.2f}x: {'met' if wall_ratio <= args.goal else 'NOT met'})")
    print(f"ratio etiket / minimal, CPU time:         {cpu_ratio:.2f}x")
    return 0


if __name__ == "__main__":
    sys.exit(main())
