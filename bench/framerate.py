#!/usr/bin/env python3
"""Frame rate and frame times of the real game under Xvfb with Mesa's software renderer, at one or
more window sizes, measured side by side in one run:

- the main menu;
- mission 8 with its last and largest wave (three jalthi and the cylon) in flight: the autopilot
  flies under THOLM_FIXED_DT until the wave is out, then FRAMES frames are timed while it fights;
- mission 8 in real time at 1280 x 720 (no fixed frame time), as a player flies it: FRAMES frames
  from the end of the mission's first second.

    python3 bench/framerate.py [--size 1280x720 ...] [--frames N] [--game-dir DIR] [--no-real-time]

Without --size it measures 800 x 600, 1280 x 720 and 1920 x 1080. The game traces the wall clock
every frame (THOLM_FRAME_CLOCK=1); each row gives the frames a second over the timed frames and
the 50th and 99th percentile and the longest of their frame times. The benchmark runs its own Xvfb
with a screen large enough for the largest window.
"""
import argparse
import math
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
import harness  # noqa: E402

DEFAULT_SIZES = ["800x600", "1280x720", "1920x1080"]
REAL_TIME_SIZE = "1280x720"
# Game time per frame while the autopilot gets to the last wave; it does not bound the rendering.
FIXED_DT = "0.04"
MENU_SKIP_FRAMES = 30  # past the first frames' loading
SETTLE_SECONDS = 1.0  # of a real-time mission, before its frames count
INSIDE_XVFB = "THOLM_FRAMERATE_XVFB"

# Frames a second each row should reach, by window size; none where no goal is set.
GOALS = {
    ("menu", "1920x1080"): 100,
    ("battle", "800x600"): 130,
    ("battle", "1280x720"): 100,
    ("battle", "1920x1080"): 60,
}


def parse_size(text):
    try:
        width, height = (int(part) for part in text.lower().split("x"))
    except ValueError:
        raise argparse.ArgumentTypeError("a window size is WIDTHxHEIGHT, such as 1280x720: %r" % text)
    if width < 320 or height < 240:
        raise argparse.ArgumentTypeError("a window of at least 320x240: %r" % text)
    return "%dx%d" % (width, height)


def size_numbers(size):
    return tuple(int(part) for part in size.split("x"))


def ogre_config(size):
    width, height = size_numbers(size)
    return ("Render System=OpenGL Rendering Subsystem\n\n[OpenGL Rendering Subsystem]\n"
            "Full Screen=No\nVSync=No\nVideo Mode=%d x %d\n" % (width, height))


def percentile(ordered, share):
    """The nearest-rank percentile of a sorted list."""
    rank = max(1, math.ceil(share * len(ordered)))
    return ordered[rank - 1]


class Timing:
    """Frame times (ms) over consecutive frames, and the frames a second across them."""

    def __init__(self, clocks):
        self.times = [b["wallClockMs"] - a["wallClockMs"] for a, b in zip(clocks, clocks[1:])
                      if b["frame"] == a["frame"] + 1]
        if not self.times:
            raise SystemExit("no consecutive frames were clocked")
        ordered = sorted(self.times)
        self.fps = 1000.0 * len(self.times) / sum(self.times)
        self.p50 = percentile(ordered, 0.50)
        self.p99 = percentile(ordered, 0.99)
        self.worst = ordered[-1]


