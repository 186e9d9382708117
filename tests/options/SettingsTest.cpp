// The settings file: what good, bad and junk files give the game, what a save writes back, and that
// nothing the player wrote is lost on the way.
#include "options/Settings.h"
#include "base/SettingsFile.h"
#include "base/Trace.h"
#include "base/UserFolders.h"
#include "input/Bindings.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/tholm_settings_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        path = folder + "/settings.cfg";
        userFiles.settingsFile = path;
    }
    void TearDown() override {
        userFiles.settingsFile = "";
        loadSettings(); // no file: the defaults, keys included, for the tests after
        userFiles = UserFiles();
        fs::remove_all(folder);
    }

    void write(const std::string& content) const { std::ofstream(path, std::ios::binary) << content; }
    std::string read() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    // What loading said on standard error.
    static std::string load() {
        testing::internal::CaptureStderr();
        loadSettings();
        return testing::internal::GetCapturedStderr();
    }
    static std::string save() {
        testing::internal::CaptureStderr();
        saveSettings();
        return testing::internal::GetCapturedStderr();
    }
    static int lines(const std::string& text) {
        int count = 0;
        for (char c : text)
            count += c == '\n';
        return count;
    }

    std::string folder;
    std::string path;
};

struct Expected {
    int musicVolume;
    int effectsVolume;
    double mouseSensitivity;
    bool invertY;
    int padDeadZonePercent;
};

const Expected kDefaults = {10, 10, 1, false, 20};

struct FileCase {
    const char* name;
    const char* content;
    Expected settings;
    int thrustKey;
    int lasersKey;
    int missilesKey;
    bool said; // one line on standard error
};

// clang-format off
const FileCase kFiles[] = {
    {"empty", "", kDefaults, KC_W, KC_SPACE, KC_M, false},
    {"every setting", "musicVolume = 7\neffectsVolume=3\nmouseSensitivity = 1.4\ninvertY = yes\n"
                      "padDeadZone = 35\nkey.thrust = E\nkey.lasers = LCONTROL\n",
     {7, 3, 1.4, true, 35}, KC_E, KC_LCONTROL, KC_M, false},
    {"blanks, comments, case and the screen's way of writing",
     "\n# mine\n   musicVolume   =   0   \r\ninvertY = ON\nmouseSensitivity = 2x\nkey.thrust = e\n",
     {0, 10, 2, true, 20}, KC_E, KC_SPACE, KC_M, false},
    {"an unknown name is ignored", "fieldOfView = 90\nmusicVolume = 4\n", {4, 10, 1, false, 20},
     KC_W, KC_SPACE, KC_M, false},
    {"the last of two lines counts", "musicVolume = 4\nmusicVolume = 6\n", {6, 10, 1, false, 20},
     KC_W, KC_SPACE, KC_M, false},
    {"out of range: the nearest", "musicVolume = 42\neffectsVolume = -3\nmouseSensitivity = 9\n"
                                  "padDeadZone = 80\n",
     {10, 0, 4, false, 50}, KC_W, KC_SPACE, KC_M, true},
    {"too slow a mouse: the slowest", "mouseSensitivity = 0.01\n", {10, 10, 0.25, false, 20},
     KC_W, KC_SPACE, KC_M, true},
    {"values the game does not take", "musicVolume = loud\ninvertY = maybe\nmouseSensitivity = nan\n"
                                      "padDeadZone = 12.5\nkey.thrust = NOSUCHKEY\neffectsVolume = 5\n",
     {10, 5, 1, false, 20}, KC_W, KC_SPACE, KC_M, true},
    {"a key that pauses cannot fly", "key.thrust = P\nkey.lasers = ESCAPE\n", kDefaults,
     KC_W, KC_SPACE, KC_M, true},
    {"junk", "this is not a settings file\n\x01\x02\x7f\xff=\n= 4\nmusic Volume = 3\n", kDefaults,
     KC_W, KC_SPACE, KC_M, true},
    {"keys that change places", "key.thrust = SPACE\nkey.lasers = W\n", kDefaults,
     KC_SPACE, KC_W, KC_M, false},
    {"a key bound twice: both actions take their defaults", "key.thrust = X\nkey.lasers = X\n", kDefaults,
     KC_W, KC_SPACE, KC_M, true},
    {"a key taken from an action the file leaves alone", "key.thrust = SPACE\n", kDefaults,
     KC_W, KC_SPACE, KC_M, true},
    {"a default given back that clashes again", "key.thrust = SPACE\nkey.missiles = W\n", kDefaults,
     KC_W, KC_SPACE, KC_M, true},
};
// clang-format on

