#pragma once
// The player's settings, kept in the settings file from one run to the next: the volumes, how the
// mouse and the pad steer, the keys of the flight actions, the difficulty, the hints and the
// frame-rate counter. The keys live in the binding table; the window's size and full screen live
// in the engine's configuration (ogre.cfg), as the engine's own dialog keeps them. A change takes
// effect at once and is written at once.
//
// One table holds every setting, in the order the options screen shows them: its name in the file
// and the trace, its caption in both languages, its kind, its range and where its value lives.
// The file (load, save), the trace (`settings`, `setting`) and the options screen all read it.
#include "input/Actions.h"
#include "ships/Difficulty.h"

#include <string>
#include <vector>

const int MAX_VOLUME = 10;
const double LOWEST_SENSITIVITY = 0.25;
const double HIGHEST_SENSITIVITY = 4;
const int HIGHEST_DEAD_ZONE_PERCENT = 50;
const int DEAD_ZONE_PERCENT_STEP = 5;

struct Settings {
    int musicVolume = MAX_VOLUME; // 0 silent to MAX_VOLUME, the game's own mix
    int effectsVolume = MAX_VOLUME;
    double mouseSensitivity = 1; // LOWEST_SENSITIVITY to HIGHEST_SENSITIVITY
    bool invertY = false;
    int padDeadZonePercent = 20;                // of the stick's travel, 0 to HIGHEST_DEAD_ZONE_PERCENT
    Difficulty difficulty = DEFAULT_DIFFICULTY; // taken by the next mission that starts
    bool hints = true;                          // the first flight's hints at the bottom of the view
    bool showFrameRate = false;                 // the frame-rate counter in a corner of the window
};

extern Settings settings;

// The options speak the story's language; the order of every caption pair in the table.
enum Language { LANGUAGE_ITALIAN, LANGUAGE_ENGLISH, LANGUAGE_COUNT };

// What Return does on a row of the options.
enum ReturnKey {
    RETURN_DOES_NOTHING,
    RETURN_CHANGES,       // as Right does: the switches
    RETURN_CATCHES_KEY,   // the next key pressed becomes the row's key
    RETURN_RESTORES_KEYS, // every flight key back to its default
    RETURN_KEY_COUNT
};

// How a row is read from the file, written, traced, shown and changed (Settings.cpp).
struct SettingKind;

struct SettingRow {
    const char* name; // in the file and the trace; null for a key's row (see settingName) and
                      // for a row only on screen
    const char* caption[LANGUAGE_COUNT];
    const SettingKind* kind;
    double lowest; // the range of a number; a value from the file outside it takes the nearest end
    double highest;
    double step;                 // what Left and Right add to a whole number
    const char* unit;            // after a whole number on screen: "%"
    int Settings::*whole;        // where a whole number lives
    double Settings::*fraction;  // where the mouse's sensitivity lives
    bool Settings::*flag;        // where a switch lives
    Difficulty Settings::*level; // where the difficulty lives
    Action held;                 // the flight action of a key's row
    bool opensGroup;             // the options leave a little room above it
};

extern const SettingRow settingRows[];
extern const int SETTING_ROW_COUNT;

// The names in the file and in the trace.
extern const char* const MUSIC_VOLUME_SETTING;
extern const char* const EFFECTS_VOLUME_SETTING;
extern const char* const MOUSE_SENSITIVITY_SETTING;
extern const char* const INVERT_Y_SETTING;
extern const char* const PAD_DEAD_ZONE_SETTING;
extern const char* const FULL_SCREEN_SETTING;
extern const char* const WINDOW_SIZE_SETTING;
extern const char* const DIFFICULTY_SETTING;
extern const char* const HINTS_SETTING;
extern const char* const SHOW_FRAME_RATE_SETTING;
// "key.thrust", "key.rollLeft", ...
std::string keySettingName(Action held);
// The row's name in the file and the trace; "" for a row only on screen.
std::string settingName(const SettingRow& row);

// Reads the settings file into `settings` and the binding table. What the file lacks or gets wrong
// takes its default: a value out of range its nearest, a key bound twice the default keys of the
// actions it was bound to. A file that cannot be read, or with lines the game does not take,
// costs one line on standard error; a file that cannot be read is never written over.
void loadSettings();

// Writes the settings and the keys to the settings file, with the lines of the file the game did
// not understand kept as they were. A failure is said on standard error, once.
void saveSettings();

// The settings reach the sound, the controls and the frame-rate counter.
void applySettings();

class DisplayModes;
// The window's size and full screen rows read and change the display the application hands here
// (none: the rows show a dash, as without a render system).
void setSettingsDisplay(DisplayModes* display);

// The `settings` trace line: every setting, the window's included.
void traceSettings();

// The value of a row as the options show it: "7", "1.4×", "Sì", "Veteran", "Left arrow",
// "800 × 600"; a dash for the window's rows without a render system; "" for a row with no value.
std::string settingValueCaption(const SettingRow& row, Language language);
ReturnKey returnKeyOf(const SettingRow& row);

// Every row's value as text, to tell what a change changed.
std::vector<std::string> settingValues();
// Left (-1) or Right (1) on a row, taking effect at once; false when it changed nothing (at an
// end, or a row Left and Right do not change).
bool stepSetting(const SettingRow& row, int direction);
// After a change: the settings applied, the file written when something in it changed, and a
// `setting` line traced for every row whose value is not what `before` holds.
void settingsChanged(const std::vector<std::string>& before);

// A key as the options show it: "W", "Space", "Freccia sinistra".
std::string keyLabel(int key, Language language);
// What a key does, as the options name it: "Thrust", "Pausa".
std::string actionLabel(Action action, Language language);

// The steps Left and Right take through the mouse's sensitivity.
double nextSensitivity(double from, int direction);

// The text of a sensitivity in the file and on screen: "1", "0.35", "2.8".
std::string sensitivityText(double sensitivity);
