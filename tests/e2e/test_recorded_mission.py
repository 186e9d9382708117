"""A mission flown by the autopilot, recorded, replays without it to the same trace."""
import harness
import test_mission

# Mission 1 as the autopilot wins it (every wave, every wreck cleared, the save), its briefing
# and the start of mission 2.
LAST_FRAME = 4200


class RecordedMissionTest(harness.GameTestCase):
    def test_an_autopilot_mission_replays_without_the_autopilot_to_the_same_trace(self):
        recorded, replayed, recording = harness.record_and_replay(
            "%d do quit\n" % LAST_FRAME, record_env={"THOLM_AUTOPILOT": "1"}, env={"THOLM_MISSION": "1"},
            fixed_dt=test_mission.FIXED_DT, files={"ogre.cfg": harness.SMALL_WINDOW}, timeout=240)
        self.assertExit(recorded, 0)
        self.assertExit(replayed, 0)
        # The autopilot steered, thrust and fired through the controls, every action recorded.
        lines = recording.splitlines()
        for event in (" move ", " hold thrust key", " hold lasers key", " drop lasers key"):
            self.assertTrue([line for line in lines if event in line], event)
        self.assertTrue(recorded.events("hit"), "shots hit in the recorded run")
        self.assertTrue(recorded.events("missionWon"), "the autopilot won the mission")
        self.assertEqual([e["missionNumber"] for e in recorded.events("level")], [1, 2])
        self.assertSameTrace(recorded, replayed)


if __name__ == "__main__":
    harness.main()
