"""The introduction, timed by its music: the scenes change when the music reaches their times,
whatever the frame rate, the last picture holds for 9 seconds of game time while frames go on,
and ESC and the skip key still work during the hold.

The introduction lasts two minutes of music. To keep the test short and honest the music really
plays, on SDL's disk audio driver with a short delay per buffer: SDL then consumes the music
several times faster than real time, so its position runs apart from the game's own clock, in
which every frame lasts 0.05 s. The test checks that the scenes change when the music position,
read by the game at each change, lies in the scene's window, and that the two clocks did part
(otherwise the run proves nothing); the hold, which is game time, must still last 1800 frames."""

import harness
import story
from harness import xdotool

harness.run_under_own_display()

# Short frames keep game time far behind the sped-up music at any frame rate this machine reaches.
FRAME_TIME = 0.005
HOLD_FRAMES = round(9.0 / FRAME_TIME)
MUSIC_SPEED_ENV = {"SDL_DISKAUDIOFILE": "/dev/null", "SDL_DISKAUDIODELAY": "5"}

# stage -> (first, last) music position in ms at which the game may enter it
STAGE_WINDOWS = {
    3: (0, 999), 4: (6000, 13999), 5: (14000, 22999), 6: (23000, 31999), 7: (32000, 40499),
    8: (40500, 44999), 9: (45000, 50999), 10: (51000, 66999), 11: (67000, 82999),
    12: (83000, 91999), 13: (92000, 108999), 14: (109000, 111999), 90000: (112000, 10 ** 9),
}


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
        self.assertEqual([s["stage"] for s in stages], list(range(3, 15)) + [90000])
        for stage in stages:
            first, last = STAGE_WINDOWS[stage["stage"]]
            self.assertTrue(first <= stage["musicPosition"] <= last, stage)
        scenes = run.dialogs("presentation")
        expected = story.scenes()
        self.assertEqual(len(expected), 12)
        self.assertEqual([(s["index"], s["material"], s["text"]) for s in scenes],
                         [(i, e.get("material"), story.text(e)) for i, e in enumerate(expected)])
        self.assertEqual([s["frame"] for s in scenes], [s["frame"] for s in stages[:12]])
        # Game time and music time part ways here: if the stages counted frames, the music positions
        # read at the changes could not all lie in their windows.
        game_seconds = stages[-1]["frame"] * FRAME_TIME
        self.assertGreater(abs(game_seconds - stages[-1]["musicPosition"] / 1000.0), 5.0,
                           "the run could not tell game time from music time apart")
        return stages[-1]

    def test_the_scenes_follow_the_music_and_the_last_picture_holds_nine_seconds(self):
        self.start()
        first_line = self.wait_for(lambda e: e["event"] == "dialog" and e["document"] == "mission",
                                   "first briefing line")
        run = self.quit()
        self.assertExit(run, 0)
        end = self.check_scenes(run)
        # 1800 steps of a float clock may land a frame either side of 9 s.
        self.assertLessEqual(abs(first_line["frame"] - end["frame"] - HOLD_FRAMES), 2)
        self.assertEqual(first_line["text"], story.text(story.briefing(0)[0]))
        self.assertIs(run.flags()[-1]["dialogPending"], False)

    def test_escape_works_during_the_hold(self):
        self.start()
        end = self.wait_for(lambda e: e["event"] == "introStage" and e["stage"] == 90000, "end of the scenes")
        run = self.quit()
        self.assertExit(run, 0)
        self.assertEqual(run.dialogs("mission"), [])
        self.assertLess(run.trace[-1]["frame"] - end["frame"], HOLD_FRAMES)

    def test_the_skip_key_works_during_the_hold(self):
        self.start()
        end = self.wait_for(lambda e: e["event"] == "introStage" and e["stage"] == 90000, "end of the scenes")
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
