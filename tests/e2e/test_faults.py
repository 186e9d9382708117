"""The game under faults an unlucky or hostile user brings: frame times that make no sense, a
recording that would overwrite what it replays or cannot be written, a window resized while a run
is recorded, and a display that goes away under the game."""
import os
import signal
import subprocess
import time

import harness
from harness import xdotool

harness.run_under_own_display()

GAME_TITLE = "T.H.O.L.M."
RESIZED = (400, 300)
# Only a real window sends these; a replay applies the recorded sizes without resizing.
WINDOW_ONLY_EVENTS = ("viewport", "mouseCapture")
SEND_DRAG_FROM_GONE_WINDOW = os.environ.get("THOLM_SEND_DRAG_FROM_GONE_WINDOW") or os.path.join(
    harness.GAME_DIR, "..", "tests", "e2e", "send_drag_from_gone_window")


def never_opened(test, run):
    test.assertEqual(run.events("firstFrame"), [], "refused before the window opens")


# Every frame lasts FRAME_DT on the game's clock, whatever the wall clock does: the idle menu's
# wait for its demo ends in this frame.
FRAME_DT = 0.05
DEMO_FRAME = round(harness.game_tables()["demoIdleSeconds"] / FRAME_DT)


def demo_after_its_game_time(test, run):
    starts = run.events("demo", action="start")
    test.assertEqual(len(starts), 1, run.describe())
    test.assertLessEqual(abs(starts[0]["frame"] - DEMO_FRAME), 1, starts)


def clock_every_five_frames(test, run):
    clocks = run.events("frameClock")
    test.assertGreaterEqual(len(clocks), 3, run.describe())
    test.assertEqual([c["frame"] for c in clocks], [5 * (n + 1) for n in range(len(clocks))])
    times = [c["wallClockMs"] for c in clocks]
    test.assertEqual(times, sorted(times), "the wall clock never runs back")


def plays_without_its_trace(test, run):
    test.assertEqual(run.trace, [], "nothing written where the trace was asked for")


REFUSED = "1 do quit\n"
NO_TRACE = "/nonexistent-folder/trace.jsonl"
# Each automation variable against what it is given: (case, variables, input, exit status, what
# standard error says, what the run shows). A refusal names the variable and what it was given,
# and ends the game with status 1 before its window opens; what a variable takes, a short run shows.
AUTOMATION_CASES = [
    ("%s=%s" % (variable, value), {variable: value}, REFUSED, 1, "%s: '%s'" % (variable, value), never_opened)
    for variable in ("THOLM_FIXED_DT", "THOLM_FRAME_DT") for value in ("0.25", "inf", "-1", "abc")
] + [
    ("both frame times", {"THOLM_FIXED_DT": "0.05", "THOLM_FRAME_DT": "0.05"}, REFUSED, 1,
     "THOLM_FIXED_DT and THOLM_FRAME_DT: give one or the other", never_opened),
] + [
    ("THOLM_MISSION=%s" % value, {"THOLM_MISSION": value}, REFUSED, 1, "THOLM_MISSION: '%s'" % value, never_opened)
    for value in ("0", "9", "abc", "1.5")
] + [
    ("THOLM_AUTOPILOT=%s" % value, {"THOLM_AUTOPILOT": value}, REFUSED, 1, "THOLM_AUTOPILOT: '%s'" % value,
     never_opened)
    for value in ("2", "sideways")
] + [
    ("THOLM_SEED=%s" % value, {"THOLM_SEED": value}, REFUSED, 1, "THOLM_SEED: '%s'" % value, never_opened)
    for value in ("-1", "1.5", "abc", "4294967296")
] + [
    # A key ends the demo, then the game is left.
    ("THOLM_FRAME_DT=%g" % FRAME_DT, {"THOLM_FRAME_DT": str(FRAME_DT)},
     "%d key ESCAPE\n%d do quit\n" % (DEMO_FRAME + 5, DEMO_FRAME + 6), 0, None, demo_after_its_game_time),
    ("THOLM_FRAME_CLOCK=5", {"THOLM_FRAME_CLOCK": "5"}, "22 do quit\n", 0, None, clock_every_five_frames),
    ("an unwritable THOLM_TRACE", {"THOLM_TRACE": NO_TRACE}, "3 do quit\n", 0,
     "Cannot write the trace file '%s'" % NO_TRACE, plays_without_its_trace),
]


