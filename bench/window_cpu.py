#!/usr/bin/env python3
"""What the game costs the computer in a window: in front, the farm left alone takes no more CPU than the floor
program drawing its 60 frames a second; minimised, it must not spin while nobody sees it.

Starts the floor program, then the real game, on a virtual X display and measures the CPU time that the whole
process (every thread, the software renderer's included) spends: the floor's, the game's in front, then hidden as a
minimise does. The window comes back before the game is closed, which must save and end with status 0.

    bench/window_cpu.py build/moldacre build/bench/moldacre-bench-floor
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# A hidden game may wake now and then to look for the window's return; this is "none".
MAX_HIDDEN_PERCENT = 1.0
SETTLE_SECONDS = 3.0
MEASURE_SECONDS = 10.0
WINDOW_WAIT_SECONDS = 30.0


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # utime and stime, the 14th and 15th fields, counting from the pid.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def percent_of_a_core(pid, seconds):
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100.0 * (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start)


def start_display():
    """A virtual X server on a free display; (process, ":N")."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        sys.exit("window: the virtual display did not start")
    return server, ":" + number


def find_window(pid, env):
    deadline = time.monotonic() + WINDOW_WAIT_SECONDS
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=env,
                               capture_output=True, text=True)
        if found.returncode == 0 and found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.2)
    return None


def floor_percent(floor, env):
    """The floor program's CPU at 60 frames a second in a window of the same display."""
    program = subprocess.Popen([floor, "--seconds", str(SETTLE_SECONDS + MEASURE_SECONDS + 2), "--fps", "60"],
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(SETTLE_SECONDS)
        return percent_of_a_core(program.pid, MEASURE_SECONDS)
    finally:
        program.kill()
        program.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", help="the game, e.g. build/moldacre")
    parser.add_argument("floor", help="the floor program, e.g. build/bench/moldacre-bench-floor")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print(f"window: {tool} is missing (scripts/deps installs it); not measured")
            return 0

    server, display = start_display()
    data = tempfile.mkdtemp(prefix="moldacre-minimised-")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    env.pop("WAYLAND_DISPLAY", None)
    floor = floor_percent(args.floor, env)
    game = subprocess.Popen([args.program, "--data-dir", data, "--size", "1920x1080"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    status = 1
    try:
        window = find_window(game.pid, env)
        if not window:
            print("window: the game's window never showed: NOT measured")
            return 1
        time.sleep(SETTLE_SECONDS)
        in_front = percent_of_a_core(game.pid, MEASURE_SECONDS)
        subprocess.run(["xdotool", "windowunmap", window], env=env, check=True)
        time.sleep(SETTLE_SECONDS)
        hidden = percent_of_a_core(game.pid, MEASURE_SECONDS)
        subprocess.run(["xdotool", "windowmap", window], env=env, check=True)
        time.sleep(SETTLE_SECONDS)
        game.send_signal(signal.SIGTERM)
        code = game.wait(timeout=30)
        front_met = in_front <= floor
        hidden_met = hidden <= MAX_HIDDEN_PERCENT and code == 0
        print(f"window: the farm left alone in front takes {in_front:.1f} % of a core, the floor at 60 frames a "
              f"second {floor:.1f} % ({in_front / floor if floor else 0:.2f} times; at most the floor's): "
              f"{'met' if front_met else 'NOT met'}")
        print(f"window: minimised {hidden:.2f} % of a core (at most {MAX_HIDDEN_PERCENT:.0f}), closed with status "
              f"{code}: {'met' if hidden_met else 'NOT met'}")
        status = 0 if front_met and hidden_met else 1
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(data, ignore_errors=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
