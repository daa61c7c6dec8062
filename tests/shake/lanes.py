#!/usr/bin/env python3
"""Shakes the game in lanes side by side: each lane is one long life of one farm.

Lane L starts from a new, an early or a late farm as L mod 3 is 0, 1 or 2, and plays its share of the moves in a
chain of processes of at most --process-steps moves; each process goes on from the farm the one before saved, at
the game time it ended. At the end one summary: the moves, restarts, dialogs seen, the live nodes at rest, and
every finding with what replays it. Exit status 1 on any finding.

    tests/shake/lanes.py build-sanitize/moldacre-shake --steps 1000000 [--seed 1] [--lanes 8] [--lane L]
"""
import argparse
import concurrent.futures
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time

STARTS = ("new", "early", "late")
PROCESS_STEPS = 40000
# A process that takes longer than this is hung: seconds per move under the sanitizers, with room for a busy machine.
SECONDS_PER_STEP = 0.25
SECONDS_TO_START = 600
# What the sanitizers print when they find something that does not end the process.
SANITIZER_MARKS = ("runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer")
LOG_LINES_KEPT = 12
printing = threading.Lock()


def say(text):
    with printing:
        print(text, flush=True)


def split(total, parts):
    """total cut into parts that differ by one at most, the larger first."""
    return [total // parts + (1 if part < total % parts else 0) for part in range(parts)]


def process_seed(seed, lane, part):
    return (seed * 1000003 + lane * 10007 + part) % 2**32


class Lane:
    """One farm's life: its processes one after another, stopping at the first finding."""

    def __init__(self, args, lane, steps):
        self.args = args
        self.lane = lane
        self.start = STARTS[lane % len(STARTS)]
        self.folder = os.path.join(args.out, f"lane-{lane}")
        parts = max(1, -(-steps // args.process_steps))
        self.parts = split(steps, parts)
        self.steps = self.restarts = 0
        self.dialogs = {}
        self.rest = None
        self.pooled = 0
        self.findings = []

    def name(self):
        return f"lane {self.lane} ({self.start})"

    def run(self):
        os.makedirs(self.folder, exist_ok=True)
        now = None
        ended = None
        for part, steps in enumerate(self.parts):
            summary = self.run_part(part, steps, now)
            if summary and ended and summary["began"] != ended:
                self.findings.append(f"seed {self.args.seed} {self.name()} process {part}: the farm saved with "
                                     f"tutorial step {ended[0]} and {ended[1]} plots loaded with step "
                                     f"{summary['began'][0]} and {summary['began'][1]} plots")
            if summary is None or self.findings:
                break
            now = summary["now"]
            ended = [summary["tutorial"], summary["plots"]]
            say(f"shake: {self.name()}: {part + 1} of {len(self.parts)} processes done, {self.steps} moves, "
                f"{self.restarts} restarts")
        return self

    def run_part(self, part, steps, now):
        seed = process_seed(self.args.seed, self.lane, part)
        summary_file = os.path.join(self.folder, f"part-{part}.json")
        log_file = os.path.join(self.folder, f"part-{part}.log")
        farm = os.path.join(self.folder, "farm")
        command = [self.args.program, "--seed", str(seed), "--steps", str(steps), "--start", self.start,
                   "--data-dir", farm, "--summary", summary_file]
        where = f"seed {self.args.seed} {self.name()} process {part} (its seed {seed})"
        if now is not None:
            command += ["--continue", "--now", repr(now)]
            # The farm as this process found it, so that the process alone can be played again.
            kept = os.path.join(self.folder, f"farm-before-{part}")
            shutil.rmtree(kept, ignore_errors=True)
            shutil.copytree(farm, kept, ignore=shutil.ignore_patterns("*.lock"))
            again = [arg if arg != farm else "COPY" for arg in command if arg != summary_file and arg != "--summary"]
            where += f" [alone: cp -r {kept} COPY && {shlex.join(again)}]"
        if os.path.exists(summary_file):
            os.remove(summary_file)  # a summary left by an earlier run is not this process's
        with open(log_file, "w") as log:
            try:
                status = subprocess.run(command, stdout=log, stderr=subprocess.STDOUT,
                                        timeout=SECONDS_TO_START + steps * SECONDS_PER_STEP).returncode
            except subprocess.TimeoutExpired:
                self.findings.append(f"{where}: still running after {SECONDS_TO_START + steps * SECONDS_PER_STEP:.0f}"
                                     f" s, a hang (log {log_file})")
                return None
        marks = sanitizer_lines(log_file)
        summary = None
        if os.path.exists(summary_file):
            with open(summary_file) as file:
                summary = json.load(file)
        if summary is None or marks or (status != 0 and not summary["findings"]):
            self.findings.append(f"{where}: ended with status {status}" +
                                 ("" if summary else " and no summary") + f" (log {log_file})" +
                                 "".join(f"\n    {line}" for line in marks or last_lines(log_file)))
            if summary is None:
                return None
        self.steps += summary["steps"]
        self.restarts += summary["restarts"]
        for dialog, seen in summary["dialogs"].items():
            self.dialogs[dialog] = self.dialogs.get(dialog, 0) + seen
        if "rest" in summary:
            low, high = summary["rest"]
            self.rest = (low, high) if self.rest is None else (min(self.rest[0], low), max(self.rest[1], high))
        self.pooled = max(self.pooled, summary.get("pooled", 0))
        self.findings += [f"{where}: {finding}" for finding in summary["findings"]]
        return summary


def sanitizer_lines(log_file):
    with open(log_file, errors="replace") as log:
        return [line.rstrip() for line in log if any(mark in line for mark in SANITIZER_MARKS)][:LOG_LINES_KEPT]


def last_lines(log_file):
    with open(log_file, errors="replace") as log:
        return [line.rstrip() for line in log][-LOG_LINES_KEPT:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", help="moldacre-shake")
    parser.add_argument("--steps", type=int, default=300000, help="moves in all, shared among the lanes")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--lanes", type=int, default=8)
    parser.add_argument("--lane", type=int, help="only this lane, as it runs among --lanes (to replay a finding)")
    parser.add_argument("--process-steps", type=int, default=PROCESS_STEPS, help="most moves of one process")
    parser.add_argument("--out", help="folder of the lanes' farms, summaries and logs (default: a new one)")
    args = parser.parse_args()
    if args.steps < 1 or args.lanes < 1 or args.process_steps < 1:
        parser.error("--steps, --lanes and --process-steps must be positive")
    if args.lane is not None and not 0 <= args.lane < args.lanes:
        parser.error(f"--lane must be from 0 to {args.lanes - 1}")
    args.out = args.out or tempfile.mkdtemp(prefix="moldacre-shake-")
    shares = split(args.steps, args.lanes)
    chosen = range(args.lanes) if args.lane is None else [args.lane]
    lanes = [Lane(args, lane, shares[lane]) for lane in chosen]
    say(f"shake: {sum(shares[lane] for lane in chosen)} moves from seed {args.seed} in {len(lanes)} lanes, "
        f"processes of at most {args.process_steps} moves; farms and logs in {args.out}")

    began = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(lanes)) as pool:
        done = list(pool.map(Lane.run, lanes))
    seconds = time.monotonic() - began

    dialogs = {}
    for lane in done:
        for dialog, seen in lane.dialogs.items():
            dialogs[dialog] = dialogs.get(dialog, 0) + seen
    rests = [lane.rest for lane in done if lane.rest]
    findings = [finding for lane in done for finding in lane.findings]
    print(f"shake: {sum(lane.steps for lane in done)} moves in {seconds / 60:.1f} minutes, "
          f"{sum(lane.restarts for lane in done)} restarts, {len(dialogs)} dialogs seen "
          f"({' '.join(sorted(dialogs, key=int))})")
    for lane in done:
        rest = f"{lane.rest[0]}..{lane.rest[1]}" if lane.rest else "none"
        print(f"shake:   {lane.name()}: {lane.steps} moves in {len(lane.parts)} processes, {lane.restarts} restarts, "
              f"{len(lane.dialogs)} dialogs, live nodes at rest {rest} and up to {lane.pooled} kept by the pools")
    if rests:
        print(f"shake: live nodes at rest {min(r[0] for r in rests)}..{max(r[1] for r in rests)} and up to "
              f"{max(lane.pooled for lane in done)} kept by the pools")
    for finding in findings:
        print(f"shake: FOUND {finding}")
    for lane in done:
        if lane.findings:
            print(f"shake: replay {lane.name()} with scripts/shake --steps {args.steps} --seed {args.seed} "
                  f"--lanes {args.lanes} --lane {lane.lane}")
    if not findings:
        print("shake: nothing found")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
