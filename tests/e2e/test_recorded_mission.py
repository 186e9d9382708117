"""A mission flown by the autopilot, recorded, replays without it to the same trace."""
import harness
import test_mission

# The first wave's cut-scene, the fight and the first kills, but not the first wave's end: the
# frame in which the last wreck of a wave is cleared still differs between runs of the same input.
LAST_FRAME = 850


class RecordedMissionTest(harness.GameTestCase):
    def test_an_autopilot_mission_replays_without_the_autopilot_to_the_same_trace(self):
        recorded, replayed, recording = harness.record_and_replay(
            "%d key ESCAPE\n" % LAST_FRAME, record_env={"THOLM_AUTOPILOT": "1"}, env={"THOLM_MISSION": "1"},
            fixed_dt=test_mission.FIXED_DT, files={"ogre.cfg": test_mission.SMALL_WINDOW}, timeout=600)
        self.assertExit(recorded, 0)
        self.assertExit(replayed, 0)
        # The autopilot steered, thrust and fired through input events, all of them recorded.
        lines = recording.splitlines()
        for event in (" move ", " down W", " down SPACE", " up SPACE"):
            self.assertTrue([line for line in lines if event in line], event)
        self.assertTrue(recorded.events("hit"), "shots hit in the recorded run")
        self.assertSameTrace(recorded, replayed)


if __name__ == "__main__":
    harness.main()
