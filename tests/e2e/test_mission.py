"""Missions in the real game: one won under the autopilot, one lost by a pilot who never fires,
the save file at their end, and what a player sees in flight."""
import os
import struct
import zlib

import harness
from harness import xdotool

harness.run_under_own_display()

GAME_TITLE = "T.H.O.L.M."
# Small frames keep the software renderer quick; bolts still cannot jump a ship between two.
FIXED_DT = "0.02"
# Time limits for one run, well above what each takes on a busy machine (a won mission about 40 s,
# a lost one 210 s, the pictures 50 s) and far enough below ctest's 600 s for this whole file that
# a run that hangs fails with its own message.
MISSION_TIMEOUT = 150
LOST_MISSION_TIMEOUT = 380
PICTURES_TIMEOUT = 180


class MissionTestCase(harness.LiveGameTestCase):
    def start_mission(self, pilot, small=True):
        if small:
            self.folder.write("ogre.cfg", harness.SMALL_WINDOW)
        self.start(fixed_dt=FIXED_DT, extra={"THOLM_MISSION": "1", "THOLM_AUTOPILOT": pilot})

    def quit_when(self, condition, what, timeout=MISSION_TIMEOUT):
        self.wait_for_event(condition, what, timeout=timeout)
        window = self.wait_for_game_window(GAME_TITLE)
        xdotool("mousemove", "--window", window, "200", "150")
        harness.quit_through_pause_menu()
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
    def test_mission_one_lost_ends_in_the_defeat_dialog_saves_0_and_return_flies_it_again(self):
        self.start_mission("unarmed")
        self.wait_for_event(lambda e: e["event"] == "dialog" and e["document"] == "defeat", "the defeat dialog",
                            timeout=LOST_MISSION_TIMEOUT)
        window = self.wait_for_game_window(GAME_TITLE)
        xdotool("mousemove", "--window", window, "200", "150")
        xdotool("key", "Return")
        retried = self.wait_for_event(lambda e: e["event"] == "retry", "the retry")
        # The autopilot clicks through briefing 0 again, into mission 1.
        run = self.quit_when(lambda e: e["event"] == "level" and e["frame"] > retried["frame"], "mission 1 again")
        self.assertExit(run, 0)
        self.assertEqual(len(run.events("missionLost")), 1)
        self.assertEqual([s["ship"] for s in run.events("shipDestroyed")], ["wingman", "player"])
        self.assertEqual(run.events("hit", rule=2), [], "the pilot never fired")
        self.assertEqual(self.folder.read("svgm.tholm"), "0\n", "the save the loss wrote")
        lost = run.events("missionLost")[0]["frame"]
        retry = run.events("retry")
        self.assertEqual([r["missionNumber"] for r in retry], [1])
        briefing = [d for d in run.events("dialog", document="mission") if d["frame"] >= retry[0]["frame"]]
        self.assertEqual(briefing[0]["missionNumber"], 0)
        self.assertEqual(briefing[0]["index"], 0)
        levels = run.events("level")
        self.assertEqual([lv["missionNumber"] for lv in levels], [1, 1])
        self.assertGreater(levels[1]["frame"], lost)


class AutosaveOffTest(MissionTestCase):
    def test_with_autosave_off_no_save_file_is_written(self):
        # Autosave off in the menu; the autopilot then starts the game and plays through the
        # introduction and briefing 0 into mission 1.
        self.folder.write("ogre.cfg", harness.SMALL_WINDOW)
        self.start("1 key DOWN\n1 key DOWN\n1 key RIGHT\n", fixed_dt=FIXED_DT, extra={"THOLM_AUTOPILOT": "1"})
        run = self.quit_when(lambda e: e["event"] == "missionWon", "mission 1 won")
        self.assertExit(run, 0)
        self.assertFalse(os.path.exists(self.folder.file("svgm.tholm")))


class CutSceneSkipTest(harness.GameTestCase):
    def test_k_during_the_flight_brings_the_wave_out_within_a_few_frames(self):
        self.folder.write("ogre.cfg", harness.SMALL_WINDOW)
        run = self.play("20 key K\n40 do quit\n", fixed_dt=FIXED_DT, extra_env={"THOLM_MISSION": "1"})
        self.assertExit(run, 0)
        start = run.events("flyBy", action="start")[0]["frame"]
        self.assertLess(start, 20)
        skipped = run.events("cutSceneSkipped")
        self.assertEqual(len(skipped), 1)
        self.assertLessEqual(skipped[0]["frame"] - 20, 2)
        self.assertEqual(skipped[0]["wave"], 1)
        self.assertEqual([w["frame"] for w in run.events("wave")], [skipped[0]["frame"]])
        self.assertEqual(run.events("flyBy", action="end")[0]["frame"], skipped[0]["frame"])