class RefusedSettingsTest(harness.GameTestCase):
    def test_each_automation_variable_refuses_by_name_or_takes_what_it_is_given(self):
        for case, variables, script, status, said, shows in AUTOMATION_CASES:
            with self.subTest(case=case):
                if os.path.exists(self.folder.file("trace.jsonl")):
                    os.remove(self.folder.file("trace.jsonl"))
                run = self.play(script, fixed_dt=None, extra_env=variables)
                self.assertExit(run, status)
                if said:
                    self.assertEqual(run.stderr.count(said), 1, run.stderr)
                shows(self, run)

    def test_a_recording_names_its_seed_and_a_replay_under_another_warns(self):
        recording = self.folder.file("seeded.txt")
        run = self.play("1 key DOWN\n3 do back\n", extra_env={"THOLM_SEED": "7", "THOLM_RECORD": recording})
        self.assertExit(run, 0)
        recorded = self.folder.read("seeded.txt")
        self.assertIn("# THOLM_SEED=7\n", recorded)
        other = self.play(recorded, extra_env={"THOLM_SEED": "8"})
        self.assertExit(other, 0)
        self.assertIn("THOLM_INPUT: recorded with THOLM_SEED='7', replayed with '8'", other.stderr)
        same = self.play(recorded, extra_env={"THOLM_SEED": "7"})
        self.assertExit(same, 0)
        self.assertNotIn("THOLM_SEED", same.stderr)

    def test_a_recording_never_overwrites_the_file_it_replays(self):
        script = "1 key DOWN\n2 key ESCAPE\n"
        run = self.play(script, extra_env={"THOLM_RECORD": self.folder.file("input.txt")})
        self.assertExit(run, 1)
        self.assertIn("THOLM_RECORD", run.stderr)
        self.assertEqual(self.folder.read("input.txt"), script)

    def test_a_recording_that_cannot_be_written_is_reported_at_the_end(self):
        run = self.play("1 key DOWN\n5 key ESCAPE\n", extra_env={"THOLM_RECORD": "/dev/full"})
        self.assertExit(run, 1)
        self.assertIn("THOLM_RECORD", run.stderr)
        self.assertIn("incomplete", run.stderr)
        self.assertNotEqual(run.events("firstFrame"), [], "the game itself ran")

    def test_a_replay_with_another_frame_time_warns(self):
        recording = "# THOLM_FIXED_DT=0.02\n# THOLM_FRAME_DT=\n# THOLM_MISSION=\n3 do back\n"
        run = self.play(recording, fixed_dt="0.05")
        self.assertExit(run, 0)
        self.assertIn("THOLM_INPUT: recorded with THOLM_FIXED_DT='0.02'", run.stderr)


def comparable(trace):
    return [e for e in harness.comparable_trace(trace) if e["event"] not in WINDOW_ONLY_EVENTS]


class ResizedRecordingTest(harness.LiveGameTestCase):
    def test_a_run_recorded_while_the_window_was_resized_replays_to_the_same_trace(self):
        self.folder.write("ogre.cfg", harness.SMALL_WINDOW)
        recording = self.folder.file(harness.RECORDING)
        env = {"THOLM_MISSION": "1"}
        self.start(None, fixed_dt="0.04",
                   extra={"THOLM_AUTOPILOT": "1", "THOLM_RECORD": recording, **env})
        window = self.wait_for_game_window(GAME_TITLE)
        self.wait_for_event(lambda e: e["event"] == "wave", "the first wave")
        xdotool("windowsize", window, str(RESIZED[0]), str(RESIZED[1]))
        self.wait_for_event(lambda e: e["event"] == "viewport" and e["width"] == RESIZED[0], "the resize")
        self.wait_for_event(lambda e: e["event"] in ("missionWon", "missionLost"), "the mission's end", timeout=300)
        self.game.send_signal(signal.SIGTERM)
        recorded = self.finish()
        lines = self.folder.read(harness.RECORDING).splitlines()
        self.assertIn("# THOLM_FIXED_DT=0.04", lines)
        self.assertIn("# THOLM_MISSION=1", lines)
        self.assertTrue(any(line.endswith("window %d %d" % RESIZED) for line in lines), "the resize is recorded")
        # The recorded run was stopped from outside: the replay leaves by itself once it is past.
        last_frame = max(int(line.split()[0]) for line in lines if line and not line.startswith("#"))
        ended = recorded.events("missionWon") + recorded.events("missionLost")
        quit_after = "%d do quit\n" % (max(last_frame, ended[0]["frame"]) + 5)
        replayed = harness.replay_recording("\n".join(lines) + "\n" + quit_after, "0.04",
                                            {"ogre.cfg": harness.SMALL_WINDOW}, env, timeout=300)
        want = comparable(recorded.trace)
        got = comparable(replayed.trace)
        end = next(i for i, e in enumerate(want) if e["event"] in ("missionWon", "missionLost"))
        self.assertEqual(want[:end + 1], got[:end + 1], replayed.describe())