TEST_F(SettingsTest, EachFileGivesItsSettingsAndKeysAndAtMostOneLineOnStandardError) {
    for (const FileCase& c : kFiles) {
        SCOPED_TRACE(c.name);
        write(c.content);
        const std::string said = load();
        EXPECT_EQ(settings.musicVolume, c.settings.musicVolume);
        EXPECT_EQ(settings.effectsVolume, c.settings.effectsVolume);
        EXPECT_DOUBLE_EQ(settings.mouseSensitivity, c.settings.mouseSensitivity);
        EXPECT_EQ(settings.invertY, c.settings.invertY);
        EXPECT_EQ(settings.padDeadZonePercent, c.settings.padDeadZonePercent);
        EXPECT_EQ(keyForAction(ACTION_THRUST), c.thrustKey);
        EXPECT_EQ(keyForAction(ACTION_LASERS), c.lasersKey);
        EXPECT_EQ(keyForAction(ACTION_MISSILES), c.missilesKey);
        EXPECT_EQ(lines(said), c.said ? 1 : 0) << said;
        if (c.said) {
            EXPECT_NE(said.find(path), std::string::npos) << said;
        }
    }
}

// The one line says where to look.
TEST_F(SettingsTest, TheLineOnStandardErrorCountsTheLinesNotTakenAndNamesTheFirst) {
    write("musicVolume = 5\n# fine\nmusicVolume = loud\nkey.thrust = X\nkey.lasers = X\ngarbage\n");
    EXPECT_EQ(load(),
              "The settings file '" + path +
                  "': 4 lines not taken as written, the first at line 3; the defaults, or the nearest "
                  "values allowed, stand in for them.\n");
}

TEST_F(SettingsTest, NoFileGivesTheDefaultsSilentlyAndAnEarlierLoadLeavesNothingBehind) {
    write("musicVolume = 2\nkey.thrust = E\n");
    load();
    ASSERT_EQ(settings.musicVolume, 2);
    fs::remove(path);
    EXPECT_EQ(load(), "");
    EXPECT_EQ(settings.musicVolume, 10);
    EXPECT_EQ(keyForAction(ACTION_THRUST), KC_W);
}

TEST_F(SettingsTest, ASaveReadsBackAsItWasAndKeepsTheLinesTheGameDidNotTake) {
    write("# my own note\nfieldOfView = 90\nmusicVolume = 3\nnonsense here\nkey.missiles = N\n");
    load();
    settings.effectsVolume = 6;
    settings.mouseSensitivity = 0.35;
    settings.invertY = true;
    settings.padDeadZonePercent = 5;
    ASSERT_TRUE(bindKey(ACTION_THRUST, KC_E));
    EXPECT_EQ(save(), "");
    EXPECT_EQ(read(), "# T.H.O.L.M. Zedodovez: the player's settings, one `name = value` a line.\n"
                      "musicVolume = 3\n"
                      "effectsVolume = 6\n"
                      "mouseSensitivity = 0.35\n"
                      "invertY = yes\n"
                      "padDeadZone = 5\n"
                      "key.thrust = E\n"
                      "key.rollLeft = A\n"
                      "key.rollRight = D\n"
                      "key.lasers = SPACE\n"
                      "key.missiles = N\n"
                      "key.turnLeft = LEFT\n"
                      "key.turnRight = RIGHT\n"
                      "key.noseDown = UP\n"
                      "key.noseUp = DOWN\n"
                      "difficulty = veteran\n"
                      "hints = yes\n"
                      "showFrameRate = no\n"
                      "# my own note\n"
                      "fieldOfView = 90\n"
                      "nonsense here\n");
    EXPECT_FALSE(fs::exists(path + ".new"));

    const Settings saved = settings;
    restoreDefaultKeys();
    settings = Settings();
    load();
    EXPECT_EQ(settings.effectsVolume, saved.effectsVolume);
    EXPECT_DOUBLE_EQ(settings.mouseSensitivity, saved.mouseSensitivity);
    EXPECT_EQ(settings.invertY, saved.invertY);
    EXPECT_EQ(settings.padDeadZonePercent, saved.padDeadZonePercent);
    EXPECT_EQ(keyForAction(ACTION_THRUST), KC_E);
    EXPECT_EQ(keyForAction(ACTION_MISSILES), KC_N);
    // Saved again, the file stays as it is: the kept lines are not doubled.
    const std::string once = read();
    save();
    EXPECT_EQ(read(), once);
}

// One line of each kind of row, read, written back and traced through the one table: what the
// settings hold after it, the row's line in the next save, its field in the `settings` trace line.
struct RowCase {
    const char* line;
    bool (*holds)();
    const char* written;
    const char* traced;
    bool said; // not taken as written
};

