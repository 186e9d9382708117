"""The story from the menu on: Start, Continue, the language switch, the introduction skipped,
briefings line by line on clicks, the level request at a briefing's end, and the credits."""
import harness
import story

SCRIPT_END = "do quit"


def script(*lines):
    return "\n".join(lines) + "\n"


def clicks(first_frame, count, step=2):
    return ["%d click left" % (first_frame + i * step) for i in range(count)]


class StoryTest(harness.GameTestCase):
    def test_start_skip_and_briefing_zero_request_level_one(self):
        lines = story.briefing(0)
        end = 60 + 2 * len(lines)
        run = self.play(script("5 key RETURN", "20 key K", *clicks(40, len(lines)),
                               "%d %s" % (end + 5, SCRIPT_END)))
        self.assertExit(run, 0)
        music = [e.get("file") for e in run.events("music", action="play")]
        self.assertEqual(music[:2], ["briefing3.mp3", "presentazione1.mp3"])
        shown = run.dialogs("mission")
        self.assertEqual([d["index"] for d in shown], list(range(len(lines))))
        self.assertEqual([d["text"] for d in shown], [story.text(line) for line in lines])
        self.assertEqual(shown[0]["frame"], 20, "K shows the first line at once")
        # The music follows the lines' sound attributes, in order, after the skip stopped the intro.
        wanted = [line.get("sound") for line in lines if line.get("sound") not in (None, "", "none")]
        self.assertEqual(music[2:2 + len(wanted)], wanted)
        level_request = [f for f in run.flags() if f["startLevel"] and not f["dialogMode"]]
        self.assertEqual(len(level_request), 1, run.describe())
        self.assertEqual(level_request[0]["missionNumber"], 1)
        self.assertEqual(level_request[0]["frame"], 40 + 2 * (len(lines) - 1))
        # The same frame's controller step builds the level.
        self.assertEqual(run.events("level")[0]["missionNumber"], 1)
        self.assertEqual(run.events("level")[0]["frame"], level_request[0]["frame"])

    def test_english_chosen_in_the_menu_tells_the_story_in_english_from_the_first_scene(self):
        run = self.play(script("5 key DOWN", "6 key DOWN", "7 key DOWN", "8 key RIGHT",
                               "9 key UP", "10 key UP", "11 key UP", "12 key RETURN",
                               "20 key K", "30 " + SCRIPT_END))
        self.assertExit(run, 0)
        self.assertIs(run.last_flags()["english"], True)
        first_scene = run.dialogs("presentation")[0]
        self.assertEqual(first_scene["text"], story.text(story.scenes(english=True)[0]))
        self.assertEqual(run.dialogs("mission")[0]["text"], story.text(story.briefing(0, english=True)[0]))

    def test_language_switched_twice_is_italian_again(self):
        run = self.play(script("5 key DOWN", "6 key DOWN", "7 key DOWN", "8 key RIGHT", "9 key LEFT",
                               "10 key K", "20 " + SCRIPT_END))
        self.assertExit(run, 0)
        self.assertIs(run.last_flags()["english"], False)
        self.assertEqual(run.dialogs("mission")[0]["text"], story.text(story.briefing(0)[0]))

    def test_clicks_do_nothing_in_the_menu_and_during_the_introduction(self):
        run = self.play(script("5 click left", "6 key RETURN", "10 click left", "11 click right",
                               "40 click left", "60 " + SCRIPT_END))
        self.assertExit(run, 0)
        self.assertEqual(run.dialogs("mission"), [])
        self.assertEqual([d["index"] for d in run.dialogs("presentation")], [0])


