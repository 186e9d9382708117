"""The pause menu in the real game: Esc in a fight freezes it under the menu, in the story's
language, and Esc again lets it go on; Main menu then Continue picks the story up from the save
file; Quit ends the game. And a key tapped in flight acts once."""
import os

import harness
import story
from test_mission import read_png

FIXED_DT = "0.02"
SKIP = 20            # the opening cut-scene skipped: the wave comes out
OPENED = 200         # Esc in the fight
FIRST_SHOT = 202
SECOND_SHOT = 240
RESUMED = 242        # Esc again
QUIT = 300
# The pause menu's highlight, pure green, lies in its backdrop: the middle of the window.
MENU_AREA = (0.27, 0.24, 0.73, 0.7)
# Events the pause itself traces; nothing else may happen while the menu is up.
PAUSE_EVENTS = ("paused", "resumed", "pauseMenu", "mouseCapture", "flags")


def script(*lines):
    return "\n".join(lines) + "\n"


def green_pixels(path, area):
    width, height, rows = read_png(path)
    left, top, right, bottom = (int(area[0] * width), int(area[1] * height), int(area[2] * width),
                                int(area[3] * height))
    return sum(1 for y in range(top, bottom) for x in range(left, right)
               if rows[y][x][1] > 200 and rows[y][x][0] < 60 and rows[y][x][2] < 60)


def frames(run, name, first, last):
    return [e for e in run.events(name) if first <= e["frame"] <= last]


