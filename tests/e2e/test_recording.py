"""Recorded runs: THOLM_RECORD writes every action the game's controls received, by frame, in the
format THOLM_INPUT reads, and replaying the recording with the same frame time repeats the run's
trace line for line, whether the input came from a replay file or from real X input."""
import time

import harness
import story
from harness import xdotool

harness.run_under_own_display()

GAME_TITLE = "T.H.O.L.M."


def script(*lines):
    return "\n".join(lines) + "\n"


def recorded_lines(recording):
    return [line for line in recording.splitlines() if line and not line.startswith("#")]


class RecordedScriptTest(harness.GameTestCase):
    def test_a_run_through_the_menu_and_a_briefing_replays_to_the_same_trace(self):
        clicks = len(story.briefing(0)) - 1  # K and Start show the first two lines
        first_click = 30  # after the one in frame 20
        level_frame = first_click + 2 * (clicks - 2)
        recorded, replayed, recording = harness.record_and_replay(script(
            "4 key DOWN", "6 key RIGHT", "8 key RIGHT", "9 down UP", "11 up UP",
            "12 move 40 -25", "14 key K", "16 down RETURN", "17 up RETURN", "20 click left",
            *["%d click left" % (first_click + 2 * i) for i in range(clicks - 1)],
            "%d move -13 7" % (level_frame + 3), "%d down W" % (level_frame + 4),
            "%d up W" % (level_frame + 6), "%d key P" % (level_frame + 8),
            "%d key P" % (level_frame + 10), "%d key ESCAPE" % (level_frame + 12),
            "%d do quit" % (level_frame + 14)))
        self.assertExit(recorded, 0)
        self.assertExit(replayed, 0)

        lines = recorded_lines(recording)
        # The window the pointer's travel is measured against, then the actions the keys made, in
        # the frame they came: in the menu DOWN also holds the flight's nose-up, which only counts
        # in flight, and held actions are taken and let go apart. Any input on the menu wakes it
        # first, which keeps the replay's menu from its demo in the same frames.
        self.assertEqual(lines[:8], ["1 window 800 600", "4 do wake", "4 hold noseUp key", "4 do menuDown",
                                     "4 drop noseUp key", "6 do wake", "6 hold turnRight key", "6 do menuRight"])
        self.assertIn("9 hold noseDown key", lines)
        self.assertIn("11 drop noseDown key", lines)
        self.assertIn("20 do nextLine", lines)
        self.assertIn("%d hold thrust key" % (level_frame + 4), lines)
        self.assertIn("%d drop thrust key" % (level_frame + 6), lines)
        # No device events: a replay gets the actions, whatever keys made them.
        device = ("key", "down", "up", "press", "release", "click")
        self.assertFalse([line for line in lines if line.split()[1] in device])
        # Motion in the pixels it came in.
        self.assertIn("12 move 40 -25", lines)
        # Esc in flight brings the pause menu; the script ends the run.
        self.assertEqual(lines[-2:], ["%d do back" % (level_frame + 12), "%d do quit" % (level_frame + 14)])
        self.assertEqual([e["action"] for e in recorded.events("pauseMenu")], ["open"])

        # The run went through the menu, the briefing and into the mission.
        self.assertEqual(recorded.events("level")[0]["frame"], level_frame)
        self.assertEqual(len(recorded.dialogs("mission")), clicks + 1)
        self.assertTrue(recorded.events("mouseCapture", captured=True))
        self.assertSameTrace(recorded, replayed)

    def test_a_replay_that_differs_by_one_frame_gives_another_trace(self):
        # The comparison must see a frame's difference, or it proves nothing.
        first = harness.replay_recording(script("5 down DOWN", "5 up DOWN", "30 key ESCAPE"))
        later = harness.replay_recording(script("6 down DOWN", "6 up DOWN", "30 key ESCAPE"))
        self.assertNotEqual(harness.comparable_trace(first.trace), harness.comparable_trace(later.trace))

    def test_a_record_file_that_cannot_be_written_stops_the_game_before_it_starts(self):
        run = self.play("5 key ESCAPE\n", extra_env={"THOLM_RECORD": self.folder.file("no", "such", "folder")})
        self.assertExit(run, 1)
        self.assertIn("THOLM_RECORD", run.stderr)
        self.assertEqual(run.events("firstFrame"), [])


class RecordedXInputTest(harness.LiveGameTestCase):
    def wait_for(self, condition, what, timeout=60):
        self.wait_for_event(lambda event: condition(self.trace()), what, timeout)

    def test_real_keys_and_clicks_replay_to_the_same_trace(self):
        self.start(fixed_dt="0.05", extra=harness.record_environment(self.folder))
        window = self.wait_for_game_window(GAME_TITLE)
        xdotool("mousemove", "--window", window, "400", "300")
        self.wait_for(lambda trace: any(e["event"] == "music" for e in trace), "the menu music")
        for key in ("Down", "Down", "Right", "Up", "Up", "k", "Return"):
            xdotool("key", "--delay", "100", key)
        self.wait_for(lambda trace: len([e for e in trace if e["event"] == "dialog"]) >= 2,
                      "the second briefing line")
        for shown in range(3, len(story.briefing(0)) + 1):
            xdotool("click", "1")
            self.wait_for(lambda trace: len([e for e in trace if e["event"] == "dialog"]) >= shown,
                          "briefing line %d" % shown)
        xdotool("click", "1")
        self.wait_for(lambda trace: any(e["event"] == "level" for e in trace), "the mission")
        time.sleep(0.3)
        harness.quit_through_pause_menu()
        recorded = self.finish()
        self.assertExit(recorded, 0)
        recording = self.folder.read(harness.RECORDING)

        lines = recorded_lines(recording)
        self.assertTrue([line for line in lines if line.endswith(" do skip")], recording)
        self.assertTrue([line for line in lines if line.endswith(" do nextLine")], recording)
        self.assertEqual([e["selectedItem"] for e in recorded.events("menu")], [1, 2, 3, 2, 1])
        replayed = harness.replay_recording(recording)
        self.assertExit(replayed, 0)
        self.assertSameTrace(recorded, replayed)


if __name__ == "__main__":
    harness.main()
