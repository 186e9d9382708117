"""The options screen on the real game: what the player changes there is kept in the settings file
and is there again at the next start."""
import os

import harness
from test_mission import read_png, share

# Menu: four Downs to Options, Return. Options: music two down, Down three times to invert Y and
# Right, Down four times to Thrust, Return and E, then Esc to the menu and Esc to quit.
CHANGE_AND_QUIT = [
    "5 key DOWN", "6 key DOWN", "7 key DOWN", "8 key DOWN", "9 key RETURN",
    "11 key LEFT", "12 key LEFT",
    "13 key DOWN", "14 key DOWN", "15 key DOWN", "16 key RIGHT",
    "17 key DOWN", "18 key DOWN", "19 key DOWN", "20 key DOWN", "21 key RETURN", "22 key E",
    "24 key ESCAPE", "26 key ESCAPE", "",
]
# The Difficulty row, below the volumes, the steering, the window and the keys.
DIFFICULTY_ROW = 17


class OptionsTest(harness.GameTestCase):
    def setUp(self):
        super().setUp()
        self.folder.write("ogre.cfg", harness.SMALL_WINDOW)

    def test_a_change_is_kept_from_one_run_to_the_next(self):
        first = self.play("\n".join(CHANGE_AND_QUIT))
        self.assertExit(first, 0)
        started = first.events("settings")
        self.assertEqual(len(started), 1)
        self.assertEqual((started[0]["musicVolume"], started[0]["invertY"], started[0]["key.thrust"]),
                         (10, False, "W"))
        changes = [(e["frame"], e["name"], e["value"]) for e in first.events("setting")]
        self.assertEqual(changes, [(11, "musicVolume", 9), (12, "musicVolume", 8), (16, "invertY", True),
                                   (22, "key.thrust", "E")])
        self.assertEqual(first.stderr, "")
        written = self.folder.read("settings.cfg")
        for line in ("musicVolume = 8\n", "invertY = yes\n", "key.thrust = E\n"):
            self.assertIn(line, written)

        second = self.play("30 key ESCAPE\n")
        self.assertExit(second, 0)
        kept = second.events("settings")[0]
        self.assertEqual((kept["musicVolume"], kept["effectsVolume"], kept["invertY"], kept["key.thrust"]),
                         (8, 10, True, "E"))
        self.assertEqual(second.events("setting"), [])
        self.assertEqual(second.stderr, "")
        self.assertEqual(self.folder.read("settings.cfg"), written, "a run that changes nothing writes nothing")

    def test_the_window_size_changes_at_once_and_the_next_start_opens_it(self):
        to_window_size = ["%d key DOWN" % (10 + row) for row in range(6)]
        first = self.play("\n".join(CHANGE_AND_QUIT[:5] + to_window_size + ["20 key RIGHT", "24 key ESCAPE",
                                                                               "26 key ESCAPE", ""]))
        self.assertExit(first, 0)
        changed = first.events("setting")
        self.assertEqual([(e["frame"], e["name"]) for e in changed], [(20, "windowSize")])
        viewports = [(e["frame"], "%d x %d" % (e["width"], e["height"])) for e in first.events("viewport")]
        self.assertEqual(viewports, [(0, "320 x 240"), (20, changed[0]["value"])], "the window followed at once")
        # The engine's own name for the mode, which may pad the height ("1024 x  768").
        stored = [line.split("=", 1)[1].split() for line in self.folder.read("ogre.cfg").splitlines()
                  if line.startswith("Video Mode=")]
        self.assertEqual(stored, [changed[0]["value"].split()])

        second = self.play("10 key ESCAPE\n")
        self.assertExit(second, 0)
        self.assertEqual(second.events("settings")[0]["windowSize"], changed[0]["value"])
        viewport = second.events("viewport")[0]
        self.assertEqual("%d x %d" % (viewport["width"], viewport["height"]), changed[0]["value"])

    def test_full_screen_and_back_gives_the_window_its_size_again(self):
        to_full_screen = ["%d key DOWN" % (10 + row) for row in range(5)]
        run = self.play("\n".join(CHANGE_AND_QUIT[:5] + to_full_screen + ["20 key RETURN", "26 key RETURN",
                                                                              "30 key ESCAPE", "32 key ESCAPE", ""]))
        self.assertExit(run, 0)
        switched = [(e["frame"], e["value"]) for e in run.events("setting") if e["name"] == "fullScreen"]
        self.assertEqual(switched, [(20, True), (26, False)])
        viewports = [(e["frame"], e["width"], e["height"]) for e in run.events("viewport")]
        self.assertEqual(viewports[0], (0, 320, 240))
        self.assertEqual(viewports[-1], (26, 320, 240), "back in a window, at the size it had")
        self.assertIn("Full Screen=No\n", self.folder.read("ogre.cfg"))
        self.assertIn("Video Mode=320 x 240\n", self.folder.read("ogre.cfg"))

    def test_a_difficulty_chosen_in_italian_is_kept_from_one_run_to_the_next(self):
        # Down seventeen times from the first row to Difficulty, Left: Veterano to Pilota.
        to_difficulty = ["%d key DOWN" % (10 + row) for row in range(DIFFICULTY_ROW)]
        first = self.play("\n".join(CHANGE_AND_QUIT[:5] + to_difficulty + [
            "30 key LEFT", "32 shot options_it.png", "34 key ESCAPE", "36 key ESCAPE", ""]))
        self.assertExit(first, 0)
        started = first.events("settings")[0]
        self.assertEqual((started["difficulty"], started["hints"], started["showFrameRate"]), ("veteran", True, False))
        self.assertEqual([(e["frame"], e["name"], e["value"]) for e in first.events("setting")],
                         [(30, "difficulty", "pilot")])
        self.assertEqual(first.stderr, "")
        self.assertIn("difficulty = pilot\n", self.folder.read("settings.cfg"))
        self.assertGreater(os.path.getsize(self.folder.file("options_it.png")), 5000)

        second = self.play("10 key ESCAPE\n")
        self.assertExit(second, 0)
        self.assertEqual(second.events("settings")[0]["difficulty"], "pilot")
        self.assertEqual(second.events("setting"), [])
        self.assertEqual(second.stderr, "")

    def test_a_configuration_that_cannot_be_saved_is_said_once_and_the_window_changes_all_the_same(self):
        # Its folder does not exist: the engine cannot create the file when it saves.
        self.folder.remove("ogre.cfg")
        os.symlink("/nonexistent/tholm/ogre.cfg", self.folder.file("ogre.cfg"))
        to_window_size = ["%d key DOWN" % (10 + row) for row in range(6)]
        # A larger window, then full screen: two saves that fail.
        run = self.play("\n".join(CHANGE_AND_QUIT[:5] + to_window_size + [
            "20 key RIGHT", "21 key UP", "22 key RETURN", "24 key ESCAPE", "26 key ESCAPE", ""]))
        self.assertExit(run, 0)
        changed = [(e["frame"], e["name"]) for e in run.events("setting")]
        self.assertEqual(changed[:2], [(20, "windowSize"), (22, "fullScreen")])
        self.assertEqual(run.events("viewport")[1]["frame"], 20, "the window followed")
        self.assertEqual(run.stderr.splitlines(),
                         ["Cannot write 'ogre.cfg' (No such file or directory): the window is as chosen until the "
                          "game ends."])
        self.assertFalse(os.path.exists(self.folder.file("ogre.cfg")))

    def test_a_junk_file_gives_the_defaults_and_one_line(self):
        self.folder.write("settings.cfg", "\x00\x01 not a settings file\nmusicVolume = 99\n")
        run = self.play("10 key ESCAPE\n")
        self.assertExit(run, 0)
        self.assertEqual(len(run.stderr.splitlines()), 1, run.stderr)
        self.assertEqual(run.events("settings")[0]["musicVolume"], 10)


