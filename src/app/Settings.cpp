/*
 * Loads, checks, writes, applies and traces the player's settings. `loadSettings` resets
 * everything to defaults, then reads the file line by line: a line whose value is clamped or
 * refused counts as a problem, and a line naming nothing the game knows is kept for the next save.
 * Keys are collected in a `WantedKeys` table and cleared of duplicates before they reach the
 * binding table. `saveSettings` rebuilds the whole file from `settings`, the bindings and the kept
 * lines. `applySettings` pushes the values into the sound manager and the controls, each only if
 * it exists.
 */
#include "app/Settings.h"

#include "app/DisplayMode.h"
#include "audio/SoundManager.h"
#include "base/GameState.h"
#include "base/SettingsFile.h"
#include "base/Trace.h"
#include "base/UserFolders.h"
#include "input/Bindings.h"
#include "input/Controls.h"
#include "platform/KeyCodes.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The one shared instance read by the options and by `applySettings`.
Settings settings;

const char* const MUSIC_VOLUME_SETTING = "musicVolume";
const char* const EFFECTS_VOLUME_SETTING = "effectsVolume";
const char* const MOUSE_SENSITIVITY_SETTING = "mouseSensitivity";
const char* const INVERT_Y_SETTING = "invertY";
const char* const PAD_DEAD_ZONE_SETTING = "padDeadZone";
const char* const FULL_SCREEN_SETTING = "fullScreen";
const char* const WINDOW_SIZE_SETTING = "windowSize";

static const char* const KEY_SETTING_PREFIX = "key.";
static const char* const FILE_HEADER =
    "# T.H.O.L.M. Zedodovez: the player's settings, one `name = value` a line.";
// Divides the dead zone's percent into the 0 to 1 fraction the controls take.
static const double PERCENT = 100;

// Half an octave apart: each step turns about 1.4 times as far for the same travel.
static const double SENSITIVITY_STEPS[] = {0.25, 0.35, 0.5, 0.7, 1, 1.4, 2, 2.8, 4};

// An integer setting found by its file name, with a pointer to the `Settings` member it fills and
// its inclusive bounds.
struct WholeSetting {
    const char* const* name;
    int Settings::*value;
    int lowest;
    int highest;
};

// The table `readLine` searches first; a name matched here is never tried as a sensitivity, switch
// or key.
static const WholeSetting wholeSettings[] = {
    {&MUSIC_VOLUME_SETTING, &Settings::musicVolume, 0, MAX_VOLUME},
    {&EFFECTS_VOLUME_SETTING, &Settings::effectsVolume, 0, MAX_VOLUME},
    {&PAD_DEAD_ZONE_SETTING, &Settings::padDeadZonePercent, 0, HIGHEST_DEAD_ZONE_PERCENT},
};

// How a line of the file was taken.
enum LineVerdict { LINE_TAKEN, LINE_NEAREST, LINE_REFUSED, LINE_NOT_OURS };

// What the file held that the game does not write itself, kept for the next save; and whether
// the file may be written at all.
static std::vector<std::string> keptLines;
// Cleared when the file cannot be read, so a save never overwrites a file the game did not
// understand.
static bool fileMayBeWritten = true;
// Makes the write failure print once per load, however many saves follow.
static bool saveFailureSaid = false;

std::string keySettingName(Action held) {
    return std::string(KEY_SETTING_PREFIX) + actionName(held);
}

// %g drops trailing zeros, so 1 prints as "1" and 0.35 as "0.35", and `readSensitivity` reads the
// same text back.
std::string sensitivityText(double sensitivity) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", sensitivity);
    return text;
}

// Moves to the nearest table step strictly past `from`. With 1 and +1 it gives 1.4; with 0.6 it
// gives 0.7 going up and 0.5 going down. Past either end, a value of 4 going up or 0.25 going
// down, no step qualifies and the bound is returned.
double nextSensitivity(double from, int direction) {
    if (direction > 0) {
        for (double step : SENSITIVITY_STEPS) {
            if (step > from)
                return step;
        }
        return HIGHEST_SENSITIVITY;
    }
    double below = LOWEST_SENSITIVITY;
    for (double step : SENSITIVITY_STEPS) {
        if (step < from)
            below = step;
    }
    return below;
}