class ContinueTest(harness.GameTestCase):
    def continue_game(self, extra=()):
        return self.play(script("5 key DOWN", "6 key RETURN", *extra, "40 " + SCRIPT_END))

    def test_continue_resumes_at_the_saved_briefing_without_the_introduction(self):
        self.folder.write("svgm.tholm", "4\n")
        run = self.continue_game(["20 click left"])
        self.assertExit(run, 0)
        shown = run.dialogs("mission")
        self.assertEqual([(d["missionNumber"], d["index"]) for d in shown], [(4, 0), (4, 1)])
        self.assertEqual(shown[0]["frame"], 6)
        self.assertEqual(shown[0]["text"], story.text(story.briefing(4)[0]))
        self.assertNotIn("presentazione1.mp3", [e.get("file") for e in run.events("music")])
        self.assertEqual(run.dialogs("presentation"), [])
        self.assertEqual(self.folder.read("svgm.tholm"), "4\n", "Continue never writes the save")

    def test_continue_without_a_usable_save_starts_a_new_game(self):
        for content in (None, "abc\n", "12\n", "-3\n", "0\n"):
            with self.subTest(save=content):
                self.tearDown()
                self.setUp()
                if content is not None:
                    self.folder.write("svgm.tholm", content)
                run = self.continue_game()
                self.assertExit(run, 0)
                music = [e.get("file") for e in run.events("music", action="play")]
                self.assertEqual(music, ["briefing3.mp3", "presentazione1.mp3"])
                self.assertEqual([d["index"] for d in run.dialogs("presentation")], [0])
                self.assertEqual(run.last_flags()["missionNumber"], 0)


class CreditsTest(harness.GameTestCase):
    def test_the_click_after_the_last_line_of_briefing_eight_rolls_the_credits(self):
        self.folder.write("svgm.tholm", "8\n")
        lines = story.briefing(8)
        last_click = 20 + 2 * (len(lines) - 1)
        run = self.play(script("5 key DOWN", "6 key RETURN", *clicks(20, len(lines)),
                               "%d shot credits.png" % (last_click + 200),
                               "%d %s" % (last_click + 201, SCRIPT_END)))
        self.assertExit(run, 0)
        self.assertEqual(len(run.dialogs("mission")), len(lines))
        credits = run.events("credits")
        self.assertEqual([(c["frame"], c["missionNumber"]) for c in credits], [(last_click, 9)])
        titles = run.events("music", action="play", file="titoli.mp3")
        self.assertEqual(len(titles), 1)
        self.assertIs(titles[0]["loop"], False)
        self.assertEqual(run.events("level"), [], "no level after the last briefing")
        self.assertIs(run.last_flags()["dialogMode"], True)


class BrokenStoryTest(harness.GameTestCase):
    def test_a_broken_or_missing_story_file_ends_with_the_readers_message_and_255(self):
        cases = [
            ("DialogMission.xml", "<gamedialog>\n<mission>\n<dialog material=\"none\">x</dialog>\n</gamedialog>\n",
             "XML Parsing error inside file 'DialogMission.xml'.\nError: Warning: Unmatched end tag\n"),
            ("end.xml", None, "XML Parsing error inside file 'end.xml'.\nError: Error: File not found\n"
                              "At line 0, column 0.\n"),
            ("Credits.xml", "<?xml version=\"1.0\"?>\n<lavori></lavori>\n",
             "XML Parsing error inside file 'Credits.xml'.\nError: Error: First Tag not found\n"),
        ]
        for name, content, message in cases:
            with self.subTest(file=name):
                self.tearDown()
                self.setUp()
                self.folder.remove(name)
                if content is not None:
                    self.folder.write(name, content)
                run = self.play(script("5 " + SCRIPT_END))
                self.assertExit(run, 255)
                self.assertTrue(run.stdout.startswith(message), run.describe())
                if name == "Credits.xml":
                    self.assertIn("Tag is 'credits'.", run.stdout)

    def test_a_broken_english_file_ends_the_game_at_the_language_switch(self):
        self.folder.remove("EnglishEnd.xml")
        self.folder.write("EnglishEnd.xml", "<gamedialog><dialog material=\"none\">&bogus;</dialog></gamedialog>")
        run = self.play(script("5 key DOWN", "6 key DOWN", "7 key DOWN", "8 key RIGHT", "30 " + SCRIPT_END))
        self.assertExit(run, 255)
        self.assertIn("unknown escape character: '&bogus;'", run.stdout)
        self.assertEqual(run.events("menu")[-1]["frame"], 7, "the game ran until the switch")


if __name__ == "__main__":
    harness.main()
