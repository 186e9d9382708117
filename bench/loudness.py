#!/usr/bin/env python3
"""How loud the game plays, measured on what it really writes through SDL's disk audio driver
(raw S16LE stereo at 44.1 kHz): the main menu left alone, the start of the introduction, and
mission 1 flown by the autopilot until it is won or lost. For each: RMS and peak in dBFS, the
samples at full scale, and the silence from the moment the music was started to its first sound.

    python3 bench/loudness.py [MENU_SECONDS]

The disk driver writes in real time whatever the game's frame time, so a span is cut out of the
recording by the size the file had when the trace showed its first and last event. The menu and
the introduction run in real time; the mission at a fixed frame time, where the game runs faster
or slower than real time, and so do its effects: each span is printed with the game time it
covered. Goals: the mission at -22 dBFS RMS or more with no sample
at full scale; the menu at -28 dBFS RMS or more.
"""
import array
import math
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
import harness  # noqa: E402

if not os.environ.get("DISPLAY"):
    os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", harness.XVFB_SCREEN, sys.executable] + sys.argv)

RATE = 44100
CHANNELS = 2
BYTES_PER_FRAME = 2 * CHANNELS
FULL_SCALE = 32768.0
CLIPPED = 32767  # a sample at or beyond this magnitude is at full scale
SILENT_DB = -60.0
SILENCE_WINDOW_SECONDS = 0.01
POLL_SECONDS = 0.02
CLOCK_EVERY = 10
FIXED_DT = "0.04"
MISSION_TIMEOUT_SECONDS = 600
INTRO_SECONDS = 14.0
MISSION_GOAL_DB = -22.0
MENU_GOAL_DB = -28.0
# Frames after which the menu takes the key that starts the introduction.
START_INTRO_SCRIPT = "5 key RETURN\n"


def file_size(path):
    return os.path.getsize(path) if os.path.exists(path) else 0


def first_frame(events, matches):
    return next((e["frame"] for e in events if matches(e)), None)


def record(extra_env, script, starts, ends, seconds, fixed_dt=None):
    """Runs the game until `ends` matches a trace event or `seconds` have passed since `starts`
    matched one; returns the recording between the two as a list of samples, and the game time
    that passed meanwhile. Without `fixed_dt` the game runs in real time."""
    folder = harness.GameFolder()
    audio = folder.file("audio.raw")
    try:
        folder.write("ogre.cfg", harness.SMALL_WINDOW)
        folder.write("input.txt", script)
        env = harness.game_environment(folder, fixed_dt=fixed_dt, audio="disk", extra=extra_env)
        env["SDL_DISKAUDIOFILE"] = audio
        env["THOLM_INPUT"] = folder.file("input.txt")
        env["THOLM_FRAME_CLOCK"] = str(CLOCK_EVERY)  # trace lines even where nothing happens
        game = subprocess.Popen(["./tholm"], cwd=folder.path, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        try:
            begin, started_at = None, None
            while game.poll() is None:
                events = harness.read_live_trace(folder.file("trace.jsonl"))
                size = file_size(audio)
                if begin is None and first_frame(events, starts) is not None:
                    begin, started_at = size, time.time()
                ended = first_frame(events, ends)
                if begin is not None and (ended is not None or time.time() - started_at >= seconds):
                    last = ended if ended is not None else events[-1]["frame"]
                    game_seconds = time.time() - started_at
                    if fixed_dt:
                        game_seconds = (last - first_frame(events, starts)) * float(fixed_dt)
                    return samples_of(audio, begin, size), game_seconds
                time.sleep(POLL_SECONDS)
            raise SystemExit("the game ended before the measurement (exit %s)" % game.returncode)
        finally:
            game.kill()
            game.wait()
    finally:
        folder.cleanup()


def samples_of(path, begin, end):
    begin -= begin % BYTES_PER_FRAME
    end -= end % BYTES_PER_FRAME
    with open(path, "rb") as source:
        source.seek(begin)
        samples = array.array("h")
        samples.frombytes(source.read(end - begin))
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def decibels(level):
    return 20.0 * math.log10(level) if level > 0 else float("-inf")


def rms_db(samples):
    if not samples:
        return float("-inf")
    return decibels(math.sqrt(sum(s * s for s in samples) / len(samples)) / FULL_SCALE)


def leading_silence(samples):
    """Seconds before the first short window louder than SILENT_DB."""
    window = int(SILENCE_WINDOW_SECONDS * RATE) * CHANNELS
    for start in range(0, len(samples), window):
        if rms_db(samples[start:start + window]) > SILENT_DB:
            return start / CHANNELS / RATE
    return len(samples) / CHANNELS / RATE


def report(name, recording, goal=None):
    samples, game_seconds = recording
    peak = max((abs(s) for s in samples), default=0)
    clipped = sum(1 for s in samples if abs(s) >= CLIPPED)
    level = rms_db(samples)
    verdict = ""
    if goal is not None:
        verdict = "  goal >= %.0f: %s" % (goal, "met" if level >= goal else "MISSED")
    seconds = len(samples) / CHANNELS / RATE
    print("  %-30s %5.1f s (game time %5.1f s)  RMS %6.1f dBFS  peak %6.1f dBFS  %d at full scale  "
          "%.2f s silent at the start%s" % (name, seconds, game_seconds, level, decibels(peak / FULL_SCALE),
                                            clipped, leading_silence(samples), verdict))


def music_started(file_name=None):
    def matches(event):
        return (event["event"] == "music" and event.get("action") == "play"
                and (file_name is None or event.get("file") == file_name))
    return matches


def music_stopped(event):
    return event["event"] == "music" and event.get("action") == "stop"


def demo_started(event):
    return event["event"] == "demo"


def never(event):
    return False


def mission_over(event):
    return event["event"] in ("missionWon", "missionLost")


def main():
    menu_seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 20.0
    print("what the game plays through SDL's disk audio driver:")
    # The menu and the introduction in real time: at a fixed frame time the menu's 30 idle seconds
    # pass at once and its demo plays, and the introduction's pictures run ahead of its music.
    report("main menu", record({}, "", music_started(), demo_started, menu_seconds), MENU_GOAL_DB)
    report("introduction, first %.0f s" % INTRO_SECONDS,
           record({}, START_INTRO_SCRIPT, music_started("presentazione1.mp3"), never, INTRO_SECONDS))
    # From the moment the menu's music stops for the mission, so a gap before its music counts.
    report("mission 1 under the autopilot",
           record({"THOLM_MISSION": "1", "THOLM_AUTOPILOT": "1"}, "", music_stopped, mission_over,
                  MISSION_TIMEOUT_SECONDS, FIXED_DT), MISSION_GOAL_DB)


if __name__ == "__main__":
    main()
