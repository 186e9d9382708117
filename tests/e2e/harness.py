"""Runs the real game under Xvfb in a private copy of the game folder.

Every run gets its own folder, so no test ever touches a player's save file. The big media and
sound folders are linked, not copied, unless a test asks for its own copy to break something in.
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

GAME_DIR = os.environ.get("THOLM_GAME_DIR") or os.path.join(
    os.path.dirname(__file__), "..", "..", "build", "game")
LINKED = ["media", "sounds"]
# -noreset: an X server resets when its last client leaves, and a game connecting in that moment
# (right after the engine's dialog closed, or after the test before it ended) finds no display.
XVFB_SCREEN = "-screen 0 1024x768x24 -noreset"
# The game's own tables, as the build writes them from its headers (tests/e2e/game_tables.cpp).
GAME_TABLES = os.environ.get("THOLM_GAME_TABLES") or os.path.join(GAME_DIR, "..", "tests", "e2e",
                                                                   "game_tables.json")


def game_tables():
    with open(GAME_TABLES) as source:
        return json.load(source)


class GameFolder:
    """A private game folder. `copy` names entries of the linked folders ("media/scripts",
    "sounds/alarm.mp3") that the test gets as real copies, to change or delete."""

    def __init__(self, copy=()):
        self.path = tempfile.mkdtemp(prefix="tholm_e2e_")
        for name in os.listdir(GAME_DIR):
            source = os.path.join(GAME_DIR, name)
            target = os.path.join(self.path, name)
            if name in LINKED:
                os.mkdir(target)
                for child in os.listdir(source):
                    self._place(os.path.join(source, child), os.path.join(target, child),
                                name + "/" + child in copy)
            else:
                self._place(source, target, True)

    @staticmethod
    def _place(source, target, copy):
        if not copy:
            os.symlink(os.path.abspath(source), target)
        elif os.path.isdir(source):
            shutil.copytree(source, target, symlinks=True)
        else:
            shutil.copy2(source, target)

    def file(self, *parts):
        return os.path.join(self.path, *parts)

    def write(self, name, content):
        with open(self.file(name), "w") as out:
            out.write(content)

    def read(self, name):
        with open(self.file(name)) as source:
            return source.read()

    def remove(self, *parts):
        os.remove(self.file(*parts))

    def cleanup(self):
        shutil.rmtree(self.path, ignore_errors=True)


class Run:
    def __init__(self, returncode, stdout, stderr, trace):
        self.returncode = returncode
        self.stdout = stdout
        self.stderr = stderr
        self.trace = trace

    def events(self, name, **match):
        return [e for e in self.trace if e["event"] == name
                and all(e.get(k) == v for k, v in match.items())]

    def flags(self):
        return self.events("flags")

    def last_flags(self):
        flags = self.flags()
        return flags[-1] if flags else None

    def dialogs(self, document=None):
        lines = self.events("dialog")
        return [d for d in lines if document is None or d["document"] == document]

    def describe(self):
        return "exit %s\nstdout:\n%s\nstderr:\n%s\ntrace tail:\n%s" % (
            self.returncode, self.stdout[-2000:], self.stderr[-3000:],
            "\n".join(json.dumps(e) for e in self.trace[-15:]))


def game_environment(folder, fixed_dt="0.05", audio="dummy", extra=None):
    env = dict(os.environ)
    env.update({
        "THOLM_CONFIG_DIALOG": "0",
        "THOLM_TRACE": folder.file("trace.jsonl"),
        "SDL_AUDIODRIVER": audio,
    })
    if fixed_dt:
        env["THOLM_FIXED_DT"] = fixed_dt
    env.update(extra or {})
    return env


def read_trace(path):
    events = []
    if not os.path.exists(path):
        return events
    with open(path) as source:
        for line in source:
            line = line.strip()
            if line:
                events.append(json.loads(line))
    return events


def read_live_trace(path):
    """The trace's complete lines while the game still writes it: a last line it is halfway
    through is left for the next read."""
    events = []
    if not os.path.exists(path):
        return events
    with open(path) as source:
        for line in source:
            if not line.endswith("\n"):
                break
            events.append(json.loads(line))
    return events


def play(folder, script, fixed_dt="0.05", audio="dummy", extra_env=None, timeout=180):
    """Runs the game with `script` as its replayed input; returns a Run."""
    folder.write("input.txt", script)
    env = game_environment(folder, fixed_dt, audio, extra_env)
    env["THOLM_INPUT"] = folder.file("input.txt")
    command = ["xvfb-run", "-a", "-s", XVFB_SCREEN, "./tholm"]
    # A session of its own, so that a game that hangs goes with its X server when time is up.
    process = subprocess.Popen(command, cwd=folder.path, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True, start_new_session=True)
    try:
        out, err = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        out, err = process.communicate()
        run = Run(None, out, err, read_trace(folder.file("trace.jsonl")))
        raise AssertionError("the game did not end within %s s\n%s" % (timeout, run.describe()))
    return Run(process.returncode, out, err, read_trace(folder.file("trace.jsonl")))


# An ogre.cfg for runs that fly missions: small frames keep the software renderer quick.
SMALL_WINDOW = """Render System=OpenGL Rendering Subsystem

