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
            "16 key DOWN", "17 key RIGHT", "30 key ESCAPE", ""]))
        self.assertExit(run, 0)
        # Up on Start and Down on Language change nothing and redraw nothing.
        self.assertEqual([e["selectedItem"] for e in run.events("menu")], [1, 2, 3, 4])
        toggles = [(f["frame"], f["autosave"], f["english"]) for f in run.flags()[1:]]
        self.assertEqual(toggles, [(10, False, False), (12, True, False), (14, True, True), (17, True, False)])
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


class BadInputFileTest(harness.GameTestCase):
    def test_a_bad_replay_line_is_named_and_nothing_starts(self):
        run = self.play("5 key NOSUCHKEY\n")
        self.assertExit(run, 1)
        self.assertIn("input.txt:1: unknown key 'NOSUCHKEY'", run.stderr)
        self.assertEqual(run.trace, [])


if __name__ == "__main__":
    harness.main()
