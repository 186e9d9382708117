/*
 * Holds the player's settings and the table of rows the options screen shows, and reads, writes,
 * applies and traces them. Each row points at a SettingKind, the functions for its type of value:
 * reading a file line, writing its text, tracing, captioning and stepping with Left and Right.
 * Most rows reach their value in the global settings through a member pointer, key rows through
 * the binding table, window rows through DisplayModes. loadSettings starts from the defaults and
 * binds the file's keys together at the end; saveSettings rewrites the whole file; callers
 * snapshot settingValues before a change and pass it to settingsChanged.
 */
#include "options/Settings.h"

#include "audio/SoundManager.h"
#include "base/SettingsFile.h"
#include "base/Trace.h"
#include "base/UserFolders.h"
#include "input/Bindings.h"
#include "input/Controls.h"
#include "options/DisplayMode.h"
#include "options/FrameRateCounter.h"
#include "platform/KeyCodes.h"
#include "session/AppState.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

// levelCaption indexes a difficulty's captions by the options' language, so the two counts must
// agree.
static_assert(LANGUAGE_COUNT == sizeof difficultyLevels[0].caption / sizeof difficultyLevels[0].caption[0],
              "a difficulty's captions come in the options' languages, in their order");

// Every row with a member pointer reads and writes this one object; loadSettings resets it before
// reading the file.
Settings settings;

// The names the file's lines and the trace's fields carry; renaming one leaves a file's old line
// to no row, so it is kept as a line not ours.
const char* const MUSIC_VOLUME_SETTING = "musicVolume";
const char* const EFFECTS_VOLUME_SETTING = "effectsVolume";
const char* const MOUSE_SENSITIVITY_SETTING = "mouseSensitivity";
const char* const INVERT_Y_SETTING = "invertY";
const char* const PAD_DEAD_ZONE_SETTING = "padDeadZone";
const char* const FULL_SCREEN_SETTING = "fullScreen";
const char* const WINDOW_SIZE_SETTING = "windowSize";
const char* const DIFFICULTY_SETTING = "difficulty";
const char* const HINTS_SETTING = "hints";
const char* const SHOW_FRAME_RATE_SETTING = "showFrameRate";

static const char* const KEY_SETTING_PREFIX = "key.";
// Written as each saved file's first line; on reading, a line equal to it is not kept, so saves do
// not pile up copies.
static const char* const FILE_HEADER =
    "# T.H.O.L.M. Zedodovez: the player's settings, one `name = value` a line.";
// The dead zone goes from percent to the controls' fraction: 15 becomes 0.15.
static const double PERCENT = 100;
// NO_VALUE is the window rows' caption when no video mode is known; TIMES follows each shown
// sensitivity.
static const char* const NO_VALUE = "\u2014";
static const char* const TIMES = "\u00d7";
// Indexed by language, then by the switch's value: false picks the first word, true the second.
static const char* const YES_NO[LANGUAGE_COUNT][2] = {{"No", "S\u00ec"}, {"No", "Yes"}};

// Half an octave apart: each step turns about 1.4 times as far for the same travel.
static const double SENSITIVITY_STEPS[] = {0.25, 0.35, 0.5, 0.7, 1, 1.4, 2, 2.8, 4};

// How a line of the file was taken.
enum LineVerdict { LINE_TAKEN, LINE_NEAREST, LINE_REFUSED, LINE_NOT_OURS };

// What the file asks of the keys, line by line: they are bound together once it is read.
struct WantedKeys {
    // loadSettings fills these with each action's default key before the file is read; both arrays
    // are indexed by held action.
    int keys[HELD_ACTION_COUNT];
    int lines[HELD_ACTION_COUNT] = {}; // the line that set each, 0 for none
};

// One per type of row. inFile decides whether loadSettings reads a row, saveSettings writes it and
// a change to it applies and saves; rowInFile finds only inFile rows, so a null read is never
// called.
struct SettingKind {
    bool inFile;
    ReturnKey onReturn;
    // The file's text into the setting; null for a row the file does not hold.
    LineVerdict (*read)(const SettingRow& row, const SettingsLine& line, WantedKeys* wanted);
    // The value as the file writes it; for the window's rows as the trace gives it.
    std::string (*text)(const SettingRow& row);
    // The value as the trace gives it; null for a row without one.
    void (*trace)(const SettingRow& row, TraceLine& line, const char* field);
    std::string (*caption)(const SettingRow& row, Language language);
    // Left and Right; null for a row they do not change. False when nothing changed.
    bool (*step)(const SettingRow& row, int direction);
};