[OpenGL Rendering Subsystem]
Full Screen=No
VSync=No
Video Mode=320 x 240
"""

# Trace fields that measure the machine rather than the game (the wall clock, the memory the
# system gave the process) and so differ between two runs of the same input.
MEASURED_FIELDS = ("wallClockMs", "residentKb")
RECORDING = "recorded_input.txt"


def comparable_trace(trace):
    """The trace without its measured fields: what a replay of the same input must repeat."""
    return [{name: value for name, value in event.items() if name not in MEASURED_FIELDS}
            for event in trace]


def record_environment(folder):
    """The environment entries that make a run record its input into `folder`."""
    return {"THOLM_RECORD": folder.file(RECORDING)}


def replay_recording(recording, fixed_dt="0.05", files=None, env=None, timeout=180):
    """Replays a recorded input file alone, in a fresh game folder holding `files` (name ->
    content: a save file, an ogre.cfg) as the recorded run's folder held them at its start, with
    the same start-up `env` (THOLM_MISSION, for one)."""
    folder = GameFolder()
    try:
        for name, content in (files or {}).items():
            folder.write(name, content)
        return play(folder, recording, fixed_dt, extra_env=env, timeout=timeout)
    finally:
        folder.cleanup()


def record_and_replay(script="", record_env=None, env=None, fixed_dt="0.05", files=None, timeout=180):
    """Plays a run that records its input: `script` replayed and whatever `record_env` adds (the
    autopilot, for one), then replays the recording alone, without `record_env`. Both runs get
    `env` and a fresh folder holding `files`. Returns (recorded run, replayed run, recording)."""
    folder = GameFolder()
    try:
        for name, content in (files or {}).items():
            folder.write(name, content)
        environment = dict(env or {})
        environment.update(record_env or {})
        environment.update(record_environment(folder))
        recorded = play(folder, script, fixed_dt, extra_env=environment, timeout=timeout)
        recording = folder.read(RECORDING)
    finally:
        folder.cleanup()
    replayed = replay_recording(recording, fixed_dt, files, env, timeout)
    return recorded, replayed, recording


class GameTestCase(unittest.TestCase):
    """A test case with a fresh game folder per test."""
    copy = ()

    def setUp(self):
        self.folder = GameFolder(copy=self.copy)

    def tearDown(self):
        if os.environ.get("THOLM_KEEP_E2E"):
            sys.stderr.write("kept %s\n" % self.folder.path)
            return
        self.folder.cleanup()

    def play(self, script, **options):
        return play(self.folder, script, **options)

    def assertExit(self, run, code):
        self.assertEqual(run.returncode, code, run.describe())

    def assertSameTrace(self, recorded, replayed):
        """Line for line, frame numbers included, apart from the measured fields."""
        expected = comparable_trace(recorded.trace)
        actual = comparable_trace(replayed.trace)
        for number, (want, got) in enumerate(zip(expected, actual)):
            self.assertEqual(want, got, "trace line %d differs\n%s" % (number + 1, replayed.describe()))
        self.assertEqual(len(expected), len(actual), replayed.describe())


def main():
    unittest.main(verbosity=2)


def run_under_own_display():
    """Re-runs the calling test script inside one X server of its own, so that xdotool and the game
    share it. Call at import time of scripts that drive the game through X."""
    if not os.environ.get("DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", XVFB_SCREEN, sys.executable] + sys.argv)


def xdotool(*arguments, timeout=30):
    done = subprocess.run(["xdotool"] + list(arguments), capture_output=True, text=True, timeout=timeout)
    return done.stdout.strip()


def quit_through_pause_menu():
    """Ends the game with real keys anywhere but on the main menu: Esc brings the pause menu, and
    its last entry is Quit (Down stops there however many entries it offers)."""
    xdotool("key", "Escape")
    xdotool("key", "--delay", "50", "Down", "Down", "Down", "Down", "Return")


def wait_for_window(name, timeout=60, process=None):
    """The id of the first window whose title contains `name`. xwininfo also sees SDL's message
    boxes, which xdotool's search does not. With `process`, the wait ends when it does."""
    deadline = time.time() + timeout
    while time.time() < deadline and (process is None or process.poll() is None):
        tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
        for line in tree.splitlines():
            words = line.split()
            if words and words[0].startswith("0x") and '"' in line and name in line.split('"')[1]:
                return str(int(words[0], 16))
        time.sleep(0.1)
    raise AssertionError("no window named " + name)


