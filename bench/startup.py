#!/usr/bin/env python3
"""Start-up benchmark: from process start to the first rendered menu frame, under Xvfb.

    xvfb-run -a -s "-screen 0 1024x768x24" python3 bench/startup.py [RUNS]

Each run starts the real game in a private copy of build/game and reads the wall-clock time the
game writes to its trace when the first frame is on screen.
"""
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
import harness  # noqa: E402

if not os.environ.get("DISPLAY"):
    os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", harness.XVFB_SCREEN, sys.executable] + sys.argv)


def one_run():
    folder = harness.GameFolder()
    try:
        folder.write("input.txt", "3 key ESCAPE\n")
        env = harness.game_environment(folder, fixed_dt=None)
        env["THOLM_INPUT"] = folder.file("input.txt")
        started = time.time() * 1000.0
        subprocess.run(["./tholm"], cwd=folder.path, env=env, check=True, capture_output=True, timeout=120)
        first = [e for e in harness.read_trace(folder.file("trace.jsonl")) if e["event"] == "firstFrame"]
        return first[0]["wallClockMs"] - started
    finally:
        folder.cleanup()


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    one_run()  # warm the file cache
    times = [one_run() for _ in range(runs)]
    print("start-up to first menu frame over %d runs: min %.0f ms, median %.0f ms, max %.0f ms"
          % (runs, min(times), statistics.median(times), max(times)))


if __name__ == "__main__":
    main()
