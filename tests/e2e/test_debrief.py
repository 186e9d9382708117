"""The debrief card in the real game: mission 1 won under the autopilot ends on the card, whose
figures the trace and the records file agree on, and which a picture shows over the black of the
torn-down mission."""
import os
import signal

import harness
from test_mission import read_png, share

harness.run_under_own_display()

# 0.04 s a frame keeps the mission short; a bolt still cannot jump a ship between two frames.
FIXED_DT = "0.04"
# A window large enough to read the card in its picture.
WINDOW = harness.SMALL_WINDOW.replace("320 x 240", "640 x 480")
# Well above what the won mission takes on a busy machine.
MISSION_TIMEOUT = 280
FIGURES = ("time", "enemiesByPlayer", "enemiesByWingman", "boltsFired", "boltsHit", "accuracy", "missilesHit",
           "hull")
# The card's parts, as fractions of the view (debrief.overlay): its heading and a figures' row.
TITLE_BOX = (0.3, 0.13, 0.7, 0.19)
CARD_BOX = (0.13, 0.11, 0.87, 0.87)


def title_gold(pixel):
    red, green, blue = pixel
    return red > 200 and 150 < green < 230 and blue < 140


def board_blue(pixel):
    red, green, blue = pixel
    return blue > red + 10 and blue > green and blue < 90


class DebriefTest(harness.LiveGameTestCase):
    def fly(self, script=None):
        self.start(script, fixed_dt=FIXED_DT, extra={"THOLM_MISSION": "1", "THOLM_AUTOPILOT": "1"})

    def test_a_won_mission_ends_on_its_card_with_the_records_it_set(self):
        self.folder.write("ogre.cfg", WINDOW)
        # Once to learn the frame the card comes in, then again for its picture: the autopilot
        # flies the same mission frame for frame.
        self.fly()
        first = self.wait_for_event(lambda e: e["event"] == "debrief", "the debrief", timeout=MISSION_TIMEOUT)
        self.game.send_signal(signal.SIGTERM)
        self.finish()
        records = self.folder.read("records.cfg")
        os.remove(self.folder.file("records.cfg"))
        os.remove(self.folder.file("svgm.tholm"))

        card = first["frame"]
        run = self.play("%d shot debrief.png\n%d do quit\n" % (card + 3, card + 4), fixed_dt=FIXED_DT,
                        timeout=MISSION_TIMEOUT,
                        extra_env={"THOLM_MISSION": "1", "THOLM_AUTOPILOT": "1"})
        self.assertExit(run, 0)
        debrief = run.events("debrief")
        self.assertEqual(len(debrief), 1, run.describe())
        self.assertEqual(debrief[0], first, "the same mission, the same figures")
        self.assertEqual(debrief[0]["won"], True)
        self.assertEqual(debrief[0]["difficulty"], "veteran")
        self.assertEqual(debrief[0]["records"], ",".join(FIGURES), "the first win sets every record")
        self.assertEqual(debrief[0]["enemiesByPlayer"] + debrief[0]["enemiesByWingman"],
                         len(run.events("enemyDestroyed")))
        self.assertEqual(debrief[0]["boltsHit"], len(run.events("hit", rule=2)))
        self.assertEqual(debrief[0]["missilesHit"], len(run.events("hit", rule=4)))
        self.assertEqual(self.folder.read("records.cfg"), records)
        for figure in FIGURES:
            value = debrief[0][figure]
            written = ("%.1f" % value) if figure == "time" else str(value)
            self.assertIn("mission1.veteran.%s = %s\n" % (figure, written), records)
        self.assertEqual(self.folder.read("svgm.tholm"), "1\n", "saved as the mission ended")
        self.assertEqual(run.dialogs(), [], "the story waits behind the card")

        width, height, rows = read_png(self.folder.file("debrief.png"))
        self.assertEqual((width, height), (640, 480))
        self.assertGreater(share(rows, TITLE_BOX, title_gold), 0.02, "the card's heading")
        self.assertGreater(share(rows, CARD_BOX, board_blue), 0.5, "the card's board")


if __name__ == "__main__":
    harness.main()