def pointer_position():
    """Where the X pointer is on the screen, as (x, y)."""
    words = dict(item.split("=") for item in xdotool("getmouselocation", "--shell").split())
    return int(words["X"]), int(words["Y"])


def window_geometry(window):
    """(x, y, width, height) of a window on the screen."""
    words = dict(item.split("=") for item in xdotool("getwindowgeometry", "--shell", window).split())
    return int(words["X"]), int(words["Y"]), int(words["WIDTH"]), int(words["HEIGHT"])


def cursor_visible():
    """Whether the cursor the X server shows now has a pixel that is not transparent (XFixes)."""
    import ctypes
    import ctypes.util

    class CursorImage(ctypes.Structure):
        _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                    ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                    ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                    ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]

    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        raise AssertionError("cannot open the display")
    try:
        image = xfixes.XFixesGetCursorImage(display)
        if not image:
            raise AssertionError("the X server gives no cursor image")
        cursor = image.contents
        pixels = [cursor.pixels[i] for i in range(cursor.width * cursor.height)]
        x11.XFree(image)
        return any(pixel >> 24 for pixel in pixels)  # ARGB: the alpha byte
    finally:
        x11.XCloseDisplay(display)


class LiveGameTestCase(GameTestCase):
    """Starts the game as a process of its own and lets the test watch its trace and drive it
    through the X server while it runs."""

    def start(self, script=None, **environment_options):
        env = game_environment(self.folder, **environment_options)
        if script is not None:
            self.folder.write("input.txt", script)
            env["THOLM_INPUT"] = self.folder.file("input.txt")
        self.game = subprocess.Popen(["./tholm"], cwd=self.folder.path, env=env, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True)

    def trace(self):
        return read_trace(self.folder.file("trace.jsonl"))

    def wait_for_game_window(self, name="T.H.O.L.M."):
        """wait_for_window for the game this test started; when none comes, the failure says where
        the game stood: its threads' stacks if it still ran, its exit, output and trace."""
        try:
            return wait_for_window(name, process=self.game)
        except AssertionError:
            stacks = "it had ended"
            if self.game.poll() is None:
                stacks = "it still ran; gdb could not show its threads"
                try:
                    stacks = subprocess.run(["gdb", "-p", str(self.game.pid), "-batch", "-ex", "thread apply all bt 20"],
                                            capture_output=True, text=True, timeout=120).stdout[-6000:]
                except (OSError, subprocess.TimeoutExpired):
                    pass
            self.game.kill()
            out, err = self.game.communicate()
            raise AssertionError("no window named %s\n%s\n%s" % (
                name, stacks, Run(self.game.returncode, out, err, self.trace()).describe()))

    def wait_for_event(self, condition, what, timeout=150):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = [e for e in self.trace() if condition(e)]
            if found:
                return found[0]
            if self.game.poll() is not None:
                break
            time.sleep(0.05)
        self.game.kill()
        out, err = self.game.communicate()
        raise AssertionError("no %s\n%s" % (what, Run(self.game.returncode, out, err, self.trace()).describe()))

    def finish(self, timeout=60):
        out, err = self.game.communicate(timeout=timeout)
        return Run(self.game.returncode, out, err, self.trace())

    def tearDown(self):
        if getattr(self, "game", None) and self.game.poll() is None:
            self.game.kill()
            self.game.communicate()
        super().tearDown()