static std::string lowered(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Key names in the file are matched whatever their case, since the text is uppercased first.
static std::string raised(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// Parses base-10 with strtol. Text such as "7a" leaves `end` on 'a' and is refused. An
// out-of-range value is clamped rather than refused: a music volume of 15 becomes MAX_VOLUME, 10,
// and reports LINE_NEAREST.
static LineVerdict readWhole(const std::string& text, const WholeSetting& setting) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // strtol on "" leaves `end` on the terminator, so without the emptiness test an empty value
    // would pass as 0.
    if (text.empty() || *end != '\0')
        return LINE_REFUSED;
    if (value < setting.lowest || value > setting.highest) {
        settings.*setting.value = value < setting.lowest ? setting.lowest : setting.highest;
        return LINE_NEAREST;
    }
    settings.*setting.value = static_cast<int>(value);
    return LINE_TAKEN;
}

// As shown on screen, "1.4x", or as written, "1.4".
static LineVerdict readSensitivity(std::string text) {
    // "1.4x" becomes "1.4"; a lone "x" becomes empty and is then refused.
    if (!text.empty() && (text.back() == 'x' || text.back() == 'X'))
        text.pop_back();
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod accepts "inf" and "nan", so `isfinite` has to refuse them separately.
    if (text.empty() || *end != '\0' || !std::isfinite(value))
        return LINE_REFUSED;
    if (value < LOWEST_SENSITIVITY || value > HIGHEST_SENSITIVITY) {
        settings.mouseSensitivity = value < LOWEST_SENSITIVITY ? LOWEST_SENSITIVITY : HIGHEST_SENSITIVITY;
        return LINE_NEAREST;
    }
    settings.mouseSensitivity = value;
    return LINE_TAKEN;
}

// Compared in lower case, so "Yes", "ON" and "1" all mean true. Any other word leaves `*value`
// untouched.
static LineVerdict readSwitch(const std::string& text, bool* value) {
    static const struct {
        const char* word;
        bool on;
    } words[] = {{"yes", true},  {"no", false},    {"on", true}, {"off", false},
                 {"true", true}, {"false", false}, {"1", true},  {"0", false}};
    const std::string word = lowered(text);
    for (const auto& known : words) {
        if (word == known.word) {
            *value = known.on;
            return LINE_TAKEN;
        }
    }
    return LINE_REFUSED;
}

// A key the file names for a held action; the key is kept only when it could fly the ship.
static LineVerdict readKey(const std::string& text, int* key) {
    const int code = keyCodeFromName(raised(text).c_str());
    // Refused when the name is unknown, or when `flightActionOfKey` gives a command action for the
    // key.
    if (code == KC_UNASSIGNED || commandAction(flightActionOfKey(code)))
        return LINE_REFUSED;
    *key = code;
    return LINE_TAKEN;
}

// "key." followed by the name of a held action yields that action. Any other name, including a
// "key." line for an action that is not held, gives ACTION_NONE and is kept as an unknown line.
static Action heldActionOfSetting(const std::string& name) {
    const std::string prefix = KEY_SETTING_PREFIX;
    if (name.compare(0, prefix.size(), prefix) != 0)
        return ACTION_NONE;
    const Action action = actionFromName(name.substr(prefix.size()).c_str());
    return heldAction(action) ? action : ACTION_NONE;
}

// What the file asks of the keys, line by line.
struct WantedKeys {
    int keys[HELD_ACTION_COUNT];
    // The keys are filled with defaults by `loadSettings` before reading. When two lines set the
    // same action, the later line wins both the key and the line number.
    int lines[HELD_ACTION_COUNT] = {}; // the line that set each, 0 for none
};

// Settings are tried in a fixed order: the integer table, then sensitivity, invert Y, and keys
// last. A refused key line leaves its default and records no line number.
static LineVerdict readLine(const SettingsLine& line, WantedKeys* wanted) {
    for (const WholeSetting& setting : wholeSettings) {
        if (line.name == *setting.name)
            return readWhole(line.value, setting);
    }
    if (line.name == MOUSE_SENSITIVITY_SETTING)
        return readSensitivity(line.value);
    if (line.name == INVERT_Y_SETTING)
        return readSwitch(line.value, &settings.invertY);
    const Action held = heldActionOfSetting(line.name);
    if (held == ACTION_NONE)
        return LINE_NOT_OURS;
    const LineVerdict verdict = readKey(line.value, &wanted->keys[held]);
    if (verdict == LINE_TAKEN)
        wanted->lines[held] = line.number;
    return verdict;
}

// A key bound to two actions gives both their default keys; a default key may then clash with a
// third action's key, which goes back to its default in turn. Defaults never clash, so it ends.
// Returns how many lines were undone, and the first of them.
static int undoDoubleKeys(WantedKeys* wanted, int* firstLine) {
    int undone = 0;
    bool changed = true;
    while (changed) {
        changed = false;
        for (int a = 0; a < HELD_ACTION_COUNT; ++a) {
            for (int b = a + 1; b < HELD_ACTION_COUNT; ++b) {
                if (wanted->keys[a] != wanted->keys[b])
                    continue;
                for (int action : {a, b}) {
                    const int byDefault = defaultKeyForAction(static_cast<Action>(action));
                    if (wanted->keys[action] == byDefault)
                        continue;
                    wanted->keys[action] = byDefault;
                    const int line = wanted->lines[action];
                    if (line) {
                        ++undone;
                        if (!*firstLine || line < *firstLine)
                            *firstLine = line;
                    }
                    wanted->lines[action] = 0;
                    changed = true;
                }
            }
        }
    }
    return undone;
}

// Prints one message for the whole file, with "line" or "lines" chosen by the count.
static void sayProblems(const std::string& path, int count, int firstLine) {
    if (count == 0)
        return;
    std::fprintf(
        stderr,
        "The settings file '%s': %d line%s not taken as written, the first at line %d; the defaults, or "
        "the nearest values allowed, stand in for them.\n",
        path.c_str(), count, count == 1 ? "" : "s", firstLine);
}

// Settings, bindings, kept lines and both flags are reset first, so a second load does not inherit
// the previous one. With no settings path the defaults stand and the file stays writable.
void loadSettings() {
    settings = Settings();
    restoreDefaultKeys();
    keptLines.clear();
    fileMayBeWritten = true;
    saveFailureSaid = false;
    const std::string& path = userFiles.settingsFile;
    if (path.empty())
        return;
    std::vector<SettingsLine> lines;
    std::string reason;
    const SettingsFileState state = readSettingsFile(path, &lines, &reason);
    if (state == SETTINGS_FILE_UNREADABLE) {
        fileMayBeWritten = false;
        std::fprintf(
            stderr,
            "The settings file '%s' cannot be read (%s): the game plays with its default settings and "
            "leaves the file as it is.\n",
            path.c_str(), reason.c_str());
        return;
    }
    WantedKeys wanted;
    for (int action = 0; action < HELD_ACTION_COUNT; ++action)
        wanted.keys[action] = defaultKeyForAction(static_cast<Action>(action));
    int problems = 0;
    int firstProblem = 0;
    for (const SettingsLine& line : lines) {
        // Lines that are not settings are treated as unknown, so they are kept. The header and
        // empty lines are dropped, because each save writes the header itself.
        const LineVerdict verdict = line.setting ? readLine(line, &wanted) : LINE_NOT_OURS;
        if (verdict == LINE_NOT_OURS && line.text != FILE_HEADER && !line.text.empty())
            keptLines.push_back(line.text);
        // A junk line counts as a problem even when it was kept.
        if (verdict == LINE_NEAREST || verdict == LINE_REFUSED || line.junk) {
            ++problems;
            if (!firstProblem)
                firstProblem = line.number;
        }
    }
    int firstUndone = 0;
    const int undone = undoDoubleKeys(&wanted, &firstUndone);
    if (undone) {
        problems += undone;
        // The first problem reported is the earliest line, whether it was found while reading or
        // while removing duplicate keys.
        if (!firstProblem || firstUndone < firstProblem)
            firstProblem = firstUndone;
    }
    // If the binding table rejects the whole set, every key falls back to its default.
    if (!bindFlightKeys(wanted.keys))
        restoreDefaultKeys();
    sayProblems(path, problems, firstProblem);
}

static std::string settingLine(const std::string& name, const std::string& value) {
    return name + " = " + value + "\n";
}

// The file is rebuilt from scratch in a fixed order: header, then integers and switches, then one
// line per held action, then the kept unknown lines. Those unknown lines therefore move to the
// end. Full screen and window size are not written here.
void saveSettings() {
    const std::string& path = userFiles.settingsFile;
    if (path.empty() || !fileMayBeWritten)
        return;
    std::string content = std::string(FILE_HEADER) + "\n";
    content += settingLine(MUSIC_VOLUME_SETTING, std::to_string(settings.musicVolume));
    content += settingLine(EFFECTS_VOLUME_SETTING, std::to_string(settings.effectsVolume));
    content += settingLine(MOUSE_SENSITIVITY_SETTING, sensitivityText(settings.mouseSensitivity));
    content += settingLine(INVERT_Y_SETTING, settings.invertY ? "yes" : "no");
    content += settingLine(PAD_DEAD_ZONE_SETTING, std::to_string(settings.padDeadZonePercent));
    for (int action = 0; action < HELD_ACTION_COUNT; ++action) {
        const Action held = static_cast<Action>(action);
        content += settingLine(keySettingName(held), keyName(static_cast<KeyCode>(keyForAction(held))));
    }
    for (const std::string& line : keptLines)
        content += line + "\n";
    std::string reason;
    // After the first failure, later failures return silently; only `loadSettings` resets the
    // flag.
    if (writeSettingsFile(path, content, &reason) || saveFailureSaid)
        return;
    saveFailureSaid = true;
    std::fprintf(stderr, "Cannot write the settings file '%s' (%s): the settings last until the game ends.\n",
                 path.c_str(), reason.c_str());
}

// Volumes become fractions (7 of MAX_VOLUME 10 gives 0.7), and the dead zone 20 becomes 0.2. The
// null checks let this run before the sound manager or the controls exist, and the controls are
// skipped independently of the sound.
void applySettings() {
    if (game.soundManager) {
        game.soundManager->setMusicVolume(static_cast<float>(settings.musicVolume) / MAX_VOLUME);
        game.soundManager->setEffectsVolume(static_cast<float>(settings.effectsVolume) / MAX_VOLUME);
    }
    if (!game.controls)
        return;
    SteeringPreferences& preferences = game.controls->preferences;
    preferences.mouseSensitivity = static_cast<float>(settings.mouseSensitivity);
    preferences.invertY = settings.invertY;
    preferences.stickDeadZone = static_cast<float>(settings.padDeadZonePercent / PERCENT);
}

// Returns before querying the display mode when tracing is off, so the untraced case pays nothing.
void traceSettings() {
    if (!traceEnabled())
        return;
    const DisplayMode display = currentDisplayMode();
    TraceLine line("settings");
    line.field(MUSIC_VOLUME_SETTING, settings.musicVolume)
        .field(EFFECTS_VOLUME_SETTING, settings.effectsVolume)
        .field(MOUSE_SENSITIVITY_SETTING, settings.mouseSensitivity)
        .field(INVERT_Y_SETTING, settings.invertY)
        .field(PAD_DEAD_ZONE_SETTING, settings.padDeadZonePercent)
        .field(FULL_SCREEN_SETTING, display.fullScreen)
        .field(WINDOW_SIZE_SETTING, windowSizeText(display.videoMode));
    for (int action = 0; action < HELD_ACTION_COUNT; ++action) {
        const Action held = static_cast<Action>(action);
        line.field(keySettingName(held).c_str(), keyName(static_cast<KeyCode>(keyForAction(held))));
    }
}
