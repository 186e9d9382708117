"""The whole campaign under the autopilot, in the real game: Start, the introduction skipped,
every briefing clicked through, missions 1 to 8 won, briefing 8, the credits, and out; once in
Italian, once in English."""
import harness
import story

# 0.04 s a frame: a bolt moves 10.8 units, 2.8 more than its own length, less than the thinnest
# ship's box (a razor's 5 units), so no hit is missed between two frames; and the campaign's
# eight missions take about 19,000 frames.
FIXED_DT = "0.04"
MISSIONS = list(range(1, 9))
# One campaign takes about 100 s here; the two of this file must end within ctest's 600 s.
CAMPAIGN_TIMEOUT = 280
ENGLISH = "1 key DOWN\n1 key DOWN\n1 key DOWN\n1 key RIGHT\n"
# The resident size after a mission: how far apart its two levels lie, and the rise beyond them
# that counts as a leak (see check_memory).
LEVELS_APART = 0.12
LEAK_MARGIN = 0.03


class CampaignTest(harness.GameTestCase):
    def fly_campaign(self, english):
        self.folder.write("ogre.cfg", harness.SMALL_WINDOW)
        run = self.play(ENGLISH if english else "", fixed_dt=FIXED_DT, timeout=CAMPAIGN_TIMEOUT,
                        extra_env={"THOLM_AUTOPILOT": "1"})
        self.assertExit(run, 0)
        self.assertIs(run.last_flags()["english"], english)
        self.check_order(run)
        self.check_waves_cleared(run)
        self.check_briefings(run, english)
        self.check_memory(run)

    def check_order(self, run):
        """Briefing 0; then for each mission N its level, its three waves, the win, its debrief
        and the save of N (as the mission is torn down), and briefing N once the debrief is read;
        then the credits."""
        wanted = [("briefing", 0)]
        for mission in MISSIONS:
            wanted.append(("level", mission))
            wanted += [("wave", mission, wave) for wave in (1, 2, 3)]
            wanted += [("won", mission), ("debrief", mission), ("save", mission), ("briefing", mission)]
        wanted.append(("credits", 9))
        seen = []
        for event in run.trace:
            kind = event["event"]
            if kind == "dialog" and event["document"] == "mission" and event["index"] == 0:
                seen.append(("briefing", event["missionNumber"]))
            elif kind == "level":
                seen.append(("level", event["missionNumber"]))
            elif kind == "wave":
                seen.append(("wave", event["missionNumber"], event["wave"]))
            elif kind == "missionWon":
                seen.append(("won", event["missionNumber"]))
            elif kind == "debrief":
                seen.append(("debrief", event["missionNumber"]))
            elif kind == "save":
                seen.append(("save", event["value"]))
            elif kind == "credits":
                seen.append(("credits", event["missionNumber"]))
        self.assertEqual(seen, wanted)
        self.assertEqual(run.events("missionLost"), [])

    def check_waves_cleared(self, run):
        """Every enemy a wave lists ("name:type,...") is destroyed before the next wave or the
        win, and no other: a wave is never left behind with an invader still in it."""
        listed = None
        destroyed = []
        for event in run.trace:
            kind = event["event"]
            if kind in ("wave", "missionWon") and listed is not None:
                self.assertEqual(sorted(destroyed), sorted(listed), "before %s" % event)
                listed = None
            if kind == "wave":
                listed = [enemy.split(":")[0] for enemy in event["enemies"].split(",")]
                self.assertTrue(all(listed), event)
                destroyed = []
            elif kind == "enemyDestroyed":
                self.assertIsNotNone(listed, "%s with no wave in flight" % event)
                destroyed.append(event["name"])
        self.assertIsNone(listed, "the last wave was never cleared")

    def check_briefings(self, run, english):
        first_lines = [d for d in run.dialogs("mission") if d["index"] == 0]
        for line in first_lines:
            self.assertEqual(line["text"], story.text(story.briefing(line["missionNumber"], english)[0]))

    def check_memory(self, run):
        memory = {m["missionNumber"]: m["residentKb"] for m in run.events("memory")}
        self.assertEqual(sorted(memory), MISSIONS)
        # After a mission the resident size settles at one of two levels about 12% apart (125 or
        # 140 MB, 132 or 147 MB in the campaigns measured), whichever way the driver's and the
        # allocator's pools fell: the later missions' highest may stand that far above the earlier
        # ones' with nothing leaked. A leak keeps growing: beyond the two levels and a margin,
        # which a mission leaving some 12 MB behind each time passes whichever level the missions
        # settle at, and some 6 MB when they settle alike.
        earlier = max(memory[m] for m in MISSIONS[:4])
        later = max(memory[m] for m in MISSIONS[4:])
        self.assertGreater(earlier, 0)
        self.assertLessEqual(later, earlier * (1 + LEVELS_APART + LEAK_MARGIN),
                             "resident memory after each mission, in kB: %s" % memory)

    def test_the_campaign_in_italian(self):
        self.fly_campaign(english=False)

    def test_the_campaign_in_english(self):
        self.fly_campaign(english=True)


if __name__ == "__main__":
    harness.main()
