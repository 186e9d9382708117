#!/usr/bin/env python3
"""The difficulty levels measured: every mission x level x seed flown by the newcomer pilot in
real-time steps (build/bench/difficulty_table, on the headless game), then the autopilot's
campaign at THOLM_FIXED_DT=0.04 on Veteran. Prints the table: for each seed W (won) or L (lost)
and the hits the player's ship took, then the wins out of the seeds.

    python3 bench/difficulty.py [--jobs 2] [--levels recruit,pilot] [--missions 1-4] [--seeds 1,2]
                                [--no-campaign] [--build build]
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import time

LEVELS = ["recruit", "pilot", "veteran", "ace"]
MISSIONS = list(range(1, 9))
# The five seeds of the table: THOLM_SEED=1 ... 5.
SEEDS = [1, 2, 3, 4, 5]


def number_list(text):
    numbers = []
    for part in text.split(","):
        if "-" in part:
            first, last = part.split("-")
            numbers.extend(range(int(first), int(last) + 1))
        else:
            numbers.append(int(part))
    return numbers


def run(program, *arguments):
    done = subprocess.run([program, *arguments], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          universal_newlines=True, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    if done.returncode != 0:
        sys.exit("%s %s failed (%d):\n%s" % (program, " ".join(arguments), done.returncode, done.stderr))
    return done.stdout


def fly(program, level, mission, seed):
    for line in run(program, "%s:%d:%d" % (level, mission, seed)).splitlines():
        words = line.split()
        if words and words[0] == "cell":
            return {"outcome": words[4], "hits": int(words[5]), "seconds": float(words[6])}
    sys.exit("no result for %s mission %d seed %d" % (level, mission, seed))


def mark(result):
    letter = {"won": "W", "lost": "L"}.get(result["outcome"], "?")
    return "%s%d" % (letter, result["hits"])


def print_table(levels, missions, seeds, results):
    print("Newcomer pilot, each mission alone, real-time steps of 1/60 s; seeds %s (THOLM_SEED)."
          % " ".join(str(seed) for seed in seeds))
    print("Each seed: W won or L lost, then the hits the player's ship took; then the wins.")
    print()
    width = max(4 * len(seeds) + 6, len(max(levels, key=len)))
    print("mission | " + " | ".join(level.ljust(width) for level in levels))
    print("--------|-" + "-|-".join("-" * width for _ in levels))
    for mission in missions:
        cells = []
        for level in levels:
            row = [results[level, mission, seed] for seed in seeds]
            wins = sum(1 for result in row if result["outcome"] == "won")
            text = " ".join(mark(result) for result in row) + "  %d/%d" % (wins, len(seeds))
            cells.append(text.ljust(width))
        print(("%d" % mission).ljust(7) + " | " + " | ".join(cells))
    totals = []
    for level in levels:
        wins = sum(1 for mission in missions for seed in seeds
                   if results[level, mission, seed]["outcome"] == "won")
        totals.append(("%d/%d won" % (wins, len(missions) * len(seeds))).ljust(width))
    print("all     | " + " | ".join(totals))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--levels", default=",".join(LEVELS))
    parser.add_argument("--missions", default="1-8")
    parser.add_argument("--seeds", default=",".join(str(seed) for seed in SEEDS))
    parser.add_argument("--no-campaign", action="store_true")
    parser.add_argument("--build", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build"))
    options = parser.parse_args()
    program = os.path.join(options.build, "bench", "difficulty_table")
    levels = options.levels.split(",")
    missions = number_list(options.missions)
    seeds = number_list(options.seeds)

    started = time.time()
    cells = [(level, mission, seed) for level in levels for mission in missions for seed in seeds]
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        futures = {pool.submit(fly, program, *cell): cell for cell in cells}
        for future in concurrent.futures.as_completed(futures):
            results[futures[future]] = future.result()
            print("%s mission %d seed %d: %s" % (*futures[future], mark(results[futures[future]])),
                  file=sys.stderr, flush=True)
    print_table(levels, missions, seeds, results)
    if not options.no_campaign:
        print()
        print("Autopilot (THOLM_AUTOPILOT=1), whole campaign at THOLM_FIXED_DT=0.04 on veteran: "
              + run(program, "campaign").strip())
    print("(%.0f s)" % (time.time() - started), file=sys.stderr)


if __name__ == "__main__":
    main()