def run_until(game_dir, size, extra_env, fixed_dt, first_timed, frames):
    """Runs the game at `size` until `first_timed` finds in the trace the first frame to time and
    `frames` frames after it have been clocked; returns their Timing."""
    harness.GAME_DIR = game_dir
    folder = harness.GameFolder()
    try:
        folder.write("ogre.cfg", ogre_config(size))
        folder.write("input.txt", "")
        env = harness.game_environment(folder, fixed_dt=fixed_dt, extra=extra_env)
        env["THOLM_FRAME_CLOCK"] = "1"
        env["THOLM_INPUT"] = folder.file("input.txt")
        game = subprocess.Popen(["./tholm"], cwd=folder.path, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        try:
            while game.poll() is None:
                time.sleep(0.5)
                trace = harness.read_live_trace(folder.file("trace.jsonl"))
                start = first_timed(trace)
                if start is None:
                    continue
                clocks = [e for e in trace if e["event"] == "frameClock"
                          and start <= e["frame"] <= start + frames]
                if clocks and clocks[-1]["frame"] >= start + frames:
                    return Timing(clocks)
            raise SystemExit("the game ended before the measurement (%s, %s)" % (size, extra_env))
        finally:
            game.kill()
            game.wait()
    finally:
        folder.cleanup()


def menu_ready(trace):
    first = [e for e in trace if e["event"] == "firstFrame"]
    return MENU_SKIP_FRAMES if first else None


def last_wave_ready(trace):
    waves = [e for e in trace if e["event"] == "wave" and e["missionNumber"] == 8 and e["wave"] == 3]
    return waves[0]["frame"] + 1 if waves else None


def mission_settled(trace):
    """The first frame drawn a second or more after the mission's first frame."""
    levels = [e for e in trace if e["event"] == "level"]
    if not levels:
        return None
    clocks = [e for e in trace if e["event"] == "frameClock" and e["frame"] >= levels[0]["frame"]]
    if not clocks:
        return None
    for clock in clocks:
        if clock["wallClockMs"] - clocks[0]["wallClockMs"] >= SETTLE_SECONDS * 1000:
            return clock["frame"]
    return None


MISSION_8 = {"THOLM_MISSION": "8", "THOLM_AUTOPILOT": "1"}


def measure(game_dir, sizes, frames, real_time):
    rows = []
    for size in sizes:
        rows.append((size, "main menu", "menu",
                     run_until(game_dir, size, {}, FIXED_DT, menu_ready, frames)))
        rows.append((size, "mission 8, wave 3", "battle",
                     run_until(game_dir, size, MISSION_8, FIXED_DT, last_wave_ready, frames)))
    if real_time:
        rows.append((REAL_TIME_SIZE, "mission 8, real time", "realTime",
                     run_until(game_dir, REAL_TIME_SIZE, MISSION_8, None, mission_settled, frames)))
    return rows


def table(rows, frames):
    lines = ["%d frames a row; frame times in ms" % frames, "",
             "| window | screen | fps | goal | 50th | 99th | worst |",
             "|---|---|---|---|---|---|---|"]
    for size, screen, kind, timing in rows:
        goal = GOALS.get((kind, size))
        if kind == "realTime":
            goal_text = "99th <= %.1f" % (1.5 * timing.p50)
        else:
            goal_text = ">= %d" % goal if goal else ""
        width, height = size_numbers(size)
        lines.append("| %d x %d | %s | %.1f | %s | %.1f | %.1f | %.1f |" % (
            width, height, screen, timing.fps, goal_text, timing.p50, timing.p99, timing.worst))
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--size", action="append", type=parse_size,
                        help="window size WIDTHxHEIGHT; repeat for more (default: %s)" % " ".join(DEFAULT_SIZES))
    parser.add_argument("--frames", type=int, default=600, help="frames timed in each row (default 600)")
    parser.add_argument("--game-dir", default=os.path.abspath(harness.GAME_DIR),
                        help="the game folder to run (default: build/game)")
    parser.add_argument("--no-real-time", action="store_true", help="leave out the real-time mission")
    args = parser.parse_args()
    if args.frames < 2:
        parser.error("--frames: at least 2")
    sizes = args.size or DEFAULT_SIZES
    if not os.environ.get(INSIDE_XVFB):
        widths, heights = zip(*(size_numbers(s) for s in sizes + [REAL_TIME_SIZE, "1024x768"]))
        screen = "-screen 0 %dx%dx24 -noreset" % (max(widths), max(heights))
        os.environ[INSIDE_XVFB] = "1"
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", screen, sys.executable] + sys.argv)
    rows = measure(os.path.abspath(args.game_dir), sizes, args.frames, not args.no_real_time)
    print(table(rows, args.frames))


if __name__ == "__main__":
    main()
