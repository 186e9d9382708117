"""Start-up loads only what the menu shows: the particle scripts and the mission HUD's pictures
wait until the first level is built, and the menu looks the same for it."""
import harness
import story
from test_mission import read_png


def script(*lines):
    return "\n".join(lines) + "\n"


class StartupTest(harness.GameTestCase):
    def test_what_only_a_mission_uses_is_loaded_when_the_first_level_is_built(self):
        clicks = ["%d click left" % (20 + 2 * i) for i in range(len(story.briefing(0)) - 1)]
        level_frame = 20 + 2 * (len(clicks) - 1)
        run = self.play(script("5 key K", "8 key RETURN", *clicks, "%d do quit" % (level_frame + 5)))
        self.assertExit(run, 0)
        self.assertEqual(run.events("level")[0]["frame"], level_frame)
        released = run.events("startupHoldReleased")
        self.assertEqual(len(released), 1, run.describe())
        self.assertEqual(released[0]["frame"], level_frame)
        self.assertGreaterEqual(released[0]["particleScripts"], 1)
        self.assertGreaterEqual(released[0]["pictures"], 1, "the HUD's pictures were held")

    def test_the_first_briefing_shows_its_commander(self):
        # Syria's picture is also the mission HUD's portrait, which start-up keeps back.
        speaker = [i for i, line in enumerate(story.briefing(0)) if line.get("actor") == "Syria"][0]
        clicks = ["%d click left" % (20 + 2 * i) for i in range(speaker)]
        shot_frame = 20 + 2 * speaker + 2
        run = self.play(script("5 key K", "8 key RETURN", *clicks, "%d shot syria.png" % shot_frame,
                               "%d do quit" % (shot_frame + 1)))
        self.assertExit(run, 0)
        self.assertEqual(run.dialogs("mission")[-1]["material"], "Tholm/Syria", run.describe())
        width, height, rows = read_png(self.folder.file("syria.png"))
        picture = [rows[y][x] for y in range(int(height * 0.1), int(height * 0.55), 4)
                   for x in range(int(width * 0.32), int(width * 0.68), 4)]
        self.assertGreater(len(set(picture)), 50, "the picture area is nearly one colour")

    def test_the_menu_alone_never_needs_them(self):
        run = self.play(script("20 key DOWN", "30 key LEFT", "40 key ESCAPE"))
        self.assertExit(run, 0)
        self.assertEqual(run.events("startupHoldReleased"), [])

    def test_the_menu_looks_the_same_on_its_first_frame_and_later(self):
        # The sky box, the fonts and the backdrop are all there on the first frame: it differs
        # from a later one only by the camera's turn, which a pause holds still.
        run = self.play(script("1 key P", "1 shot first.png", "30 shot later.png", "31 key P", "33 key ESCAPE"))
        self.assertExit(run, 0)
        with open(self.folder.file("first.png"), "rb") as first, open(self.folder.file("later.png"), "rb") as later:
            self.assertEqual(first.read(), later.read())


class BrokenFontTest(harness.GameTestCase):
    copy = ("media/fonts",)

    def test_a_font_that_cannot_be_read_ends_the_start_up_cleanly_while_the_sky_decodes(self):
        # The fonts are built while the menu's sky box decodes beside them: the failure must not
        # tear the engine down under the decoder.
        self.folder.remove("media", "fonts", "DejaVuSans.ttf")
        run = self.play("5 key ESCAPE\n")
        self.assertExit(run, 1)
        self.assertIn("DejaVuSans.ttf", run.stderr)


if __name__ == "__main__":
    harness.main()
