"""The application shell: start-up state, the menu music, ESC, pause, and engine failures."""
import os

import harness


class ShellTest(harness.GameTestCase):
    def test_starts_on_the_menu_and_quits_with_escape(self):
        run = self.play("40 shot menu.png\n41 key ESCAPE\n")
        self.assertExit(run, 0)
        first = run.flags()[0]
        self.assertEqual(first["frame"], 0)
        for flag in ("presentationMode", "dialogMode", "dialogPending", "startLevel", "autosave"):
            self.assertIs(first[flag], True, flag)
        self.assertIs(first["english"], False)
        self.assertEqual(first["missionNumber"], 0)
        viewport = run.events("viewport")[0]
        self.assertEqual((viewport["width"], viewport["height"]), (800, 600))
        self.assertAlmostEqual(viewport["aspectRatio"], 800 / 600, places=5)
        self.assertEqual(run.events("music", action="play")[0]["file"], "briefing3.mp3")
        self.assertTrue(run.events("music", action="play")[0]["loop"])
        # ESC stops the music before the loop ends, in the frame it was pressed.
        stop = run.events("music", action="stop")
        self.assertEqual([e["frame"] for e in stop], [41])
        self.assertGreater(os.path.getsize(self.folder.file("menu.png")), 10000)
        self.assertEqual(run.stdout, "")

    def test_menu_selection_stops_at_both_ends_and_only_options_toggle(self):
        run = self.play("\n".join([
            "5 key UP", "6 key LEFT", "7 key DOWN", "8 key RIGHT", "9 key DOWN", "10 key RIGHT",
            "11 key RETURN", "12 key LEFT", "13 key DOWN", "14 key LEFT", "15 key RETURN",
            "16 key DOWN", "17 key DOWN", "18 key RIGHT", "19 key UP", "20 key RIGHT", "30 key ESCAPE", ""]))
        self.assertExit(run, 0)
        # Up on Start and Down on Options change nothing and redraw nothing; Right on Options does
        # nothing either.
        self.assertEqual([e["selectedItem"] for e in run.events("menu")], [1, 2, 3, 4, 5, 4])
        toggles = [(f["frame"], f["autosave"], f["english"]) for f in run.flags()[1:]]
        self.assertEqual(toggles, [(10, False, False), (12, True, False), (14, True, True), (20, True, False)])
        self.assertIs(run.last_flags()["presentationMode"], True, "RETURN on the options starts nothing")
        self.assertEqual(run.dialogs(), [])

    def test_escape_is_ignored_while_paused(self):
        run = self.play("10 key P\n12 key ESCAPE\n30 key P\n32 key ESCAPE\n")
        self.assertExit(run, 0)
        self.assertEqual([e["frame"] for e in run.events("music", action="stop")], [32])

    def test_pause_freezes_the_turning_camera(self):
        run = self.play("\n".join([
            "20 key P", "22 shot paused_a.png", "82 shot paused_b.png", "84 key P",
            "86 shot running_a.png", "146 shot running_b.png", "150 key ESCAPE", ""]))
        self.assertExit(run, 0)
        def read(name):
            with open(self.folder.file(name), "rb") as picture:
                return picture.read()
        self.assertEqual(read("paused_a.png"), read("paused_b.png"))
        self.assertNotEqual(read("running_a.png"), read("running_b.png"))

    def test_escape_on_the_very_first_frame(self):
        run = self.play("1 key ESCAPE\n")
        self.assertExit(run, 0)


class EngineFailureTest(harness.GameTestCase):
    copy = ("media/scripts",)

    def test_a_missing_overlay_script_ends_with_status_1_and_the_engine_message(self):
        self.folder.remove("media", "scripts", "story.overlay")
        run = self.play("5 key ESCAPE\n")
        self.assertExit(run, 1)
        self.assertIn("engine error", run.stderr)
        self.assertIn("Tholm/", run.stderr)
        self.assertIn("Exception", run.stderr)


OGRE_CONFIG = """Render System=OpenGL Rendering Subsystem

[OpenGL Rendering Subsystem]
Full Screen=No
VSync=No
Video Mode=%s
"""


class ConfigurationFilesTest(harness.GameTestCase):
    """A damaged install or a careless edit of the engine's three files: a clear message, never a
    hang or a crash, and the player's ogre.cfg left as it was."""

    def replace_with_folder(self, name):
        os.remove(self.folder.file(name))
        os.mkdir(self.folder.file(name))

    def test_a_saved_configuration_is_used_when_valid(self):
        self.folder.write("ogre.cfg", OGRE_CONFIG % "640 x 480")
        run = self.play("5 key ESCAPE\n", timeout=60)
        self.assertExit(run, 0)
        viewport = run.events("viewport")[0]
        self.assertEqual((viewport["width"], viewport["height"]), (640, 480))

    def test_an_unusable_saved_configuration_falls_back_to_a_window_of_800_by_600(self):
        cases = [
            ("folder", None, "ogre.cfg is not a readable file"),
            ("0 x 0", OGRE_CONFIG % "0 x 0", "video mode '0 x 0' cannot be used"),
            ("too large", OGRE_CONFIG % "99999 x 99999", "video mode '99999 x 99999' cannot be used"),
            ("unknown option", OGRE_CONFIG % "640 x 480" + "Bogus Option=Yes\n", "ogre.cfg is not valid"),
        ]
        for name, content, message in cases:
            with self.subTest(name):
                if content is None:
                    os.mkdir(self.folder.file("ogre.cfg"))
                else:
                    self.folder.write("ogre.cfg", content)
                run = self.play("5 key ESCAPE\n", timeout=60)
                self.assertExit(run, 0)
                self.assertIn(message, run.stderr)
                viewport = run.events("viewport")[0]
                self.assertEqual((viewport["width"], viewport["height"]), (800, 600))
                if content is None:
                    self.assertTrue(os.path.isdir(self.folder.file("ogre.cfg")))
                    os.rmdir(self.folder.file("ogre.cfg"))
                else:
                    self.assertEqual(self.folder.read("ogre.cfg"), content, "the player's file is left alone")

    def test_a_missing_or_unreadable_engine_file_is_named_and_ends_with_status_1(self):
        for name, damage in [("plugins.cfg", "remove"), ("plugins.cfg", "folder"), ("resources.cfg", "folder")]:
            with self.subTest(name=name, damage=damage):
                saved = self.folder.read(name)
                if damage == "remove":
                    os.remove(self.folder.file(name))
                else:
                    self.replace_with_folder(name)
                run = self.play("5 key ESCAPE\n", timeout=60)
                self.assertExit(run, 1)
                self.assertIn(name + " is missing or is not a readable file", run.stderr)
                if damage == "folder":
                    os.rmdir(self.folder.file(name))
                self.folder.write(name, saved)


class BadInputFileTest(harness.GameTestCase):
    def test_a_bad_replay_line_is_named_and_nothing_starts(self):
        run = self.play("5 key NOSUCHKEY\n")
        self.assertExit(run, 1)
        self.assertIn("input.txt:1: unknown key 'NOSUCHKEY'", run.stderr)
        self.assertEqual(run.trace, [])


if __name__ == "__main__":
    harness.main()
