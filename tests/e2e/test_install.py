"""The installed game: `cmake --install` into a temporary prefix, which every run sees read-only
(a read-only bind mount in a mount namespace of the run's own), started from an unrelated folder
with the player's XDG folders pointed at temporary ones. Also the desktop entry, the AppStream
metadata and the icons the install lays out, and the .deb built from the same rules."""
import glob
import os
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import unittest

import harness
from harness import wait_for_window, xdotool

harness.run_under_own_display()

BUILD_DIR = os.path.dirname(os.path.abspath(harness.GAME_DIR))
APP_ID = "io.github.tholm.Zedodovez"
ICON_SIZES = (256, 128, 64, 48, 32)
XDG_VARIABLES = ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME")
# Runs the rest of its arguments with the folder in $1 mounted read-only over itself.
READ_ONLY_THEN_RUN = 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" "$1" && shift && exec "$@"'

prefix = None


def setUpModule():
    global prefix
    prefix = tempfile.mkdtemp(prefix="tholm_prefix_")
    done = subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", prefix], capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError("cmake --install failed\n" + done.stdout + done.stderr)


def tearDownModule():
    shutil.rmtree(prefix, ignore_errors=True)


def listing(folder):
    """Every file and folder under `folder`, as paths relative to it."""
    found = []
    for parent, folders, files in os.walk(folder):
        for name in folders + files:
            found.append(os.path.relpath(os.path.join(parent, name), folder))
    return sorted(found)


def png_size(path):
    with open(path, "rb") as picture:
        header = picture.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError(path + " is not a PNG")
    return struct.unpack(">II", header[16:24])


def start_game(executable, read_only, cwd, env):
    """Starts `executable` on this script's X server with `read_only` mounted read-only, in `cwd`."""
    command = ["unshare", "--mount", "--map-root-user", "sh", "-c", READ_ONLY_THEN_RUN, "sh", read_only, executable]
    return subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            start_new_session=True)


def finish_game(process, trace, timeout=180):
    try:
        out, err = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        out, err = process.communicate()
        run = harness.Run(None, out, err, harness.read_trace(trace))
        raise AssertionError("the game did not end within %s s\n%s" % (timeout, run.describe()))
    return harness.Run(process.returncode, out, err, harness.read_trace(trace))


