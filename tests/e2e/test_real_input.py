"""Real X input, not the replay: keys and clicks from xdotool, the window manager's close
request, and the sound-error box closed with Return."""
import os
import subprocess

import time

import harness
from harness import wait_for_window, xdotool

harness.run_under_own_display()

GAME_TITLE = "T.H.O.L.M."
SEND_WINDOW_CLOSE = os.environ.get("THOLM_SEND_WINDOW_CLOSE", "send_window_close")


def wait_for(condition, timeout=60, what="condition"):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if condition():
            return
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


class XInputTestCase(harness.LiveGameTestCase):
    def start(self, **options):
        super().start(fixed_dt=None, **options)


class RealInputTest(XInputTestCase):
    copy = ("sounds/alarm.mp3",)

    def test_keys_and_clicks_reach_the_game_and_the_close_button_quits(self):
        self.start()
        window = self.wait_for_game_window(GAME_TITLE)
        xdotool("mousemove", "--window", window, "400", "300")
        wait_for(lambda: any(e["event"] == "music" for e in self.trace()), what="the menu music")
        # K prepares the first briefing line behind the menu, Start continues the briefing with
        # its second line, and a click shows the third.
        for key in ("Down", "Down", "Right", "Up", "Up", "k", "Return"):
            xdotool("key", "--delay", "100", key)
        wait_for(lambda: len([e for e in self.trace() if e["event"] == "dialog"]) >= 2,
                 what="the second briefing line")
        xdotool("click", "1")
        wait_for(lambda: len([e for e in self.trace() if e["event"] == "dialog"]) >= 3,
                 what="the third briefing line")
        subprocess.run([SEND_WINDOW_CLOSE, window], check=True, timeout=30)
        run = self.finish()
        self.assertExit(run, 0)
        self.assertIs(run.last_flags()["autosave"], False)
        self.assertEqual([e["selectedItem"] for e in run.events("menu")], [1, 2, 3, 2, 1])
        self.assertEqual([(d["document"], d["index"]) for d in run.dialogs()],
                         [("mission", 0), ("mission", 1), ("mission", 2)])
        self.assertEqual(run.events("music")[-1]["action"], "stop")

    def test_the_sound_error_box_waits_for_return_and_the_game_goes_on(self):
        self.folder.remove("sounds", "alarm.mp3")
        self.start()
        box = self.wait_for_game_window("FMOD errors:")
        time.sleep(0.5)
        self.assertIsNone(self.game.poll(), "the box must hold the game until it is closed")
        self.assertEqual(self.trace(), [])
        xdotool("key", "--window", box, "Return")
        window = self.wait_for_game_window(GAME_TITLE)
        xdotool("mousemove", "--window", window, "400", "300")
        wait_for(lambda: any(e["event"] == "music" for e in self.trace()), what="the menu music")
        xdotool("key", "Escape")
        run = self.finish()
        self.assertExit(run, 0)
        self.assertIn("FMOD errors:", run.stderr)
        self.assertIn("alarm.mp3", run.stderr)


def window_tree(window):
    """The windows below `window` as (depth, id, width, height, x, y), x and y on the screen, in the
    order xwininfo lists them; the depth counts from 1 for direct children."""
    tree = subprocess.run(["xwininfo", "-tree", "-id", window], capture_output=True, text=True).stdout
    windows = []
    for line in tree.splitlines():
        words = line.split()
        if not words or not words[0].startswith("0x") or "x" not in words[-2]:
            continue
        indent = len(line) - len(line.lstrip())
        size = words[-2].split("+")[0]
        width, height = [int(v) for v in size.split("x")]
        x, y = [int(v) for v in words[-1].lstrip("+").split("+")]
        windows.append((indent, words[0], width, height, x, y))
    if not windows:
        return []
    top = min(w[0] for w in windows)
    step = min((w[0] - top for w in windows if w[0] > top), default=1)
    return [((indent - top) // step + 1, wid, width, height, x, y) for indent, wid, width, height, x, y in windows]


def window_viewable(window):
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
    return "IsViewable" in info


def dialog_buttons(window):
    """The push buttons of the engine's configuration dialog: the children of the only window in
    its tree that holds nothing but buttons, left to right."""
    tree = window_tree(window)
    for at, (depth, _, _, _, _, _) in enumerate(tree):
        children = []
        for below in tree[at + 1:]:
            if below[0] <= depth:
                break
            if below[0] == depth + 1:
                children.append(below)
        leaves = all(tree.index(c) + 1 == len(tree) or tree[tree.index(c) + 1][0] <= c[0] for c in children)
        if len(children) == 2 and leaves:
            return sorted(children, key=lambda c: c[4])
    return []


class ConfigDialogTest(XInputTestCase):
    def test_leaving_the_configuration_dialog_without_a_render_system_ends_with_the_error_box(self):
        self.start(extra={"THOLM_CONFIG_DIALOG": "1"})
        dialog = wait_for_window("Rendering Settings")
        wait_for(lambda: dialog_buttons(dialog), what="the dialog's buttons")
        # The dialog's first button (Accept), with no render system picked: set-up goes on
        # regardless, and initialising the engine without a render system fails.
        _, _, width, height, x, y = dialog_buttons(dialog)[0]
        xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2))
        xdotool("mousedown", "1")
        xdotool("mouseup", "1")
        box = wait_for_window("engine error")
        wait_for(lambda: window_viewable(box), what="the error box on screen")
        self.assertIsNone(self.game.poll(), "the error box holds the game until it is closed")
        xdotool("key", "--window", box, "Return")
        run = self.finish()
        self.assertExit(run, 1)
        self.assertIn("no render system has been selected", run.stderr)


if __name__ == "__main__":
    harness.main()