def read_png(path):
    """Width, height and rows of RGB(A) pixels of a PNG the game wrote (8-bit, no interlace)."""
    with open(path, "rb") as picture:
        data = picture.read()
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    assert depth == 8 and colour in (2, 6), "unexpected PNG format"
    channels = 3 if colour == 2 else 4
    chunks, at = [], 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            chunks.append(data[at + 8:at + 8 + length])
        at += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xff
            elif kind == 2:
                line[i] = (line[i] + up) & 0xff
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xff
            elif kind == 4:
                guess = left + up - corner
                best = min((abs(guess - left), 0), (abs(guess - up), 1), (abs(guess - corner), 2))[1]
                line[i] = (line[i] + (left, up, corner)[best]) & 0xff
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


def share(rows, box, test):
    """The share of the pixels in box (left, top, right, bottom as fractions) that pass test."""
    height, width = len(rows), len(rows[0])
    left, top, right, bottom = box
    picked = [rows[y][x] for y in range(int(top * height), int(bottom * height))
              for x in range(int(left * width), int(right * width))]
    return sum(1 for pixel in picked if test(pixel)) / float(len(picked))


def green(pixel):
    red, green_, blue = pixel
    return green_ > 120 and green_ > red + 40 and green_ > blue + 20


def red_hot(pixel):
    red, green_, blue = pixel
    return red > 180 and red > green_ + 60 and red > blue + 60


class FlightPicturesTest(harness.GameTestCase):
    """What a player sees: the cut-scene camera on the ship before the wave, then the HUD, the
    enemy and the bolts. Pictures are taken at many frames; the trace says which show a salvo."""

    def test_the_cut_scene_shows_the_ship_and_combat_shows_the_hud_and_bolts_in_flight(self):
        shots = ["200 shot flyby.png"] + ["%d shot combat%d.png" % (f, f) for f in range(700, 1400, 10)]
        run = self.play("\n".join(shots + ["1400 do quit", ""]), fixed_dt=FIXED_DT, timeout=PICTURES_TIMEOUT,
                        extra_env={"THOLM_MISSION": "1", "THOLM_AUTOPILOT": "1"})
        self.assertExit(run, 0)
        flyby_start = run.events("flyBy", action="start")[0]["frame"]
        wave = run.events("wave")[0]["frame"]
        self.assertLess(flyby_start, 200)
        self.assertGreater(wave, 200)

        width, height, flyby = read_png(self.folder.file("flyby.png"))
        self.assertEqual((width, height), (800, 600))
        # The HUD rests during the cut-scene; the ship is lit in the middle of the sky.
        self.assertLess(share(flyby, (0.0, 0.75, 0.25, 1.0), green), 0.001)

        salvos = [e["frame"] for e in run.events("effect") if e["name"] == "laser1" and e["frame"] > wave]
        self.assertTrue(salvos, "the autopilot fired")
        picked = [f for f in range(700, 1400, 10) if any(0 < f - s <= 20 for s in salvos)]
        self.assertTrue(picked, "a picture was taken while bolts flew")
        _, _, combat = read_png(self.folder.file("combat%d.png" % picked[0]))
        self.assertGreater(share(combat, (0.0, 0.75, 0.25, 1.0), green), 0.01, "the ship's status picture")
        self.assertGreater(share(combat, (0.25, 0.1, 0.75, 0.9), red_hot), 0.0, "red bolts in flight")


def arrow_yellow(pixel):
    red, green_, blue = pixel
    return red > 200 and 140 < green_ < 230 and blue < 120


# The screen's outer band, where the edge arrows sit, without the commander's portrait (top left)
# and the status pictures along the bottom.
EDGE_BANDS = ((0.0, 0.3, 0.08, 0.7), (0.92, 0.0, 1.0, 0.7), (0.16, 0.0, 0.92, 0.08))
# A player who skips the cut-scene and does nothing: the razor stays off screen for these frames.
ARROW_SHOTS = (60, 100)


class EdgeArrowPictureTest(harness.GameTestCase):
    """The arrows are made while the HUD is already up; they must draw their picture, not an
    empty square."""

    def test_an_enemy_off_screen_shows_its_arrow_at_the_edge(self):
        shots = ["%d shot arrow%d.png" % (f, f) for f in ARROW_SHOTS]
        run = self.play("\n".join(["30 key K"] + shots + ["%d do quit" % (ARROW_SHOTS[-1] + 1), ""]),
                        fixed_dt="0.04", timeout=PICTURES_TIMEOUT, extra_env={"THOLM_MISSION": "1"})
        self.assertExit(run, 0)
        self.assertEqual(len(run.events("cutSceneSkipped")), 1)
        for frame in ARROW_SHOTS:
            _, _, rows = read_png(self.folder.file("arrow%d.png" % frame))
            yellow = sum(share(rows, band, arrow_yellow) for band in EDGE_BANDS)
            self.assertGreater(yellow, 0.001, "an arrow on the edge at frame %d" % frame)


if __name__ == "__main__":
    harness.main()
