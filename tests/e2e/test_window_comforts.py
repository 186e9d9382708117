"""What a Linux player expects of the game's window: the pointer captured and hidden while a
mission is flown and free in the menu, the story and the pause; a resized window showing an
undistorted picture of the new size."""
import struct

import harness
import story
from harness import cursor_visible, pointer_position, window_geometry, xdotool

harness.run_under_own_display()

GAME_TITLE = "T.H.O.L.M."
RESIZED = (900, 450)  # another shape than the 4:3 the game opens with


def png_size(path):
    with open(path, "rb") as picture:
        header = picture.read(24)
    return struct.unpack(">II", header[16:24])


def inside(point, geometry):
    x, y, width, height = geometry
    return x <= point[0] < x + width and y <= point[1] < y + height


class WindowComfortsTest(harness.LiveGameTestCase):
    def captures(self):
        return [e["captured"] for e in self.trace() if e["event"] == "mouseCapture"]

    def wait_for_capture(self, captured, count):
        self.wait_for_event(lambda e: len(self.captures()) >= count and self.captures()[-1] is captured,
                            "mouse capture %s" % captured)

    def test_the_pointer_is_captured_and_hidden_in_flight_and_free_in_the_story_and_the_pause(self):
        # K and Start show two lines of briefing 0; the clicks show the rest and request level 1.
        clicks = ["%d click left" % (20 + 2 * i) for i in range(len(story.briefing(0)) - 1)]
        self.start("5 key K\n8 key RETURN\n" + "\n".join(clicks) + "\n")
        window = self.wait_for_game_window(GAME_TITLE)
        xdotool("windowfocus", "--sync", window)
        xdotool("mousemove", "--window", window, "400", "300")
        geometry = window_geometry(window)
        self.wait_for_event(lambda e: e["event"] == "level", "the mission")
        self.wait_for_capture(True, 1)
        capture = [e for e in self.trace() if e["event"] == "mouseCapture"][0]
        self.assertEqual(capture["frame"], self.trace_level_frame(), "captured once the mission runs")
        self.assertIs(capture["relativeMode"], True)
        xdotool("mousemove", "0", "0")
        self.assertTrue(inside(pointer_position(), geometry), "the pointer stays in the window")
        self.assertFalse(cursor_visible(), "the pointer is hidden")

        xdotool("key", "p")
        self.wait_for_capture(False, 2)
        xdotool("mousemove", "0", "0")
        self.assertEqual(pointer_position(), (0, 0), "paused, the pointer goes anywhere")
        xdotool("mousemove", "--window", window, "400", "300")
        self.assertTrue(cursor_visible(), "and shows over the game")

        xdotool("key", "p")
        self.wait_for_capture(True, 3)
        harness.quit_through_pause_menu()
        run = self.finish()
        self.assertExit(run, 0)
        # Never captured before the mission: not in the menu, the briefing or the level request;
        # the pause menu lets the pointer go again.
        self.assertEqual(self.captures(), [True, False, True, False])

    def trace_level_frame(self):
        return [e for e in self.trace() if e["event"] == "level"][0]["frame"]

    def test_a_resized_window_keeps_the_picture_undistorted(self):
        shot_frame = 400
        self.start("%d shot resized.png\n%d key ESCAPE\n" % (shot_frame, shot_frame + 2), fixed_dt=None)
        window = self.wait_for_game_window(GAME_TITLE)
        self.wait_for_event(lambda e: e["event"] == "music", "the menu")
        xdotool("windowsize", window, str(RESIZED[0]), str(RESIZED[1]))
        resized = self.wait_for_event(lambda e: e["event"] == "viewport" and e["width"] == RESIZED[0],
                                      "the viewport at the new size")
        run = self.finish()
        self.assertExit(run, 0)
        self.assertLess(resized["frame"], shot_frame, "resized before the screenshot")
        self.assertEqual((resized["width"], resized["height"]), RESIZED)
        self.assertAlmostEqual(resized["aspectRatio"], RESIZED[0] / RESIZED[1], places=5)
        self.assertAlmostEqual(run.events("viewport")[0]["aspectRatio"], 800 / 600, places=5)
        self.assertEqual(png_size(self.folder.file("resized.png")), RESIZED)


if __name__ == "__main__":
    harness.main()
