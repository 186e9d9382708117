"""The introduction, timed by its music: the scenes change when the music reaches their times,
whatever the frame rate, the last picture holds for the timeline's hold in game time while frames
go on, and ESC and the skip key still work during the hold.

The introduction lasts two minutes of music. To keep the test short and honest the music really
plays, on SDL's disk audio driver with a short delay per buffer: SDL then consumes the music
several times faster than real time, so its position runs apart from the game's own clock, in
which every frame lasts 0.05 s. The test checks that the scenes change when the music position,
read by the game at each change, lies in the scene's window, and that the two clocks did part
(otherwise the run proves nothing); the hold, which is game time, must still last its seconds in
frames. The stages and their windows are the game's own table, as the build exports it."""

import harness
import story
from harness import xdotool

harness.run_under_own_display()

TIMELINE = harness.game_tables()["introduction"]
# Short frames keep game time far behind the sped-up music at any frame rate this machine reaches.
FRAME_TIME = 0.005
HOLD_FRAMES = round(TIMELINE["holdSeconds"] / FRAME_TIME)
MUSIC_SPEED_ENV = {"SDL_DISKAUDIOFILE": "/dev/null", "SDL_DISKAUDIODELAY": "5"}

# The stages the game enters, in order, and for each the (first, last) music position in ms at
# which it may enter it.
STAGES = [row["next"] for row in TIMELINE["stages"]]
STAGE_WINDOWS = {row["next"]: (row["from"], row["to"]) for row in TIMELINE["stages"]}
# Every stage entered shows a scene, but the last, which ends the introduction.
SCENE_COUNT = len(STAGES) - 1


class IntroductionTest(harness.LiveGameTestCase):
    def start(self):
        super().start("5 key RETURN\n", fixed_dt=str(FRAME_TIME), audio="disk", extra=MUSIC_SPEED_ENV)
        window = self.wait_for_game_window("T.H.O.L.M.")
        xdotool("mousemove", "--window", window, "400", "300")

    def wait_for(self, condition, what):
        return self.wait_for_event(condition, what)

    def quit(self):
        harness.quit_through_pause_menu()
        return self.finish()

    def check_scenes(self, run):
        stages = run.events("introStage")
        self.assertEqual([s["stage"] for s in stages], STAGES)
        self.assertEqual(STAGES[-1], TIMELINE["finished"])
        for stage in stages:
            first, last = STAGE_WINDOWS[stage["stage"]]
            self.assertTrue(first <= stage["musicPosition"] <= last, stage)
        scenes = run.dialogs("presentation")
        expected = story.scenes()
        self.assertEqual(len(expected), SCENE_COUNT)
        self.assertEqual([(s["index"], s["material"], s["text"]) for s in scenes],
                         [(i, e.get("material"), story.text(e)) for i, e in enumerate(expected)])
        self.assertEqual([s["frame"] for s in scenes], [s["frame"] for s in stages[:SCENE_COUNT]])
        # Game time and music time part ways here: if the stages counted frames, the music positions
        # read at the changes could not all lie in their windows.
        game_seconds = stages[-1]["frame"] * FRAME_TIME
        self.assertGreater(abs(game_seconds - stages[-1]["musicPosition"] / 1000.0), 5.0,
                           "the run could not tell game time from music time apart")
        return stages[-1]

    def test_the_scenes_follow_the_music_and_the_last_picture_holds_for_the_hold(self):
        self.start()
        first_line = self.wait_for(lambda e: e["event"] == "dialog" and e["document"] == "mission",
                                   "first briefing line")
        run = self.quit()
        self.assertExit(run, 0)
        end = self.check_scenes(run)
        # So many steps of a float clock may land a frame either side of the hold.
        self.assertLessEqual(abs(first_line["frame"] - end["frame"] - HOLD_FRAMES), 2)
        self.assertEqual(first_line["text"], story.text(story.briefing(0)[0]))
        self.assertIs(run.flags()[-1]["dialogPending"], False)

    def test_escape_works_during_the_hold(self):
        self.start()
        end = self.wait_for(lambda e: e["event"] == "introStage" and e["stage"] == TIMELINE["finished"],
                            "end of the scenes")
        run = self.quit()
        self.assertExit(run, 0)
        self.assertEqual(run.dialogs("mission"), [])
        self.assertLess(run.trace[-1]["frame"] - end["frame"], HOLD_FRAMES)

    def test_the_skip_key_works_during_the_hold(self):
        self.start()
        end = self.wait_for(lambda e: e["event"] == "introStage" and e["stage"] == TIMELINE["finished"],
                            "end of the scenes")
        xdotool("key", "k")
        line = self.wait_for(lambda e: e["event"] == "dialog" and e["document"] == "mission", "briefing line")
        run = self.quit()
        self.assertExit(run, 0)
        self.check_scenes(run)
        self.assertLess(line["frame"] - end["frame"], HOLD_FRAMES)
        stops = [e for e in run.events("music", action="stop") if e["frame"] <= line["frame"]]
        self.assertTrue(stops, "the skip key stops the introduction music")


if __name__ == "__main__":
    harness.main()
