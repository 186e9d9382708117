"""Missions in the real game: one won under the autopilot, one lost by a pilot who never fires,
the save file at their end, and what a player sees in flight."""
import os
import struct
import time
import zlib

import harness
from harness import wait_for_window, xdotool

harness.run_under_own_display()

GAME_TITLE = "T.H.O.L.M."
# Small frames keep the software renderer quick; bolts still cannot jump a ship between two.
FIXED_DT = "0.02"
SMALL_WINDOW = """Render System=OpenGL Rendering Subsystem

[OpenGL Rendering Subsystem]
Full Screen=No
VSync=No
Video Mode=400 x 300
"""


def png_size(path):
    with open(path, "rb") as picture:
        header = picture.read(24)
    return struct.unpack(">II", header[16:24])


class MissionTestCase(harness.LiveGameTestCase):
    def start_mission(self, pilot, small=True):
        if small:
            self.folder.write("ogre.cfg", SMALL_WINDOW)
        self.start(fixed_dt=FIXED_DT, extra={"THOLM_MISSION": "1", "THOLM_AUTOPILOT": pilot})

    def quit_when(self, condition, what, timeout=400):
        self.wait_for_event(condition, what, timeout=timeout)
        window = wait_for_window(GAME_TITLE)
        xdotool("mousemove", "--window", window, "200", "150")
        xdotool("key", "Escape")
        return self.finish()


class MissionWonTest(MissionTestCase):
    def test_mission_one_won_under_the_autopilot_leads_to_briefing_one_and_saves_1(self):
        self.start_mission("1")
        run = self.quit_when(lambda e: e["event"] == "dialog" and e["missionNumber"] == 1, "briefing 1")
        self.assertExit(run, 0)
        self.assertEqual([w["wave"] for w in run.events("wave")], [1, 2, 3])
        self.assertEqual(len(run.events("missionWon")), 1)
        self.assertEqual(run.events("save"), [e for e in run.events("save") if e["value"] == 1])
        self.assertEqual(self.folder.read("svgm.tholm"), "1\n")
        self.assertGreaterEqual(len(run.events("enemyDestroyed")), 4)
        self.assertEqual(run.events("dialog")[0]["index"], 0)


class MissionLostTest(MissionTestCase):
    def test_mission_one_lost_ends_in_the_defeat_dialog_and_saves_0(self):
        self.start_mission("unarmed")
        run = self.quit_when(lambda e: e["event"] == "dialog" and e["document"] == "defeat", "the defeat dialog",
                             timeout=900)
        self.assertExit(run, 0)
        self.assertEqual(len(run.events("missionLost")), 1)
        self.assertEqual([s["ship"] for s in run.events("shipDestroyed")], ["wingman", "player"])
        self.assertEqual(run.events("hit", rule=2), [], "the pilot never fired")
        self.assertEqual(self.folder.read("svgm.tholm"), "0\n")


class AutosaveOffTest(MissionTestCase):
    def test_with_autosave_off_no_save_file_is_written(self):
        # Autosave off in the menu; the autopilot then starts the game and plays through the
        # introduction and briefing 0 into mission 1.
        self.folder.write("ogre.cfg", SMALL_WINDOW)
        self.start("1 key DOWN\n1 key DOWN\n1 key RIGHT\n", fixed_dt=FIXED_DT, extra={"THOLM_AUTOPILOT": "1"})
        run = self.quit_when(lambda e: e["event"] == "missionWon", "mission 1 won")
        self.assertExit(run, 0)
        self.assertFalse(os.path.exists(self.folder.file("svgm.tholm")))


if __name__ == "__main__":
    harness.main()
