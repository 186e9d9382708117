"""The first flight's hints in the real game, in Italian (mission 1 started directly) and in English
(a new game from the menu): the skip hint over the cut-scene until K, then the steering hint in
flight, each in a picture."""
import harness
import story
from test_mission import read_png, share

FIXED_DT = "0.04"
WINDOW = harness.SMALL_WINDOW.replace("320 x 240", "640 x 480")
ENGLISH_MENU = "1 key DOWN\n1 key DOWN\n1 key DOWN\n1 key RIGHT\n2 key UP\n2 key UP\n2 key UP\n3 key RETURN\n5 key K\n"
# The hint's band, low in the view above the gauges (hints.overlay), as fractions of the view.
BAND_BOX = (0.1, 0.66, 0.9, 0.71)


def text_white(pixel):
    return min(pixel) > 190


class HintsTest(harness.GameTestCase):
    def fly_first_mission(self, script, mission_start, extra_env):
        """The skip hint's picture 20 frames into the cut-scene, K 5 frames later, and the
        steering hint's picture once it had time to show."""
        skip_shot, skip_key = mission_start + 20, mission_start + 25
        steer_shot = skip_key + 80
        script += "%d shot skip.png\n%d key K\n%d shot steer.png\n%d do quit\n" % (
            skip_shot, skip_key, steer_shot, steer_shot + 1)
        self.folder.write("ogre.cfg", WINDOW)
        run = self.play(script, fixed_dt=FIXED_DT, extra_env=extra_env)
        self.assertExit(run, 0)
        hints = run.events("hint")
        self.assertEqual([(h["id"], h.get("dismissed")) for h in hints],
                         [("skip", None), ("skip", "done"), ("steer", None)], run.describe())
        self.assertLess(hints[0]["frame"], skip_shot)
        self.assertEqual(hints[1]["frame"], skip_key)
        self.assertLess(hints[2]["frame"], steer_shot)
        for picture in ("skip.png", "steer.png"):
            width, height, rows = read_png(self.folder.file(picture))
            self.assertEqual((width, height), (640, 480))
            self.assertGreater(share(rows, BAND_BOX, text_white), 0.01, picture + ": the hint's words")
        return run

    def test_the_first_mission_started_directly_is_hinted_in_italian(self):
        run = self.fly_first_mission("", 1, {"THOLM_MISSION": "1"})
        self.assertFalse(run.last_flags()["english"])

    def test_a_new_game_in_english_is_hinted_in_english(self):
        # Briefing 0's first line comes with the skip; a click for each of the others and one to end it.
        lines = len(story.briefing(0, english=True))
        clicks = "".join("%d click left\n" % (7 + i) for i in range(lines))
        mission_start = 7 + lines
        run = self.fly_first_mission(ENGLISH_MENU + clicks, mission_start, {})
        self.assertTrue(run.last_flags()["english"])
        self.assertEqual([lv["missionNumber"] for lv in run.events("level")], [1])


if __name__ == "__main__":
    harness.main()