// clang-format off
const RowCase kRows[] = {
    {"musicVolume = 7", [] { return settings.musicVolume == 7; }, "musicVolume = 7", "\"musicVolume\":7", false},
    {"effectsVolume = 11", [] { return settings.effectsVolume == 10; }, "effectsVolume = 10", "\"effectsVolume\":10", true},
    {"padDeadZone = -5", [] { return settings.padDeadZonePercent == 0; }, "padDeadZone = 0", "\"padDeadZone\":0", true},
    {"padDeadZone = 12.5", [] { return settings.padDeadZonePercent == 20; }, "padDeadZone = 20", "\"padDeadZone\":20", true},
    {"mouseSensitivity = 2.8x", [] { return settings.mouseSensitivity == 2.8; }, "mouseSensitivity = 2.8",
     "\"mouseSensitivity\":2.8", false},
    {"mouseSensitivity = 0.01", [] { return settings.mouseSensitivity == 0.25; }, "mouseSensitivity = 0.25",
     "\"mouseSensitivity\":0.25", true},
    {"invertY = TRUE", [] { return settings.invertY; }, "invertY = yes", "\"invertY\":true", false},
    {"invertY = sometimes", [] { return !settings.invertY; }, "invertY = no", "\"invertY\":false", true},
    {"key.missiles = n", [] { return keyForAction(ACTION_MISSILES) == KC_N; }, "key.missiles = N",
     "\"key.missiles\":\"N\"", false},
    {"key.missiles = K", [] { return keyForAction(ACTION_MISSILES) == KC_M; }, "key.missiles = M",
     "\"key.missiles\":\"M\"", true},
    {"difficulty = recruit", [] { return settings.difficulty == DIFFICULTY_RECRUIT; }, "difficulty = recruit",
     "\"difficulty\":\"recruit\"", false},
    {"difficulty = Ace", [] { return settings.difficulty == DIFFICULTY_ACE; }, "difficulty = ace",
     "\"difficulty\":\"ace\"", false},
    {"difficulty = hard", [] { return settings.difficulty == DIFFICULTY_VETERAN; }, "difficulty = veteran",
     "\"difficulty\":\"veteran\"", true},
    {"difficulty = 0", [] { return settings.difficulty == DIFFICULTY_VETERAN; }, "difficulty = veteran",
     "\"difficulty\":\"veteran\"", true},
    {"hints = no", [] { return !settings.hints; }, "hints = no", "\"hints\":false", false},
    {"hints = maybe", [] { return settings.hints; }, "hints = yes", "\"hints\":true", true},
    {"showFrameRate = on", [] { return settings.showFrameRate; }, "showFrameRate = yes", "\"showFrameRate\":true", false},
    {"showFrameRate = 2", [] { return !settings.showFrameRate; }, "showFrameRate = no", "\"showFrameRate\":false", true},
};
// clang-format on

// `"name":value` as a whole field of a JSON line.
bool hasField(const std::string& line, const std::string& field) {
    for (const char* end : {",", "}"}) {
        if (line.find("," + field + end) != std::string::npos)
            return true;
    }
    return false;
}

TEST_F(SettingsTest, EveryKindOfRowIsReadWrittenAndTracedThroughTheTable) {
    const std::string trace = folder + "/trace.jsonl";
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.line);
        write(std::string(c.line) + "\n");
        EXPECT_EQ(lines(load()), c.said ? 1 : 0);
        EXPECT_TRUE(c.holds());
        EXPECT_EQ(save(), "");
        const std::string written = read();
        EXPECT_NE(written.find(std::string("\n") + c.written + "\n"), std::string::npos) << written;
        ASSERT_TRUE(openTrace(trace));
        traceSettings();
        closeTrace();
        std::ifstream in(trace);
        std::string line;
        std::getline(in, line);
        EXPECT_TRUE(hasField(line, c.traced)) << line;
    }
}

// The trace's `settings` line keeps its fields in the order they always had, the new ones after.
TEST_F(SettingsTest, TheSettingsTraceLineNamesEveryRowWithAValueInTheTablesOrder) {
    const std::string trace = folder + "/trace.jsonl";
    ASSERT_TRUE(openTrace(trace));
    traceSettings();
    closeTrace();
    std::ifstream in(trace);
    std::string line;
    std::getline(in, line);
    const char* const names[] = {"musicVolume",  "effectsVolume", "mouseSensitivity", "invertY",
                                 "padDeadZone",  "fullScreen",    "windowSize",       "key.thrust",
                                 "key.rollLeft", "key.rollRight", "key.lasers",       "key.missiles",
                                 "key.turnLeft", "key.turnRight", "key.noseDown",     "key.noseUp",
                                 "difficulty",   "hints",         "showFrameRate"};
    size_t at = 0;
    for (const char* name : names) {
        const size_t found = line.find(",\"" + std::string(name) + "\":", at);
        EXPECT_NE(found, std::string::npos) << name << " after position " << at << " in " << line;
        at = found == std::string::npos ? at : found;
    }
}

