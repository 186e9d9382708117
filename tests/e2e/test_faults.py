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


class RefusedSettingsTest(harness.GameTestCase):
    def test_frame_times_that_make_no_sense_are_refused_by_name(self):
        for variable in ("THOLM_FIXED_DT", "THOLM_FRAME_DT"):
            for value in ("0.25", "inf", "-1", "abc"):
                with self.subTest(variable=variable, value=value):
                    run = self.play("1 key ESCAPE\n", fixed_dt=None, extra_env={variable: value})
                    self.assertExit(run, 1)
                    self.assertIn("%s: '%s'" % (variable, value), run.stderr)
                    self.assertEqual(run.events("firstFrame"), [])

    def test_a_seed_that_is_no_whole_number_is_refused_by_name(self):
        for value in ("-1", "1.5", "abc", "4294967296"):
            with self.subTest(value=value):
                run = self.play("1 key ESCAPE\n", extra_env={"THOLM_SEED": value})
                self.assertExit(run, 1)
                self.assertIn("THOLM_SEED: '%s'" % value, run.stderr)
                self.assertEqual(run.events("firstFrame"), [])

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

    def start_on_own_display(self):
        self.display = free_display()
        self.server = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 30
        while not os.path.exists("/tmp/.X11-unix/X" + self.display[1:]) and time.time() < deadline:
            time.sleep(0.1)
        self.folder.write("svgm.tholm", "3\n")
        env = harness.game_environment(self.folder, fixed_dt=None)
        env["DISPLAY"] = self.display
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

    def test_a_window_killed_by_another_client_ends_the_game_with_status_1(self):
        self.start_on_own_display()
        env = dict(os.environ, DISPLAY=self.display)
        window = subprocess.run(["xdotool", "search", "--name", GAME_TITLE], capture_output=True, text=True,
                                env=env).stdout.split()[0]
        subprocess.run(["xdotool", "windowkill", window], env=env)
        self.assertEndedForLostDisplay()


if __name__ == "__main__":
    harness.main()