def counter_green(pixel):
    red, green_, blue = pixel
    return green_ > 200 and green_ > red + 30 and green_ > blue + 60


# The frame-rate counter's band along the top edge, on the right.
COUNTER_BOX = (0.8, 0.0, 1.0, 0.035)
COUNTER_SHOT = 200


class FrameRateCounterTest(harness.GameTestCase):
    def setUp(self):
        super().setUp()
        self.folder.write("ogre.cfg", harness.SMALL_WINDOW)

    def fly(self, settings):
        if settings:
            self.folder.write("settings.cfg", settings)
        run = self.play("%d shot counter.png\n%d do quit\n" % (COUNTER_SHOT, COUNTER_SHOT + 2),
                        extra_env={"THOLM_MISSION": "1"})
        self.assertExit(run, 0)
        _, _, rows = read_png(self.folder.file("counter.png"))
        return run, share(rows, COUNTER_BOX, counter_green)

    def test_the_counter_shows_over_a_mission_when_asked_and_stays_out_of_the_trace(self):
        shown, lit = self.fly("showFrameRate = yes\n")
        self.assertIs(shown.events("settings")[0]["showFrameRate"], True)
        hidden, unlit = self.fly("showFrameRate = no\n")
        self.assertGreater(lit, 0.02, "the counter's figures in the corner")
        self.assertEqual(unlit, 0.0, "nothing of the counter without the setting")
        # The same frames traced the same lines, apart from the setting itself.
        def comparable(run):
            return [e for e in harness.comparable_trace(run.trace) if e.get("event") != "settings"]
        self.assertEqual(comparable(shown), comparable(hidden))


if __name__ == "__main__":
    harness.main()