def free_display():
    for number in range(60, 120):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
            return ":%d" % number
    raise AssertionError("no free display number")


class LostDisplayTest(harness.GameTestCase):
    """The game on an X server of the test's own, which the test then takes away."""

    def start_on_own_display(self, extra_env=None):
        self.display = free_display()
        self.server = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 30
        while not os.path.exists("/tmp/.X11-unix/X" + self.display[1:]) and time.time() < deadline:
            time.sleep(0.1)
        self.folder.write("svgm.tholm", "3\n")
        if os.path.exists(self.folder.file("trace.jsonl")):
            os.remove(self.folder.file("trace.jsonl"))
        env = harness.game_environment(self.folder, fixed_dt=None)
        env["DISPLAY"] = self.display
        env.update(extra_env or {})
        self.game = subprocess.Popen(["./tholm"], cwd=self.folder.path, env=env, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True)
        deadline = time.time() + 120
        while time.time() < deadline:
            if any(e["event"] == "firstFrame" for e in harness.read_trace(self.folder.file("trace.jsonl"))):
                return
            self.assertIsNone(self.game.poll(), "the game ended before its first frame")
            time.sleep(0.1)
        raise AssertionError("no first frame")

    def tearDown(self):
        for process in (getattr(self, "game", None), getattr(self, "server", None)):
            if process and process.poll() is None:
                process.kill()
                process.wait()
        super().tearDown()

    def assertEndedForLostDisplay(self):
        out, err = self.game.communicate(timeout=60)
        self.assertEqual(self.game.returncode, 1, err)
        self.assertIn("display", err)
        self.assertEqual(self.folder.read("svgm.tholm"), "3\n", "the save is left as it was")

    def test_a_display_that_goes_away_ends_the_game_with_status_1(self):
        self.start_on_own_display()
        self.server.kill()
        self.server.wait()
        self.assertEndedForLostDisplay()

    def game_window(self):
        env = dict(os.environ, DISPLAY=self.display)
        return subprocess.run(["xdotool", "search", "--name", GAME_TITLE], capture_output=True, text=True,
                              env=env).stdout.split()[0]

    def test_a_window_another_client_takes_away_ends_the_game_with_status_1(self):
        # Killing the client closes the game's connection; destroying the window leaves the
        # connection up, and the display names the window in its errors.
        for how in ("windowkill", "windowclose"):
            with self.subTest(how=how):
                self.start_on_own_display()
                subprocess.run(["xdotool", how, self.game_window()], env=dict(os.environ, DISPLAY=self.display))
                self.assertEndedForLostDisplay()
                self.server.kill()
                self.server.wait()

    def test_an_x_error_on_another_clients_window_is_said_once_and_the_game_goes_on(self):
        self.start_on_own_display({"THOLM_FRAME_CLOCK": "10"})
        window = self.game_window()
        env = dict(os.environ, DISPLAY=self.display)
        for _ in range(2):
            subprocess.run([SEND_DRAG_FROM_GONE_WINDOW, window], env=env, check=True, timeout=30)
        sent_at = self.last_frame()
        deadline = time.time() + 60
        while self.last_frame() < sent_at + 60 and time.time() < deadline:
            self.assertIsNone(self.game.poll(), "the game ended after an error on another client's window")
            time.sleep(0.1)
        self.assertGreaterEqual(self.last_frame(), sent_at + 60, "the game stopped drawing frames")
        self.game.send_signal(signal.SIGTERM)
        out, err = self.game.communicate(timeout=60)
        refusals = [line for line in err.splitlines() if "refused a request" in line]
        self.assertEqual(len(refusals), 1, err)
        self.assertIn("BadWindow", refusals[0])
        self.assertEqual(self.folder.read("svgm.tholm"), "3\n")

    def last_frame(self):
        trace = harness.read_trace(self.folder.file("trace.jsonl"))
        return max((e["frame"] for e in trace), default=0)

if __name__ == "__main__":
    harness.main()