class PauseMenuTest(harness.GameTestCase):
    def setUp(self):
        super().setUp()
        self.folder.write("ogre.cfg", harness.SMALL_WINDOW.replace("320 x 240", "640 x 480"))

    def test_esc_in_a_fight_freezes_it_under_the_menu_and_esc_again_lets_it_go_on(self):
        run = self.play(script("%d key K" % SKIP, "%d key ESCAPE" % OPENED, "%d shot pause_it.png" % FIRST_SHOT,
                               "%d shot pause_it_later.png" % SECOND_SHOT, "%d key ESCAPE" % RESUMED,
                               "%d do quit" % QUIT),
                        fixed_dt=FIXED_DT, extra_env={"THOLM_MISSION": "1", "THOLM_AUTOPILOT": "1"})
        self.assertExit(run, 0)
        self.assertEqual([(e["frame"], e["action"]) for e in run.events("pauseMenu")],
                         [(OPENED, "open"), (RESUMED, "resume")])
        self.assertEqual([e["frame"] for e in run.events("paused")], [OPENED])
        self.assertEqual([e["frame"] for e in run.events("resumed")], [RESUMED])
        self.assertTrue(frames(run, "effect", SKIP, OPENED - 1), "the fight was on")
        frozen = [e for e in run.trace if OPENED <= e["frame"] < RESUMED and e["event"] not in PAUSE_EVENTS]
        self.assertEqual(frozen, [], "nothing happens under the menu")
        self.assertTrue(frames(run, "effect", RESUMED + 1, QUIT), "the fight goes on after Esc")
        self.assertEqual([f["frame"] for f in run.flags() if f["frame"] >= OPENED], [],
                         "the menu changes no flag")
        self.assertEqual([(e["frame"], e["captured"]) for e in run.events("mouseCapture") if e["frame"] >= OPENED],
                         [(OPENED, False), (RESUMED, True)], "the pointer is free while the menu is up")

        first, later = self.folder.file("pause_it.png"), self.folder.file("pause_it_later.png")
        with open(first, "rb") as a, open(later, "rb") as b:
            self.assertEqual(a.read(), b.read(), "the picture under the menu stands still")
        self.assertGreater(green_pixels(first, MENU_AREA), 200, "the highlighted entry shows")

    def test_the_menu_over_a_fight_in_english(self):
        lines = story.briefing(0, english=True)
        clicks = ["%d click left" % (20 + 2 * i) for i in range(len(lines) - 1)]
        level = 20 + 2 * (len(clicks) - 1)
        run = self.play(script("1 key DOWN", "1 key DOWN", "1 key DOWN", "2 key RIGHT", "3 key UP", "3 key UP",
                               "3 key UP", "5 key K", "8 key RETURN", *clicks, "%d key K" % (level + 10),
                               "%d key ESCAPE" % (level + 150), "%d shot pause_en.png" % (level + 152),
                               "%d do quit" % (level + 154)),
                        fixed_dt=FIXED_DT)
        self.assertExit(run, 0)
        self.assertIs(run.last_flags()["english"], True)
        self.assertEqual([e["frame"] for e in run.events("level")], [level], run.describe())
        self.assertEqual([e["action"] for e in run.events("pauseMenu")], ["open"])
        self.assertGreater(green_pixels(self.folder.file("pause_en.png"), MENU_AREA), 200)

    def test_main_menu_then_continue_picks_the_story_up_from_the_save_file(self):
        self.folder.write("svgm.tholm", "2\n")
        clicks = ["%d click left" % (20 + 2 * i) for i in range(len(story.briefing(2)))]
        level = 20 + 2 * (len(clicks) - 1)
        # Resume, Options, Restart mission, Main menu.
        choose = ["%d key ESCAPE" % (level + 20)] + ["%d key DOWN" % (level + 21 + i) for i in range(3)]
        run = self.play(script("5 key DOWN", "6 key RETURN", *clicks, "%d key K" % (level + 5), *choose,
                               "%d key RETURN" % (level + 25), "%d key RETURN" % (level + 40),
                               "%d do quit" % (level + 60)),
                        fixed_dt=FIXED_DT)
        self.assertExit(run, 0)
        self.assertEqual([e["missionNumber"] for e in run.events("level")], [3], run.describe())
        self.assertEqual([(e["frame"], e["action"]) for e in run.events("pauseMenu")],
                         [(level + 20, "open"), (level + 25, "mainMenu")])
        back = run.events("music", action="play", file="briefing3.mp3")
        self.assertIn(level + 25, [m["frame"] for m in back], "the menu music")
        self.assertIs([f for f in run.flags() if f["frame"] == level + 25][-1]["presentationMode"], True)
        shown = [(d["frame"], d["missionNumber"], d["index"]) for d in run.dialogs("mission")]
        self.assertEqual(shown[0], (6, 2, 0))
        self.assertEqual(shown[-1], (level + 40, 2, 0), "Continue: briefing 2 again, from its first line")
        self.assertEqual(self.folder.read("svgm.tholm"), "2\n")

    def test_quit_from_the_menu_ends_the_game_with_status_0_and_saves_nothing(self):
        run = self.play(script("%d key K" % SKIP, "60 key ESCAPE", "61 key DOWN", "62 key DOWN", "63 key DOWN",
                               "64 key DOWN", "65 key RETURN", "200 key RETURN"),
                        fixed_dt=FIXED_DT, extra_env={"THOLM_MISSION": "1"})
        self.assertExit(run, 0)
        self.assertEqual([(e["frame"], e["action"]) for e in run.events("pauseMenu")], [(60, "open"), (65, "quit")])
        self.assertEqual(run.trace[-1]["frame"], 65, "the game ended in the frame of the choice")
        self.assertEqual([e["frame"] for e in run.events("music", action="stop")][-1:], [65])
        self.assertFalse(os.path.exists(self.folder.file("svgm.tholm")))

    def test_a_key_tapped_in_flight_acts_for_one_step(self):
        run = self.play(script("%d key K" % SKIP, "40 key SPACE", "60 do quit"),
                        fixed_dt=FIXED_DT, extra_env={"THOLM_MISSION": "1"})
        self.assertExit(run, 0)
        salvos = [e["frame"] for e in run.events("effect") if e["name"] == "laser1"]
        self.assertIn(40, salvos, "the tap fired")
        self.assertEqual([f for f in salvos if f > 40], [], "once")


if __name__ == "__main__":
    harness.main()
