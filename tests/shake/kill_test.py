#!/usr/bin/env python3
"""Kills the game again and again while it saves: the farm must always load, whole.

Each round starts moldacre-drive on the same data folder, checks that the farm loaded as the rounds before left
it, then lets the farm run and save until the process is killed (SIGKILL) at a random moment. A round passes when
the farm loads with its nine plots and its tutorial done, has lost none of the viruses it ever made by the last
load, and no save file was found damaged.

    tests/shake/kill_test.py build/moldacre-drive [--kills 200] [--seed 1]
"""
import argparse
import glob
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

LATE_FARM = [("CurrentTutorialStep", "13"), ("ZombiePlotsUnlocked", "9"), ("Viruses", "1000"),
             ("LifetimeViruses", "1000")] + [
    (f"ZombiePlot{plot}_{key}", value) for plot in range(9)
    for key, value in (("State", "2"), ("NumberOfZombies", "500"), ("TotalZombiesSpawned", "500"),
                       ("ZombieType", "0"), ("ZombieIndex", str(plot)), ("VirusProductionTimeLeft", "0.1"))]
# What the farm must still be after every kill.
KEPT = {"CurrentTutorialStep": "13", "ZombiePlotsUnlocked": "9"}
# The game and its saves: the writing of every frame, and the explicit save that refreshes the last good copy.
PLAY = ["wait 0.1", "save", "tap 1024 600", "wait 0.05", "save"]
LONGEST_LIFE_SECONDS = 1.5
ANSWER_SECONDS = 120


class Drive:
    """One moldacre-drive process, spoken to a line at a time."""

    def __init__(self, program, data, log):
        self.process = subprocess.Popen([program, "--data-dir", data], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=log, text=True, bufsize=1)

    def ask(self, command):
        """The JSON answer, or None once the process is gone."""
        try:
            self.process.stdin.write(command + "\n")
            self.process.stdin.flush()
            line = self.process.stdout.readline()
        except (BrokenPipeError, OSError, ValueError):
            return None
        return json.loads(line) if line else None

    def kill(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        for stream in (self.process.stdin, self.process.stdout):
            try:
                stream.close()
            except (BrokenPipeError, OSError):
                pass


def check_loaded(drive, lifetime_before):
    """What is wrong with the farm just loaded, or None; and its lifetime viruses."""
    for key, wanted in KEPT.items():
        answer = drive.ask(f"get {key}")
        if not answer or answer.get("value") != wanted:
            return f"{key} is {answer and answer.get('value')!r}, not {wanted!r}", lifetime_before
    answer = drive.ask("get LifetimeViruses")
    text = answer and answer.get("value")
    if not text or not text.isdigit():
        return f"LifetimeViruses is {text!r}, not a number", lifetime_before
    if int(text) < lifetime_before:
        return f"LifetimeViruses went back from {lifetime_before} to {text}", lifetime_before
    return None, int(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("drive", help="build/moldacre-drive")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    chooser = random.Random(args.seed)
    data = tempfile.mkdtemp(prefix="moldacre-kill-")
    log_path = os.path.join(data, "game.log")
    lifetime = 0
    restored = 0
    problem = None
    try:
        with open(log_path, "w") as log:
            for round_number in range(args.kills + 1):
                drive = Drive(args.drive, data, log)
                timer = None
                try:
                    if round_number == 0:
                        for key, value in LATE_FARM:
                            drive.ask(f"set {key} {value}")
                    answer = drive.ask("launch")
                    if not answer or not answer.get("ok"):
                        problem = f"round {round_number}: the farm did not load: {answer}"
                        break
                    problem, lifetime = check_loaded(drive, lifetime)
                    if problem:
                        problem = f"round {round_number}: {problem}"
                        break
                    if round_number == args.kills:
                        drive.ask("quit")
                        break
                    timer = threading.Timer(chooser.uniform(0.0, LONGEST_LIFE_SECONDS), drive.kill)
                    timer.start()
                    step = 0
                    while drive.ask(PLAY[step % len(PLAY)]) is not None:
                        step += 1
                finally:
                    if timer:
                        timer.cancel()
                    drive.kill()
        with open(log_path) as log:
            text = log.read()
        restored = text.count("the last good copy was loaded")
        damaged = glob.glob(os.path.join(data, "*.damaged-*"))
        if not problem and (damaged or "no good copy was found" in text):
            problem = f"a save file was damaged: {damaged}"
        print(f"kill test: {args.kills} kills while saving, the farm loaded whole after each; "
              f"{restored} loads needed the last good copy" if not problem else f"kill test: {problem}")
    finally:
        if problem and os.path.exists(log_path):
            with open(log_path) as log:
                sys.stderr.writelines(log.readlines()[-30:])
        shutil.rmtree(data, ignore_errors=True)
    return 1 if problem else 0


if __name__ == "__main__":
    sys.exit(main())
