#!/usr/bin/env python3
"""moldacre-drive answers every command with exactly one line of JSON, and its commands do what they say."""
import json
import os
import subprocess
import sys
import tempfile


def main(drive):
    failures = []
    with tempfile.TemporaryDirectory() as work:
        shot = os.path.join(work, "shot.png")
        picture = os.path.join(work, "close.png")
        script = [
            ("set SomeKey 13", lambda r: r["ok"]),
            ("wait 1", lambda r: not r["ok"] and "launch" in r["error"]),
            ("launch", lambda r: r["ok"]),
            ("set Late 1", lambda r: not r["ok"]),
            ("get SomeKey", lambda r: r["value"] == "13"),
            ("get NeverStored", lambda r: r["value"] is None),
            ("wait 0.5", lambda r: r["ok"]),
            ("tap 1000 500", lambda r: r["ok"]),
            ("press 10", lambda r: not r["ok"]),
            ("bogus", lambda r: not r["ok"] and "unknown" in r["error"]),
            # A first run greets the player.
            ("overlay", lambda r: r["ok"] and r["id"] == 40),
            ("dump", lambda r: isinstance(r["nodes"], list) and len(r["nodes"]) > 0),
            ("stats", lambda r: r["nodes"] > 0 and r["missing"] == 0 and "sounds" in r and r["now"] > 1.8e9),
            ("draw 3", lambda r: r["draw_calls"] > 0 and r["quads"] > 0 and r["draw_ms"] >= 0),
            ("shot " + shot, lambda r: r["ok"] and os.path.getsize(shot) > 1000),
            ("picture ui_close.png " + picture, lambda r: r["ok"] and os.path.getsize(picture) > 100),
            ("picture no_such.png " + picture, lambda r: not r["ok"]),
            ("save", lambda r: r["ok"]),
            ("save-closing", lambda r: r["ok"]),
            ("away 3600", lambda r: r["ok"]),
            ("stats", lambda r: r["now"] > 1.8e9 + 3600),
            ("quit", lambda r: r["ok"]),
        ]
        proc = subprocess.Popen([drive, "--data-dir", os.path.join(work, "data")], stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        for command, check in script:
            proc.stdin.write(command + "\n")
            proc.stdin.flush()
            line = proc.stdout.readline()
            try:
                reply = json.loads(line)
                good = check(reply)
            except (ValueError, KeyError, TypeError, OSError) as error:
                reply, good = line, False
                print(f"{command}: {error}")
            if not good:
                failures.append(f"{command} -> {reply}")
        proc.stdin.close()
        extra = proc.stdout.read()
        if proc.wait(timeout=30) != 0:
            failures.append(f"exit status {proc.returncode}")
        if extra.strip():
            failures.append(f"output after quit: {extra!r}")
    for failure in failures:
        print("FAILED:", failure)
    print(f"{len(script) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
