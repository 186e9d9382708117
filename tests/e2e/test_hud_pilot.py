"""The HUD pilot in the real game: it sees only the overlay's marks and gauges, and wins
missions 1 and 4 through the controls."""
import harness
from harness import xdotool

harness.run_under_own_display()

GAME_TITLE = "T.H.O.L.M."
# 0.04 s a frame keeps a mission short; a bolt still cannot jump a ship between two frames.
FIXED_DT = "0.04"
# Well above what a won mission takes on a busy machine (about 60 s), and both runs of this file
# well inside ctest's 600 s.
MISSION_TIMEOUT = 240


class HudPilotTest(harness.LiveGameTestCase):
    def test_the_hud_pilot_wins_mission_one(self):
        self.fly(1)

    def test_the_hud_pilot_wins_mission_four(self):
        self.fly(4)

    def fly(self, mission):
        self.folder.write("ogre.cfg", harness.SMALL_WINDOW)
        self.start(fixed_dt=FIXED_DT, extra={"THOLM_MISSION": str(mission), "THOLM_AUTOPILOT": "hud"})
        self.wait_for_event(lambda e: e["event"] in ("missionWon", "missionLost"),
                            "the end of mission %d" % mission, timeout=MISSION_TIMEOUT)
        window = self.wait_for_game_window(GAME_TITLE)
        xdotool("mousemove", "--window", window, "200", "150")
        harness.quit_through_pause_menu()
        run = self.finish()
        self.assertExit(run, 0)
        self.assertEqual(run.events("missionLost"), [])
        self.assertEqual(len(run.events("missionWon", missionNumber=mission)), 1)
        self.assertEqual([w["wave"] for w in run.events("wave")], [1, 2, 3])


if __name__ == "__main__":
    harness.main()