struct UnreadableCase {
    const char* name;
    void (*make)(const std::string& path);
    bool byAnotherUser; // read as a player who does not own the file
};

const UnreadableCase kUnreadable[] = {
    {"a folder", [](const std::string& path) { fs::create_directory(path); }, false},
    {"longer than a settings file",
     [](const std::string& path) { std::ofstream(path) << std::string(MAX_SETTINGS_FILE_BYTES + 1, '#'); },
     false},
    {"not readable",
     [](const std::string& path) {
         std::ofstream(path) << "musicVolume = 3\n";
         fs::permissions(path, fs::perms::none);
     },
     true},
};

// The superuser reads any file, and the tests run as root: there the game reads as nobody, the
// user whose files are no one's, for as long as this lives. Any other user already meets the
// permissions as a player does.
class AsAnotherUser {
public:
    explicit AsAnotherUser(bool wanted) : switched(wanted && geteuid() == 0) {
        if (switched) {
            EXPECT_EQ(seteuid(NOBODY), 0) << std::strerror(errno);
        }
    }
    ~AsAnotherUser() {
        if (switched) {
            EXPECT_EQ(seteuid(0), 0) << std::strerror(errno);
        }
    }

private:
    static const uid_t NOBODY = 65534;
    bool switched;
};

TEST_F(SettingsTest, AFileThatCannotBeReadGivesTheDefaultsOneLineAndIsNeverWrittenOver) {
    // Another user must reach the file to be refused by its permissions, not by the folder's.
    fs::permissions(folder, fs::perms::others_exec, fs::perm_options::add);
    for (const UnreadableCase& c : kUnreadable) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path);
        c.make(path);
        const auto before = fs::last_write_time(path);
        std::string said;
        {
            AsAnotherUser reader(c.byAnotherUser);
            said = load();
        }
        EXPECT_EQ(lines(said), 1) << said;
        EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
        EXPECT_EQ(settings.musicVolume, 10);
        settings.musicVolume = 4;
        EXPECT_EQ(save(), "");
        EXPECT_EQ(fs::last_write_time(path), before);
        EXPECT_FALSE(fs::exists(path + ".new"));
    }
}

TEST_F(SettingsTest, AFileThatCannotBeWrittenIsSaidOnceAndThePlayGoesOn) {
    load();
    path = folder + "/gone/settings.cfg";
    userFiles.settingsFile = path;
    const std::string first = save();
    EXPECT_EQ(lines(first), 1) << first;
    EXPECT_NE(first.find("Cannot write the settings file '" + path + "'"), std::string::npos) << first;
    EXPECT_EQ(save(), "") << "said once";
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(SettingsTest, WithoutASettingsFileNothingIsReadOrWritten) {
    userFiles.settingsFile = "";
    EXPECT_EQ(load(), "");
    EXPECT_EQ(save(), "");
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(SettingsLines, AreReadAsNameAndValueOrElseCommentOrJunk) {
    struct Case {
        const char* text;
        bool setting;
        bool junk;
        const char* name;
        const char* value;
    } cases[] = {
        {"musicVolume = 7", true, false, "musicVolume", "7"},
        {"  windowSize=800 x 600  ", true, false, "windowSize", "800 x 600"},
        {"name =", true, false, "name", ""},
        {"a = b = c", true, false, "a", "b = c"},
        {"", false, false, "", ""},
        {"   \t", false, false, "", ""},
        {"# musicVolume = 7", false, false, "", ""},
        {"musicVolume 7", false, true, "", ""},
        {"= 7", false, true, "", ""},
        {"music volume = 7", false, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SettingsLine line = parseSettingsLine(c.text, 3);
        EXPECT_EQ(line.setting, c.setting);
        EXPECT_EQ(line.junk, c.junk);
        EXPECT_EQ(line.name, c.name);
        EXPECT_EQ(line.value, c.value);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.number, 3);
    }
}

TEST(MouseSensitivitySteps, GoHalfAnOctaveAtATimeAndStopAtBothEnds) {
    EXPECT_DOUBLE_EQ(nextSensitivity(1, 1), 1.4);
    EXPECT_DOUBLE_EQ(nextSensitivity(1, -1), 0.7);
    EXPECT_DOUBLE_EQ(nextSensitivity(4, 1), 4);
    EXPECT_DOUBLE_EQ(nextSensitivity(0.25, -1), 0.25);
    // A hand-written value between two steps goes to the neighbouring step.
    EXPECT_DOUBLE_EQ(nextSensitivity(1.2, 1), 1.4);
    EXPECT_DOUBLE_EQ(nextSensitivity(1.2, -1), 1);
    EXPECT_EQ(sensitivityText(0.35), "0.35");
    EXPECT_EQ(sensitivityText(1), "1");
}

} // namespace
