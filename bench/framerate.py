#!/usr/bin/env python3
"""Frame rate of the real game at 800 x 600 under Xvfb with Mesa's software renderer: the main
menu, and mission 8 with its last and largest wave (three jalthi and the cylon) in flight,
measured side by side in one run against the goal of 60 frames a second.

    python3 bench/framerate.py [FRAMES]

The autopilot flies mission 8 until its third wave is out, then FRAMES frames are timed while it
fights; the menu is timed over as many frames. The game traces the wall clock every few frames.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
import harness  # noqa: E402

if not os.environ.get("DISPLAY"):
    os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", harness.XVFB_SCREEN, sys.executable] + sys.argv)

GOAL = 60.0
CLOCK_EVERY = 10
# Game time per frame while the autopilot gets to the last wave; it does not bound the rendering.
FIXED_DT = "0.04"


def frames_per_second(clocks, first_frame, frames):
    """The rate over the clock samples from first_frame on, across about `frames` frames."""
    span = [c for c in clocks if first_frame <= c["frame"] <= first_frame + frames]
    if len(span) < 2:
        raise SystemExit("too few clock samples to time %d frames" % frames)
    elapsed = (span[-1]["wallClockMs"] - span[0]["wallClockMs"]) / 1000.0
    return (span[-1]["frame"] - span[0]["frame"]) / elapsed


def run_until(extra_env, ready, frames, script=""):
    """Runs the game until `ready` finds its first frame to time in the trace and `frames` more
    have been clocked; returns the frame rate over them."""
    folder = harness.GameFolder()
    try:
        folder.write("input.txt", script)
        env = harness.game_environment(folder, fixed_dt=FIXED_DT, extra=extra_env)
        env["THOLM_FRAME_CLOCK"] = str(CLOCK_EVERY)
        env["THOLM_INPUT"] = folder.file("input.txt")
        game = subprocess.Popen(["./tholm"], cwd=folder.path, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        try:
            while game.poll() is None:
                trace = harness.read_trace(folder.file("trace.jsonl"))
                start = ready(trace)
                clocks = [e for e in trace if e["event"] == "frameClock"]
                if start is not None and clocks and clocks[-1]["frame"] >= start + frames:
                    return frames_per_second(clocks, start, frames)
                time.sleep(0.5)
            raise SystemExit("the game ended before the measurement")
        finally:
            game.kill()
            game.wait()
    finally:
        folder.cleanup()


def menu_ready(trace):
    first = [e for e in trace if e["event"] == "firstFrame"]
    return 30 if first else None  # past the first frames' loading


def last_wave_ready(trace):
    waves = [e for e in trace if e["event"] == "wave" and e["missionNumber"] == 8 and e["wave"] == 3]
    return waves[0]["frame"] + CLOCK_EVERY if waves else None


def main():
    frames = int(sys.argv[1]) if len(sys.argv) > 1 else 600
    menu = run_until({}, menu_ready, frames)
    battle = run_until({"THOLM_MISSION": "8", "THOLM_AUTOPILOT": "1"}, last_wave_ready, frames)
    print("frames a second at 800 x 600 over %d frames (goal %.0f):" % (frames, GOAL))
    print("  main menu                  %6.1f  (%.2f of the goal)" % (menu, menu / GOAL))
    print("  mission 8, wave 3 in play  %6.1f  (%.2f of the goal)" % (battle, battle / GOAL))


if __name__ == "__main__":
    main()
