#!/usr/bin/env python3
"""Cells of the difficulty table flown by the real game under Xvfb, to set beside the headless
ones of bench/difficulty.py: THOLM_FRAME_DT=0.0166667 THOLM_MISSION=N THOLM_AUTOPILOT=newcomer
THOLM_SEED=S, in an 800 x 600 window (the headless table's pointer travel is measured against
the same), the level written in the settings file. The game is stopped once the mission ends.

    python3 bench/difficulty_real.py LEVEL:MISSION:SEED ... [--game-dir build/game]

Prints one line a cell, as difficulty_table does: cell LEVEL MISSION SEED won|lost HITS SECONDS.
"""
import argparse
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

REAL_TIME_FRAME = "0.0166667"
STEP_SECONDS = 1.0 / 60.0
PLAYER_HIT_RULES = (1, 3, 5)
TIMEOUT_SECONDS = 3600


def fly(harness, level, mission, seed):
    folder = harness.GameFolder()
    try:
        folder.write("settings.cfg", "difficulty = %s\n" % level)
        env = harness.game_environment(folder, fixed_dt=None, extra={
            "THOLM_FRAME_DT": REAL_TIME_FRAME, "THOLM_MISSION": str(mission),
            "THOLM_AUTOPILOT": "newcomer", "THOLM_SEED": str(seed)})
        command = ["xvfb-run", "-a", "-s", harness.XVFB_SCREEN, "./tholm"]
        game = subprocess.Popen(command, cwd=folder.path, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True)
        started = time.time()
        ended = []
        while not ended and game.poll() is None and time.time() - started < TIMEOUT_SECONDS:
            time.sleep(2)
            trace = harness.read_trace(folder.file("trace.jsonl"))
            ended = [e for e in trace if e["event"] in ("missionWon", "missionLost")]
        if game.poll() is None:
            os.killpg(game.pid, signal.SIGTERM)
            game.wait()
        trace = harness.read_trace(folder.file("trace.jsonl"))
        levels = [e for e in trace if e["event"] == "level"]
        if levels and levels[0].get("difficulty", level) != level:
            sys.exit("the game flew at %s, not %s" % (levels[0]["difficulty"], level))
        if not ended:
            return "cell %s %d %d unended" % (level, mission, seed)
        end = ended[0]
        hits = [e for e in trace if e["event"] == "hit" and e["rule"] in PLAYER_HIT_RULES
                and e["frame"] <= end["frame"]]
        first = levels[0]["frame"] if levels else 0
        outcome = "won" if end["event"] == "missionWon" else "lost"
        return "cell %s %d %d %s %d %.1f" % (level, mission, seed, outcome, len(hits),
                                             (end["frame"] - first) * STEP_SECONDS)
    finally:
        folder.cleanup()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("cells", nargs="+", help="LEVEL:MISSION:SEED")
    parser.add_argument("--game-dir", default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                             "..", "build", "game"))
    options = parser.parse_args()
    os.environ["THOLM_GAME_DIR"] = os.path.abspath(options.game_dir)
    import harness  # reads THOLM_GAME_DIR when imported

    for cell in options.cells:
        level, mission, seed = cell.split(":")
        print(fly(harness, level, int(mission), int(seed)), flush=True)


if __name__ == "__main__":
    main()