// What the file held that the game does not write itself, kept for the next save; and whether
// the file may be written at all.
static std::vector<std::string> keptLines;
// Cleared only by an unreadable file, so a file that could not be read is not overwritten with
// defaults; each loadSettings sets it again.
static bool fileMayBeWritten = true;
// Keeps a failing save to one message per load, since every change saves.
static bool saveFailureSaid = false;

std::string keySettingName(Action held) {
    return std::string(KEY_SETTING_PREFIX) + actionName(held);
}

// Key rows are named by their action, "key." then the action's name; a row with neither, Default
// keys, gets "".
std::string settingName(const SettingRow& row) {
    if (row.held != ACTION_NONE)
        return keySettingName(row.held);
    return row.name ? row.name : "";
}

// %g drops trailing zeros: 1.4 gives "1.4", 1 gives "1".
std::string sensitivityText(double sensitivity) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", sensitivity);
    return text;
}

// A value between steps joins the ladder at the next step: from 1.2, Right gives 1.4 and Left
// gives 1. At or above the last step Right gives HIGHEST_SENSITIVITY; at or below the first, Left
// gives LOWEST_SENSITIVITY.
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

// Key names are looked up in capitals, so a file's "w" finds the same key as "W".
static std::string raised(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// The one place a value is held to its row's range, whether the file or Left and Right chose it.
static LineVerdict nearestAllowed(const SettingRow& row, double* value) {
    // Rows made without a lowest keep makeRow's 0: with highest 10, 12 becomes 10 and -3 becomes
    // 0, both NEAREST; a value in range is untouched.
    if (*value < row.lowest) {
        *value = row.lowest;
        return LINE_NEAREST;
    }
    if (*value > row.highest) {
        *value = row.highest;
        return LINE_NEAREST;
    }
    return LINE_TAKEN;
}

// ---- Whole numbers: the volumes, the pad's dead zone.

static LineVerdict readWhole(const SettingRow& row, const SettingsLine& line, WantedKeys*) {
    const std::string& text = line.value;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    // "7 " or "7.5" is refused because end stops before the text's end; "" is checked apart since
    // strtol leaves end on the terminator there. A number beyond long's range comes back as
    // LONG_MAX or LONG_MIN and is then held to the row's range.
    if (text.empty() || *end != '\0')
        return LINE_REFUSED;
    double value = static_cast<double>(number);
    const LineVerdict verdict = nearestAllowed(row, &value);
    settings.*row.whole = static_cast<int>(value);
    return verdict;
}

static std::string wholeText(const SettingRow& row) {
    return std::to_string(settings.*row.whole);
}

static void traceWhole(const SettingRow& row, TraceLine& line, const char* field) {
    line.field(field, settings.*row.whole);
}

static std::string wholeCaption(const SettingRow& row, Language) {
    return wholeText(row) + row.unit;
}

static bool stepWhole(const SettingRow& row, int direction) {
    // A step past either end is held back to it; when that leaves the value where it was, as Right
    // at the highest does, false reports no change and nothing is saved.
    double next = settings.*row.whole + direction * row.step;
    nearestAllowed(row, &next);
    if (static_cast<int>(next) == settings.*row.whole)
        return false;
    settings.*row.whole = static_cast<int>(next);
    return true;
}

// ---- The mouse's sensitivity: any number in range from the file, Left and Right in steps.

// As shown on screen, "1.4x", or as written, "1.4".
static LineVerdict readSensitivity(const SettingRow& row, const SettingsLine& line, WantedKeys*) {
    std::string text = line.value;
    // The trailing x is dropped first, so "1.4x" and "1.4" read alike.
    if (!text.empty() && (text.back() == 'x' || text.back() == 'X'))
        text.pop_back();
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod accepts "inf" and "nan", which isfinite refuses. A finite value between steps is kept
    // as read.
    if (text.empty() || *end != '\0' || !std::isfinite(value))
        return LINE_REFUSED;
    const LineVerdict verdict = nearestAllowed(row, &value);
    settings.*row.fraction = value;
    return verdict;
}

static std::string fractionText(const SettingRow& row) {
    return sensitivityText(settings.*row.fraction);
}

static void traceFraction(const SettingRow& row, TraceLine& line, const char* field) {
    line.field(field, settings.*row.fraction);
}

static std::string fractionCaption(const SettingRow& row, Language) {
    return fractionText(row) + TIMES;
}

static bool stepSensitivity(const SettingRow& row, int direction) {
    const double next = nextSensitivity(settings.*row.fraction, direction);
    if (next == settings.*row.fraction)
        return false;
    settings.*row.fraction = next;
    return true;
}

// ---- Switches: yes or no.

static bool readSwitchWord(const std::string& text, bool* value) {
    static const struct {
        const char* word;
        bool on;
    } words[] = {{"yes", true},  {"no", false},    {"on", true}, {"off", false},
                 {"true", true}, {"false", false}, {"1", true},  {"0", false}};
    // Matched without regard to case: "Yes", "ON" and "1" are all true. An unknown word leaves
    // *value alone, so the default stands.
    const std::string word = lowered(text);
    for (const auto& known : words) {
        if (word == known.word) {
            *value = known.on;
            return true;
        }
    }
    return false;
}

static LineVerdict readSwitch(const SettingRow& row, const SettingsLine& line, WantedKeys*) {
    return readSwitchWord(line.value, &(settings.*row.flag)) ? LINE_TAKEN : LINE_REFUSED;
}

static std::string switchText(const SettingRow& row) {
    // Written in English whatever language is shown, so readSwitchWord reads it back.
    return settings.*row.flag ? "yes" : "no";
}

static void traceSwitch(const SettingRow& row, TraceLine& line, const char* field) {
    line.field(field, settings.*row.flag);
}

static std::string switchCaption(const SettingRow& row, Language language) {
    return YES_NO[language][settings.*row.flag];
}

// Left and Right both turn a switch over.
static bool flipSwitch(const SettingRow& row, int) {
    // Direction is ignored and the result is always true, so each press saves and traces.
    settings.*row.flag = !(settings.*row.flag);
    return true;
}

// ---- The difficulty: one of ships/Difficulty.h's levels, by name.

static LineVerdict readLevel(const SettingRow& row, const SettingsLine& line, WantedKeys*) {
    // The name is lowered before difficultyFromName looks it up; a name it does not know leaves
    // the default level.
    return difficultyFromName(lowered(line.value).c_str(), &(settings.*row.level)) ? LINE_TAKEN
                                                                                   : LINE_REFUSED;
}

static std::string levelText(const SettingRow& row) {
    return difficultyLevel(settings.*row.level).name;
}

static void traceLevel(const SettingRow& row, TraceLine& line, const char* field) {
    line.field(field, levelText(row));
}

static std::string levelCaption(const SettingRow& row, Language language) {
    return difficultyLevel(settings.*row.level).caption[language];
}

static bool stepLevel(const SettingRow& row, int direction) {
    // Held between 0, makeRow's lowest, and DIFFICULTY_COUNT - 1 through nearestAllowed, as whole
    // numbers are.
    double next = settings.*row.level + direction;
    nearestAllowed(row, &next);
    if (static_cast<int>(next) == settings.*row.level)
        return false;
    settings.*row.level = static_cast<Difficulty>(static_cast<int>(next));
    return true;
}

// ---- The keys of the flight actions, in the binding table.

static int keyOf(const SettingRow& row) {
    return keyForAction(row.held);
}

// A key the file names for a held action; the key is kept only when it could fly the ship.
static LineVerdict readKey(const SettingRow& row, const SettingsLine& line, WantedKeys* wanted) {
    const int code = keyCodeFromName(raised(line.value).c_str());
    // Refused when the name gives no key, or when commandAction holds for the action
    // flightActionOfKey finds on that key. A taken key is only noted in wanted with its line;
    // loadSettings binds them all at once.
    if (code == KC_UNASSIGNED || commandAction(flightActionOfKey(code)))
        return LINE_REFUSED;
    wanted->keys[row.held] = code;
    wanted->lines[row.held] = line.number;
    return LINE_TAKEN;
}

static std::string keyText(const SettingRow& row) {
    // The file and trace use keyName rather than the shown label, so the file's text does not
    // depend on the language.
    return keyName(static_cast<KeyCode>(keyOf(row)));
}

static void traceKey(const SettingRow& row, TraceLine& line, const char* field) {
    line.field(field, keyText(row));
}

static std::string keyCaption(const SettingRow& row, Language language) {
    return keyLabel(keyOf(row), language);
}

// ---- The window, in the engine's configuration: only on screen and in the trace.

static DisplayModes* settingsDisplay = nullptr;

void setSettingsDisplay(DisplayModes* display) {
    // While this is null the window rows caption NO_VALUE and Left and Right leave them as they
    // are.
    settingsDisplay = display;
}

static DisplayMode displayMode() {
    // A default DisplayMode, with no video mode, stands for a missing display.
    return settingsDisplay ? settingsDisplay->current() : DisplayMode();
}

static std::string fullScreenText(const SettingRow&) {
    // settingValues uses this text, so a flip shows as a change and is traced though the row is
    // not in the settings file.
    const DisplayMode mode = displayMode();
    if (mode.videoMode.empty())
        return "";
    return mode.fullScreen ? "yes" : "no";
}

static void traceFullScreen(const SettingRow&, TraceLine& line, const char* field) {
    line.field(field, displayMode().fullScreen);
}

static std::string fullScreenCaption(const SettingRow&, Language language) {
    const DisplayMode mode = displayMode();
    return mode.videoMode.empty() ? NO_VALUE : YES_NO[language][mode.fullScreen];
}

// Full screen may take another size than the window had, and the window its own size back.
static bool flipFullScreen(const SettingRow&, int) {
    DisplayMode mode = displayMode();
    // Nothing to flip without a video mode; settingsDisplay is non-null past this check, since
    // displayMode gives an empty mode without it.
    if (mode.videoMode.empty())
        return false;
    mode.fullScreen = !mode.fullScreen;
    settingsDisplay->change(mode);
    return true;
}

static std::string windowSizeValue(const SettingRow&) {
    return windowSizeText(displayMode().videoMode);
}

static void traceWindowSize(const SettingRow& row, TraceLine& line, const char* field) {
    line.field(field, windowSizeValue(row));
}

static std::string windowSizeCaption(const SettingRow&, Language) {
    const DisplayMode mode = displayMode();
    return mode.videoMode.empty() ? NO_VALUE : videoModeCaption(mode.videoMode);
}

static bool stepWindowSize(const SettingRow&, int direction) {
    const DisplayMode now = displayMode();
    if (!settingsDisplay)
        return false;
    const std::vector<std::string> modes = settingsDisplay->videoModes();
    // Moves to the current mode's neighbour in videoModes: with "640 x 480", "800 x 600", "1024 x
    // 768" and "800 x 600" current, Right gives "1024 x 768". Right on the last, Left on the
    // first, or a current mode the list lacks leaves at out of range or at -1, and nothing
    // changes.
    long at = -1;
    for (size_t mode = 0; mode < modes.size(); ++mode) {
        if (modes[mode] == now.videoMode)
            at = static_cast<long>(mode) + direction;
    }
    if (at < 0 || at >= static_cast<long>(modes.size()))
        return false;
    DisplayMode mode = now;
    mode.videoMode = modes[static_cast<size_t>(at)];
    settingsDisplay->change(mode);
    return true;
}

// ---- A row with no value: Return does what it says.

static std::string noText(const SettingRow&) {
    // Default keys always gives "", so settingValues never sees its row change; what it restores
    // shows on the key rows.
    return "";
}

static std::string noCaption(const SettingRow&, Language) {
    return "";
}

// clang-format off
static const SettingKind WHOLE_NUMBER = {true, RETURN_DOES_NOTHING, readWhole, wholeText, traceWhole, wholeCaption, stepWhole};
static const SettingKind SENSITIVITY = {true, RETURN_DOES_NOTHING, readSensitivity, fractionText, traceFraction, fractionCaption, stepSensitivity};
static const SettingKind SWITCH = {true, RETURN_CHANGES, readSwitch, switchText, traceSwitch, switchCaption, flipSwitch};
static const SettingKind LEVEL = {true, RETURN_DOES_NOTHING, readLevel, levelText, traceLevel, levelCaption, stepLevel};
static const SettingKind KEY = {true, RETURN_CATCHES_KEY, readKey, keyText, traceKey, keyCaption, nullptr};
static const SettingKind FULL_SCREEN = {false, RETURN_CHANGES, nullptr, fullScreenText, traceFullScreen, fullScreenCaption, flipFullScreen};
static const SettingKind WINDOW_SIZE = {false, RETURN_DOES_NOTHING, nullptr, windowSizeValue, traceWindowSize, windowSizeCaption, stepWindowSize};
static const SettingKind DEFAULT_KEYS = {false, RETURN_RESTORES_KEYS, nullptr, noText, nullptr, noCaption, nullptr};
// clang-format on

static SettingRow makeRow(const char* name, const char* italian, const char* english,
                          const SettingKind* kind) {
    // Zeroed first, so lowest, highest, step, opensGroup and every member pointer start at 0,
    // false or null unless a maker below sets them.
    SettingRow made = {};
    made.name = name;
    made.caption[LANGUAGE_ITALIAN] = italian;
    made.caption[LANGUAGE_ENGLISH] = english;
    made.kind = kind;
    made.unit = "";
    made.held = ACTION_NONE;
    return made;
}

static SettingRow wholeRow(const char* name, const char* italian, const char* english, int Settings::*place,
                           int highest, int step, const char* unit) {
    SettingRow made = makeRow(name, italian, english, &WHOLE_NUMBER);
    // lowest stays 0, so whole-number rows run from 0 to highest.
    made.whole = place;
    made.highest = highest;
    made.step = step;
    made.unit = unit;
    return made;
}

static SettingRow sensitivityRow(const char* name, const char* italian, const char* english) {
    SettingRow made = makeRow(name, italian, english, &SENSITIVITY);
    made.fraction = &Settings::mouseSensitivity;
    made.lowest = LOWEST_SENSITIVITY;
    made.highest = HIGHEST_SENSITIVITY;
    return made;
}

static SettingRow switchRow(const char* name, const char* italian, const char* english,
                            bool Settings::*place) {
    SettingRow made = makeRow(name, italian, english, &SWITCH);
    made.flag = place;
    return made;
}

static SettingRow levelRow(const char* name, const char* italian, const char* english) {
    SettingRow made = makeRow(name, italian, english, &LEVEL);
    made.level = &Settings::difficulty;
    made.highest = DIFFICULTY_COUNT - 1;
    return made;
}

static SettingRow keyRow(Action held, const char* italian, const char* english) {
    // Key rows have no name; settingName builds theirs from held.
    SettingRow made = makeRow(nullptr, italian, english, &KEY);
    made.held = held;
    return made;
}

static SettingRow groupOpenedBy(SettingRow first) {
    // OptionsScreen leaves GROUP_GAP_ROWS of extra room above a row so marked.
    first.opensGroup = true;
    return first;
}

// The options show the rows in this order, the file and the trace take them in it.
// clang-format off
const SettingRow settingRows[] = {
    wholeRow(MUSIC_VOLUME_SETTING, "Volume musica", "Music volume", &Settings::musicVolume, MAX_VOLUME, 1, ""),
    wholeRow(EFFECTS_VOLUME_SETTING, "Volume effetti", "Effects volume", &Settings::effectsVolume, MAX_VOLUME, 1, ""),
    groupOpenedBy(sensitivityRow(MOUSE_SENSITIVITY_SETTING, "Sensibilit\u00e0 mouse", "Mouse sensitivity")),
    switchRow(INVERT_Y_SETTING, "Inverti Y, mouse e pad", "Invert Y, mouse and pad", &Settings::invertY),
    wholeRow(PAD_DEAD_ZONE_SETTING, "Zona morta del pad", "Pad dead zone", &Settings::padDeadZonePercent,
             HIGHEST_DEAD_ZONE_PERCENT, DEAD_ZONE_PERCENT_STEP, "%"),
    groupOpenedBy(makeRow(FULL_SCREEN_SETTING, "Schermo intero", "Full screen", &FULL_SCREEN)),
    makeRow(WINDOW_SIZE_SETTING, "Dimensioni finestra", "Window size", &WINDOW_SIZE),
    groupOpenedBy(keyRow(ACTION_THRUST, "Spinta", "Thrust")),
    keyRow(ACTION_ROLL_LEFT, "Rollio a sinistra", "Roll left"),
    keyRow(ACTION_ROLL_RIGHT, "Rollio a destra", "Roll right"),
    keyRow(ACTION_LASERS, "Laser", "Lasers"),
    keyRow(ACTION_MISSILES, "Missili", "Missiles"),
    keyRow(ACTION_TURN_LEFT, "Virata a sinistra", "Turn left"),
    keyRow(ACTION_TURN_RIGHT, "Virata a destra", "Turn right"),
    keyRow(ACTION_NOSE_DOWN, "Muso in gi\u00f9", "Nose down"),
    keyRow(ACTION_NOSE_UP, "Muso in su", "Nose up"),
    makeRow(nullptr, "Tasti predefiniti", "Default keys", &DEFAULT_KEYS),
    groupOpenedBy(levelRow(DIFFICULTY_SETTING, "Difficolt\u00e0", "Difficulty")),
    switchRow(HINTS_SETTING, "Suggerimenti", "Hints", &Settings::hints),
    switchRow(SHOW_FRAME_RATE_SETTING, "Mostra FPS", "Show frame rate", &Settings::showFrameRate),
};
// clang-format on
const int SETTING_ROW_COUNT = static_cast<int>(std::size(settingRows));

// Names the options give what a key can do, beyond the flight actions of the rows.
static const struct {
    // Labels for actions no row names; actionLabel looks here after the key rows.
    Action action;
    const char* label[LANGUAGE_COUNT];
} commandLabels[] = {
    {ACTION_PAUSE, {"Pausa", "Pause"}},
    {ACTION_SKIP, {"Salta", "Skip"}},
    {ACTION_BACK, {"Esci", "Quit"}},
    {ACTION_STOP_TURN, {"Ferma la virata", "Stop the turn"}},
};

// The keys whose names are words; the others show as the input files name them ("W", "F1").
static const struct {
    int key;
    const char* label[LANGUAGE_COUNT];
} keyLabels[] = {
    {KC_SPACE, {"Spazio", "Space"}},
    {KC_RETURN, {"Invio", "Return"}},
    {KC_LEFT, {"Freccia sinistra", "Left arrow"}},
    {KC_RIGHT, {"Freccia destra", "Right arrow"}},
    {KC_UP, {"Freccia su", "Up arrow"}},
    {KC_DOWN, {"Freccia gi\u00f9", "Down arrow"}},
    {KC_LCONTROL, {"Ctrl sinistro", "Left Ctrl"}},
    {KC_RCONTROL, {"Ctrl destro", "Right Ctrl"}},
    {KC_LSHIFT, {"Maiusc sinistro", "Left Shift"}},
    {KC_RSHIFT, {"Maiusc destro", "Right Shift"}},
    {KC_LMENU, {"Alt sinistro", "Left Alt"}},
    {KC_RMENU, {"Alt Gr", "Right Alt"}},
    {KC_BACK, {"Backspace", "Backspace"}},
    {KC_TAB, {"Tab", "Tab"}},
    {KC_CAPITAL, {"Bloc Maiusc", "Caps Lock"}},
    {KC_NUMPADENTER, {"Invio del tastierino", "Enter"}},
    {KC_PGUP, {"Pag su", "Page Up"}},
    {KC_PGDOWN, {"Pag gi\u00f9", "Page Down"}},
};

std::string actionLabel(Action action, Language language) {
    // A key row's caption first, so ACTION_THRUST reads "Thrust" in English; then a command's
    // label; then actionName, or "" when it gives none.
    for (const SettingRow& shown : settingRows) {
        if (shown.held != ACTION_NONE && shown.held == action)
            return shown.caption[language];
    }
    for (const auto& command : commandLabels) {
        if (command.action == action)
            return command.label[language];
    }
    const char* name = actionName(action);
    return name ? name : "";
}

std::string keyLabel(int key, Language language) {
    // A listed key gets its word, KC_SPACE "Spazio" in Italian; any other key shows keyName's
    // text.
    for (const auto& known : keyLabels) {
        if (known.key == key)
            return known.label[language];
    }
    return keyName(static_cast<KeyCode>(key));
}

std::string settingValueCaption(const SettingRow& row, Language language) {
    // Both dispatch through the row's kind; every kind in the table has a caption.
    return row.kind->caption(row, language);
}

ReturnKey returnKeyOf(const SettingRow& row) {
    return row.kind->onReturn;
}

// ---- The file.

static const SettingRow* rowInFile(const std::string& name) {
    // An exact, case-sensitive name among the inFile rows. A name on two lines is read twice, and
    // the later line wins when it is taken.
    for (const SettingRow& row : settingRows) {
        if (row.kind->inFile && settingName(row) == name)
            return &row;
    }
    return nullptr;
}

// A key bound to two actions gives both their default keys; a default key may then clash with a
// third action's key, which goes back to its default in turn. Defaults never clash, so it ends.
// Returns how many lines were undone, and the first of them.
static int undoDoubleKeys(WantedKeys* wanted, int* firstLine) {
    int undone = 0;
    bool changed = true;
    // The scan repeats until a pass changes nothing, since a key put back may clash with one
    // checked earlier in the pass.
    while (changed) {
        changed = false;
        for (int a = 0; a < HELD_ACTION_COUNT; ++a) {
            for (int b = a + 1; b < HELD_ACTION_COUNT; ++b) {
                if (wanted->keys[a] != wanted->keys[b])
                    continue;
                // If the file gives thrust and lasers one key on its fourth and seventh lines,
                // both return to their defaults, undone becomes 2 and firstLine 4; an action
                // already on its default is left and not counted.
                for (int action : {a, b}) {
                    const int byDefault = defaultKeyForAction(static_cast<Action>(action));
                    if (wanted->keys[action] == byDefault)
                        continue;
                    wanted->keys[action] = byDefault;
                    const int line = wanted->lines[action];
                    // Only a key the file set counts as undone; its line is zeroed once undone, so
                    // it never counts twice.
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

static void sayProblems(const std::string& path, int count, int firstLine) {
    // Silent when every line was taken; otherwise one message for all problems, with their count
    // and first line.
    if (count == 0)
        return;
    std::fprintf(
        stderr,
        "The settings file '%s': %d line%s not taken as written, the first at line %d; the defaults, or "
        "the nearest values allowed, stand in for them.\n",
        path.c_str(), count, count == 1 ? "" : "s", firstLine);
}

void loadSettings() {
    // Defaults first, so every return below leaves a playable state and a second load mixes in
    // nothing of the last file.
    settings = Settings();
    restoreDefaultKeys();
    keptLines.clear();
    fileMayBeWritten = true;
    saveFailureSaid = false;
    const std::string& path = userFiles.settingsFile;
    // No path: the defaults stand and saveSettings writes nothing.
    if (path.empty())
        return;
    std::vector<SettingsLine> lines;
    std::string reason;
    const SettingsFileState state = readSettingsFile(path, &lines, &reason);
    // An unreadable file is left untouched until the next load, since fileMayBeWritten stays
    // false.
    if (state == SETTINGS_FILE_UNREADABLE) {
        fileMayBeWritten = false;
        std::fprintf(
            stderr,
            "The settings file '%s' cannot be read (%s): the game plays with its default settings and "
            "leaves the file as it is.\n",
            path.c_str(), reason.c_str());
        return;
    }
    // Each action wants its default key unless a line says otherwise.
    WantedKeys wanted;
    for (int action = 0; action < HELD_ACTION_COUNT; ++action)
        wanted.keys[action] = defaultKeyForAction(static_cast<Action>(action));
    int problems = 0;
    int firstProblem = 0;
    for (const SettingsLine& line : lines) {
        // Only lines read as settings are looked up; the rest are not ours. Lines not ours are
        // kept except the header and empty ones, and a junk line is counted as a problem whatever
        // its verdict.
        const SettingRow* row = line.setting ? rowInFile(line.name) : nullptr;
        const LineVerdict verdict = row ? row->kind->read(*row, line, &wanted) : LINE_NOT_OURS;
        if (verdict == LINE_NOT_OURS && line.text != FILE_HEADER && !line.text.empty())
            keptLines.push_back(line.text);
        if (verdict == LINE_NEAREST || verdict == LINE_REFUSED || line.junk) {
            ++problems;
            if (!firstProblem)
                firstProblem = line.number;
        }
    }
    int firstUndone = 0;
    const int undone = undoDoubleKeys(&wanted, &firstUndone);
    // Keys undone join the problem count, and firstProblem becomes the earlier of the two first
    // lines.
    if (undone) {
        problems += undone;
        if (!firstProblem || firstUndone < firstProblem)
            firstProblem = firstUndone;
    }
    // bindFlightKeys takes all wanted keys at once; when it refuses, every key goes back to its
    // default.
    if (!bindFlightKeys(wanted.keys))
        restoreDefaultKeys();
    sayProblems(path, problems, firstProblem);
}

void saveSettings() {
    const std::string& path = userFiles.settingsFile;
    // Nothing is written without a path or after an unreadable load.
    if (path.empty() || !fileMayBeWritten)
        return;
    // The whole file is rebuilt: the header, one "name = value" per file row in table order,
    // "musicVolume = 7" say, then the kept lines as they were read.
    std::string content = std::string(FILE_HEADER) + "\n";
    for (const SettingRow& row : settingRows) {
        if (row.kind->inFile)
            content += settingName(row) + " = " + row.kind->text(row) + "\n";
    }
    for (const std::string& line : keptLines)
        content += line + "\n";
    std::string reason;
    // Only the first failure since the last load is reported; later saves try again silently.
    if (writeSettingsFile(path, content, &reason) || saveFailureSaid)
        return;
    saveFailureSaid = true;
    std::fprintf(stderr, "Cannot write the settings file '%s' (%s): the settings last until the game ends.\n",
                 path.c_str(), reason.c_str());
}

void applySettings() {
    // Each part may be missing, so this can run before the sound, the frame rate counter or the
    // controls exist.
    if (game.soundManager) {
        // Volumes go as fractions of MAX_VOLUME: half of it gives 0.5.
        game.soundManager->setMusicVolume(static_cast<float>(settings.musicVolume) / MAX_VOLUME);
        game.soundManager->setEffectsVolume(static_cast<float>(settings.effectsVolume) / MAX_VOLUME);
    }
    if (game.frameRate)
        game.frameRate->show(settings.showFrameRate);
    if (!game.controls)
        return;
    SteeringPreferences& preferences = game.controls->preferences;
    preferences.mouseSensitivity = static_cast<float>(settings.mouseSensitivity);
    preferences.invertY = settings.invertY;
    preferences.stickDeadZone = static_cast<float>(settings.padDeadZonePercent / PERCENT);
}

// ---- The trace and the changes the options make.

void traceSettings() {
    // One "settings" line with a field per traced row, named by settingName; Default keys has no
    // trace and is skipped.
    if (!traceEnabled())
        return;
    TraceLine line("settings");
    for (const SettingRow& row : settingRows) {
        if (row.kind->trace)
            row.kind->trace(row, line, settingName(row).c_str());
    }
}

std::vector<std::string> settingValues() {
    // One text per row in table order, window and Default keys rows included, so before and after
    // line up by index.
    std::vector<std::string> values;
    for (const SettingRow& row : settingRows)
        values.push_back(row.kind->text(row));
    return values;
}

bool stepSetting(const SettingRow& row, int direction) {
    // Rows without a step, key rows and Default keys, report no change.
    return row.kind->step && row.kind->step(row, direction);
}

void settingsChanged(const std::vector<std::string>& before) {
    const std::vector<std::string> after = settingValues();
    bool fileChanged = false;
    // Apply and save run only when a row the file holds changed; a window change alone saves
    // nothing here.
    for (int row = 0; row < SETTING_ROW_COUNT; ++row)
        fileChanged |= settingRows[row].kind->inFile && after[row] != before[row];
    if (fileChanged) {
        applySettings();
        saveSettings();
    }
    // Each changed row with a trace then gets its own "setting" line with its name and new value:
    // Right on a music volume of 7 gives one line, musicVolume 8; restoring two keys gives two.
    for (int row = 0; row < SETTING_ROW_COUNT; ++row) {
        const SettingRow& changed = settingRows[row];
        if (after[row] == before[row] || !changed.kind->trace)
            continue;
        TraceLine line("setting");
        line.field("name", settingName(changed));
        changed.kind->trace(changed, line, "value");
    }
}
