"""The demo in the real game: the menu left alone for 30 seconds of game time (long frames make
them pass quickly) shows the autopilot flying mission 1 under a "DEMO" caption; a key ends it and
the menu comes back with its music and its highlight; the next demo flies mission 2 and a click
ends it. Nothing is saved, and a recording of it all replays to the same trace."""
import os

import harness
from test_mission import green, read_png, share

harness.run_under_own_display()

# The longest frame the game takes: 30 seconds are 300 frames.
FIXED_DT = "0.1"
IDLE_FRAMES = 300
CUT_SCENE_SHOT = 340
FLIGHT_SHOT = 460
FIRST_END = 470
MENU_SHOT = 480
SECOND_END = 790
QUIT = 800
MENU_MUSIC = "briefing3.mp3"
# Where the caption sits: top middle, above the HUD, the cut-scene and the rows of the menu's title.
CAPTION_BOX = (0.4, 0.04, 0.6, 0.08)
# The menu's highlighted first entry, Start.
START_ENTRY_BOX = (0.32, 0.53, 0.6, 0.58)


def caption_gold(pixel):
    red, green_, blue = pixel
    return red > 200 and 90 < green_ < 240 and blue < 140


def script(*lines):
    return "\n".join(lines) + "\n"


class DemoTest(harness.GameTestCase):
    def test_the_idle_menu_shows_demos_that_a_key_or_click_ends_and_a_replay_repeats(self):
        self.folder.write("ogre.cfg", harness.SMALL_WINDOW)
        run = self.play(script("5 shot menu_before.png",
                               "%d shot demo_cutscene.png" % CUT_SCENE_SHOT,
                               "%d shot demo_flight.png" % FLIGHT_SHOT,
                               "%d key SPACE" % FIRST_END,
                               "%d shot menu_after.png" % MENU_SHOT,
                               "%d click left" % SECOND_END,
                               "%d key ESCAPE" % QUIT),
                        fixed_dt=FIXED_DT, extra_env=harness.record_environment(self.folder))
        self.assertExit(run, 0)

        demos = run.events("demo")
        self.assertEqual([(d["action"], d.get("missionNumber"), d["frame"]) for d in demos],
                         [("start", 1, IDLE_FRAMES), ("end", None, FIRST_END),
                          ("start", 2, FIRST_END + IDLE_FRAMES - 1), ("end", None, SECOND_END)], run.describe())
        self.assertEqual([(level["missionNumber"], level["frame"]) for level in run.events("level")],
                         [(1, IDLE_FRAMES + 1), (2, FIRST_END + IDLE_FRAMES)])
        self.assertTrue(run.events("wave", missionNumber=1), "the first demo reached its fight")
        for end in (FIRST_END, SECOND_END):
            self.assertTrue([m for m in run.events("music", action="play", file=MENU_MUSIC) if m["frame"] == end],
                            "the menu music at frame %d" % end)
            self.assertTrue([f for f in run.events("flags") if f["frame"] == end and f["presentationMode"]])
        # Only the pilot flew: the keys and clicks that ended the demos did nothing else.
        self.assertEqual(run.events("missionWon") + run.events("missionLost"), [])
        self.assertEqual(run.events("dialog"), [])
        self.assertEqual(run.events("mouseCapture", captured=True), [], "a demo leaves the pointer free")
        self.assertFalse(os.path.exists(self.folder.file("svgm.tholm")), "a demo is never saved")

        for shot in ("demo_cutscene.png", "demo_flight.png"):
            _, _, rows = read_png(self.folder.file(shot))
            self.assertGreater(share(rows, CAPTION_BOX, caption_gold), 0.05, shot + ": the DEMO caption")
        for shot in ("menu_before.png", "menu_after.png"):
            _, _, rows = read_png(self.folder.file(shot))
            self.assertGreater(share(rows, START_ENTRY_BOX, green), 0.02, shot + ": Start highlighted")
            self.assertLess(share(rows, CAPTION_BOX, caption_gold), 0.01, shot + ": no caption")

        recording = self.folder.read(harness.RECORDING)
        lines = [line for line in recording.splitlines() if line and not line.startswith("#")]
        self.assertIn("%d do wake" % FIRST_END, lines)
        self.assertIn("%d do wake" % SECOND_END, lines)
        flown = [line for line in lines if IDLE_FRAMES <= int(line.split()[0]) < FIRST_END]
        self.assertEqual(flown, [], "the demo's pilot is not recorded")
        replayed = harness.replay_recording(recording, FIXED_DT, files={"ogre.cfg": harness.SMALL_WINDOW})
        self.assertExit(replayed, 0)
        self.assertSameTrace(run, replayed)


if __name__ == "__main__":
    harness.main()