def wait_until(condition, what, process, trace, timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if condition():
            return
        if process.poll() is not None:
            break
        time.sleep(0.1)
    os.killpg(process.pid, signal.SIGKILL)
    out, err = process.communicate()
    raise AssertionError("no %s\n%s" % (what, harness.Run(process.returncode, out, err,
                                                          harness.read_trace(trace)).describe()))


def child_windows(window):
    """(id, geometry) of every window below `window`, geometry as xwininfo gives it (WxH+X+Y)."""
    tree = subprocess.run(["xwininfo", "-tree", "-id", window], capture_output=True, text=True).stdout
    found = []
    for line in tree.splitlines():
        words = line.split()
        if words and words[0].startswith("0x") and "(has no name)" in line:
            found.append((words[0], words[-2]))
    return found


def names_of_packages_needed(executable):
    """The installed packages that hold the libraries `executable` names, as dpkg knows them."""
    dynamic = subprocess.run(["readelf", "-d", executable], capture_output=True, text=True, check=True).stdout
    needed = {line.split("[", 1)[1].rstrip("]") for line in dynamic.splitlines() if "(NEEDED)" in line}
    resolved = subprocess.run(["ldd", executable], capture_output=True, text=True, check=True).stdout
    packages = set()
    for line in resolved.splitlines():
        words = line.split()
        if len(words) < 3 or words[0] not in needed:
            continue
        path = words[2]
        # With the merged /usr a library is found under one name and may be listed under the other.
        for candidate in (path, path[4:] if path.startswith("/usr/") else "/usr" + path):
            found = subprocess.run(["dpkg", "-S", candidate], capture_output=True, text=True)
            if found.returncode == 0:
                packages.add(found.stdout.split(":")[0])
                needed.discard(words[0])
                break
    if needed:
        raise AssertionError("no installed package holds %s" % sorted(needed))
    return packages


class InstalledGameTestCase(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="tholm_player_")
        self.cwd = self.folder("somewhere", "else")
        self.home = self.folder("home")

    def tearDown(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    def folder(self, *parts):
        path = os.path.join(self.scratch, *parts)
        os.makedirs(path, exist_ok=True)
        return path

    def path(self, *parts):
        return os.path.join(self.scratch, *parts)

    def environment(self, xdg, dialog):
        """The player's environment: HOME in the scratch folder, and the XDG variables as `xdg`
        gives them (a missing one is unset)."""
        env = {name: value for name, value in os.environ.items()
               if name not in XDG_VARIABLES and name != "THOLM_CONFIG_DIALOG"}
        env.update({"HOME": self.home, "THOLM_FIXED_DT": "0.05", "SDL_AUDIODRIVER": "dummy"})
        if not dialog:
            env["THOLM_CONFIG_DIALOG"] = "0"
        env.update(xdg)
        return env

    def start(self, xdg, script=None, executable=None, read_only=None, extra=None, dialog=False):
        """Starts the installed game in the unrelated folder, tracing to a relative trace file and
        replaying `script`, when given, from a relative input file."""
        env = dict(self.environment(xdg, dialog), THOLM_TRACE="trace.jsonl", **(extra or {}))
        if script is not None:
            with open(os.path.join(self.cwd, "input.txt"), "w") as out:
                out.write(script)
            env["THOLM_INPUT"] = "input.txt"
        return start_game(executable or os.path.join(prefix, "bin", "tholm"), read_only or prefix, self.cwd, env)

    def trace_file(self):
        return os.path.join(self.cwd, "trace.jsonl")

    def play(self, xdg, script, **options):
        return finish_game(self.start(xdg, script, **options), self.trace_file())

    def assertReachedTheMenuAndQuit(self, run):
        self.assertEqual(run.returncode, 0, run.describe())
        self.assertEqual(len(run.events("firstFrame")), 1, run.describe())
        self.assertIs(run.last_flags()["presentationMode"], True, "quit from the menu")

    def assertOnlyTheirFilesInTheStartFolder(self, *extra):
        self.assertEqual(listing(self.cwd), sorted(("input.txt", "trace.jsonl") + extra))

    def xdg_folders(self):
        return {"XDG_CONFIG_HOME": self.path("xdg", "config"), "XDG_DATA_HOME": self.path("xdg", "data"),
                "XDG_CACHE_HOME": self.path("xdg", "cache")}


class InstalledGameTest(InstalledGameTestCase):
    def test_runs_from_another_folder_and_writes_only_in_the_xdg_folders(self):
        run = self.play(self.xdg_folders(), "30 shot menu.png\n31 key ESCAPE\n")
        self.assertReachedTheMenuAndQuit(run)
        self.assertOnlyTheirFilesInTheStartFolder("menu.png")
        self.assertEqual(png_size(os.path.join(self.cwd, "menu.png")), (800, 600))
        log = self.path("xdg", "cache", "tholm", "ogre.log")
        with open(log) as source:
            self.assertIn("RenderSystem_GL", source.read())
        for base in ("config", "data"):
            self.assertEqual(listing(self.path("xdg", base)), ["tholm"], "made, and nothing written in it yet")
        self.assertEqual(listing(self.home), [], "the variables were set: nothing under HOME")

    def test_with_the_variables_unset_or_empty_the_files_go_under_home(self):
        run = self.play({"XDG_CONFIG_HOME": "", "XDG_CACHE_HOME": "relative/cache"}, "5 key ESCAPE\n")
        self.assertReachedTheMenuAndQuit(run)
        self.assertOnlyTheirFilesInTheStartFolder()
        for folder in ([".config", "tholm"], [".local", "share", "tholm"], [".cache", "tholm"]):
            self.assertTrue(os.path.isdir(os.path.join(self.home, *folder)), folder)
        self.assertTrue(os.path.isfile(os.path.join(self.home, ".cache", "tholm", "ogre.log")))

    def test_the_players_settings_and_save_are_read_from_their_folders(self):
        xdg = self.xdg_folders()
        config = self.folder("xdg", "config", "tholm")
        data = self.folder("xdg", "data", "tholm")
        with open(os.path.join(config, "ogre.cfg"), "w") as out:
            out.write(harness.SMALL_WINDOW)
        with open(os.path.join(data, "svgm.tholm"), "w") as out:
            out.write("3\n")
        run = self.play(xdg, "5 key DOWN\n6 key RETURN\n20 do quit\n")
        self.assertEqual(run.returncode, 0, run.describe())
        viewport = run.events("viewport")[0]
        self.assertEqual((viewport["width"], viewport["height"]), (320, 240))
        shown = run.dialogs("mission")
        self.assertEqual([(d["missionNumber"], d["index"]) for d in shown][:1], [(3, 0)], run.describe())
        with open(os.path.join(data, "svgm.tholm")) as source:
            self.assertEqual(source.read(), "3\n")
        with open(os.path.join(config, "ogre.cfg")) as source:
            self.assertEqual(source.read(), harness.SMALL_WINDOW)
        self.assertOnlyTheirFilesInTheStartFolder()

    def test_a_data_folder_that_cannot_be_made_is_named_and_the_game_plays_without_saving(self):
        with open(self.path("blocker"), "w") as out:
            out.write("a file where the data folder should be\n")
        xdg = dict(self.xdg_folders(), XDG_DATA_HOME=self.path("blocker", "data"))
        run = self.play(xdg, "5 key ESCAPE\n")
        self.assertReachedTheMenuAndQuit(run)
        self.assertIn("Cannot make the folder '%s' (Not a directory): the game is not saved."
                      % self.path("blocker", "data", "tholm"), run.stderr)
        self.assertEqual(run.stderr.count("Cannot make the folder"), 1, run.stderr)
        self.assertOnlyTheirFilesInTheStartFolder()
        self.assertTrue(os.path.isfile(self.path("xdg", "cache", "tholm", "ogre.log")))


class PlayersFilesWrittenTest(InstalledGameTestCase):
    def test_the_configuration_accepted_in_the_engines_dialog_is_kept_in_the_config_folder(self):
        game = self.start(self.xdg_folders(), "5 key ESCAPE\n", dialog=True)
        dialog = wait_for_window("Rendering Settings")
        # The engine's dialog: a menu button for the render system, and Cancel and Accept at the
        # bottom right; the render system's options appear once it is chosen.
        [render_system] = [w for w, geometry in child_windows(dialog) if geometry.startswith("250x18+230+105")]
        xdotool("mousemove", "--window", str(int(render_system, 16)), "20", "9", "mousedown", "1")
        time.sleep(0.5)
        xdotool("mousemove_relative", "0", "22", "mouseup", "1")
        wait_until(lambda: len(child_windows(dialog)) > 5, "render system options", game, self.trace_file(), 30)
        [accept] = [w for w, geometry in child_windows(dialog) if geometry.startswith("64x17+74+4")]
        xdotool("mousemove", "--window", str(int(accept, 16)), "30", "8", "click", "1")
        run = finish_game(game, self.trace_file())
        self.assertReachedTheMenuAndQuit(run)
        with open(self.path("xdg", "config", "tholm", "ogre.cfg")) as source:
            self.assertIn("Render System=OpenGL Rendering Subsystem", source.read())
        self.assertOnlyTheirFilesInTheStartFolder()

    def test_a_mission_won_is_saved_in_the_data_folder(self):
        config = self.folder("xdg", "config", "tholm")
        with open(os.path.join(config, "ogre.cfg"), "w") as out:
            out.write(harness.SMALL_WINDOW)
        game = self.start(self.xdg_folders(),
                          extra={"THOLM_FIXED_DT": "0.02", "THOLM_MISSION": "1", "THOLM_AUTOPILOT": "1"})
        briefing = lambda: [e for e in harness.read_trace(self.trace_file())
                            if e["event"] == "dialog" and e["missionNumber"] == 1]
        wait_until(briefing, "briefing 1 after the mission", game, self.trace_file(), 400)
        window = wait_for_window("T.H.O.L.M.")
        xdotool("mousemove", "--window", window, "200", "150")
        harness.quit_through_pause_menu()
        run = finish_game(game, self.trace_file(), timeout=60)
        self.assertEqual(run.returncode, 0, run.describe())
        self.assertEqual([e["value"] for e in run.events("save")], [1])
        with open(self.path("xdg", "data", "tholm", "svgm.tholm")) as source:
            self.assertEqual(source.read(), "1\n")
        self.assertEqual(listing(self.cwd), ["trace.jsonl"])
        self.assertEqual(listing(self.home), [])


class BuildFolderTest(InstalledGameTestCase):
    def test_from_the_build_folder_the_files_stay_in_the_working_directory(self):
        game = harness.GameFolder()
        self.addCleanup(game.cleanup)
        game.write("svgm.tholm", "2\n")
        xdg = self.xdg_folders()
        run = harness.play(game, "5 key DOWN\n6 key RETURN\n20 do quit\n", extra_env=dict(xdg, HOME=self.home))
        self.assertEqual(run.returncode, 0, run.describe())
        self.assertEqual(run.dialogs("mission")[0]["missionNumber"], 2, "the save in the game folder was read")
        self.assertTrue(os.path.isfile(game.file("ogre.log")))
        self.assertEqual([base for base in xdg.values() if os.path.exists(os.path.join(base, "tholm"))], [])
        self.assertEqual(listing(self.home), [])


class DesktopFilesTest(unittest.TestCase):
    def test_the_desktop_entry_and_the_metadata_pass_their_validators(self):
        entry = os.path.join(prefix, "share", "applications", APP_ID + ".desktop")
        metadata = os.path.join(prefix, "share", "metainfo", APP_ID + ".metainfo.xml")
        for command in (["desktop-file-validate", entry], ["appstreamcli", "validate", "--no-net", metadata]):
            done = subprocess.run(command, capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        with open(entry) as source:
            keys = dict(line.strip().split("=", 1) for line in source if "=" in line)
        self.assertEqual(keys["Icon"], APP_ID)
        self.assertTrue(os.access(os.path.join(prefix, "bin", keys["Exec"]), os.X_OK))

    def test_the_icon_is_there_at_every_size_of_the_theme(self):
        for size in ICON_SIZES:
            icon = os.path.join(prefix, "share", "icons", "hicolor", "%dx%d" % (size, size), "apps", APP_ID + ".png")
            self.assertEqual(png_size(icon), (size, size))

    def test_the_install_holds_the_data_and_none_of_a_players_files(self):
        data = listing(os.path.join(prefix, "share", "tholm"))
        for needed in ("plugins.cfg", "resources.cfg", "PresentationGame.xml", "media/fonts/DejaVuSans.ttf",
                       "media/scripts/story.overlay", "media/generated/pictures.material", "sounds/briefing3.mp3"):
            self.assertIn(needed, data)
        for unwanted in ("tholm", "ogre.cfg", "ogre.log", "svgm.tholm"):
            self.assertNotIn(unwanted, data)
        self.assertEqual([name for name in data if os.path.basename(name).startswith(".")], [])


class DebianPackageTest(InstalledGameTestCase):
    def test_the_package_names_its_runtime_packages_and_runs_when_only_unpacked(self):
        packages = self.folder("packages")
        done = subprocess.run(["cpack", "-G", "DEB", "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake"),
                               "-B", packages], capture_output=True, text=True, timeout=400)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        [package] = glob.glob(os.path.join(packages, "*.deb"))
        fields = subprocess.run(["dpkg-deb", "-f", package, "Package", "Depends"], capture_output=True,
                                text=True, check=True).stdout
        depends = fields.split("Depends:", 1)[1]
        names = {item.split()[0] for item in depends.replace("|", ",").split(",") if item.strip()}
        for runtime in ("libogre1.12.10", "libsdl2-2.0-0", "libsdl2-mixer-2.0-0"):
            self.assertIn(runtime, names)
        self.assertEqual(names_of_packages_needed(os.path.join(prefix, "bin", "tholm")) - names, set())
        self.assertFalse([name for name in names if name.endswith("-dev")], names)
        contents = subprocess.run(["dpkg-deb", "-c", package], capture_output=True, text=True, check=True).stdout
        for path in ("./usr/bin/tholm", "./usr/share/tholm/resources.cfg",
                     "./usr/share/applications/%s.desktop" % APP_ID, "./usr/share/metainfo/%s.metainfo.xml" % APP_ID,
                     "./usr/share/icons/hicolor/256x256/apps/%s.png" % APP_ID):
            self.assertIn(path, contents)
        unpacked = self.folder("unpacked")
        subprocess.run(["dpkg-deb", "-x", package, unpacked], check=True)
        xdg = {"XDG_CONFIG_HOME": self.path("c"), "XDG_DATA_HOME": self.path("d"), "XDG_CACHE_HOME": self.path("k")}
        run = self.play(xdg, "5 key ESCAPE\n", executable=os.path.join(unpacked, "usr", "bin", "tholm"),
                        read_only=unpacked)
        self.assertReachedTheMenuAndQuit(run)
        self.assertOnlyTheirFilesInTheStartFolder()
        self.assertTrue(os.path.isfile(self.path("k", "tholm", "ogre.log")))


if __name__ == "__main__":
    harness.main()
