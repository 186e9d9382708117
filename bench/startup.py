#!/usr/bin/env python3
"""Start-up benchmark: from process start to the first rendered menu frame, under Xvfb, for the
game and for the floor beside it (bench/StartupFloor.cpp: an SDL window, the engine's OpenGL
render system and one empty frame, the least any program of ours can do).

    python3 bench/startup.py [RUNS] [--floor PATH]

Runs the two in turn, RUNS times each (default 9) after one warm-up run each, every run in a
private copy of the game folder, and reports the median and the spread of each and the ratio of
the medians. A program reports its first frame's wall-clock time (the game in its trace, the
floor on standard output); a run's time is that minus the time just before the process started.
THOLM_GAME_DIR chooses the game folder (default build/game).
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
import harness  # noqa: E402

if not os.environ.get("DISPLAY"):
    os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", harness.XVFB_SCREEN, sys.executable] + sys.argv)

DEFAULT_FLOOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "bench",
                             "startup_floor")


def time_game():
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


def time_floor(floor):
    folder = harness.GameFolder()
    try:
        started = time.time() * 1000.0
        done = subprocess.run([floor], cwd=folder.path, check=True, capture_output=True, text=True, timeout=120)
        words = done.stdout.split()
        return float(words[words.index("firstFrame") + 1]) - started
    finally:
        folder.cleanup()


def describe(name, times):
    return "%-6s median %4.0f ms  min %4.0f  max %4.0f  spread (max - min) %4.0f ms" % (
        name, statistics.median(times), min(times), max(times), max(times) - min(times))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("runs", nargs="?", type=int, default=9)
    parser.add_argument("--floor", default=DEFAULT_FLOOR)
    options = parser.parse_args()
    floor = os.path.abspath(options.floor)
    # Warm the file cache for both before anything counts.
    time_game()
    time_floor(floor)
    game_times = []
    floor_times = []
    for _ in range(options.runs):
        game_times.append(time_game())
        floor_times.append(time_floor(floor))
    print("start-up to the first frame over %d runs each, interleaved (%s):" % (options.runs, harness.GAME_DIR))
    print(describe("game", game_times))
    print(describe("floor", floor_times))
    print("ratio of the medians, game / floor: %.2f" % (statistics.median(game_times) / statistics.median(floor_times)))


if __name__ == "__main__":
    main()
