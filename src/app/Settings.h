#pragma once
// The player's settings, kept in the settings file from one run to the next: the volumes, how the
// mouse and the pad steer, and the keys of the flight actions. The keys live in the binding
// table; the window's size and full screen live in the engine's configuration (ogre.cfg), as the
// engine's own dialog keeps them. A change takes effect at once and is written at once.
#include "input/Actions.h"
#include "ships/Difficulty.h"

#include <string>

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
};

extern Settings settings;

// The names in the file and in the trace.
extern const char* const MUSIC_VOLUME_SETTING;
extern const char* const EFFECTS_VOLUME_SETTING;
extern const char* const MOUSE_SENSITIVITY_SETTING;
extern const char* const INVERT_Y_SETTING;
extern const char* const PAD_DEAD_ZONE_SETTING;
extern const char* const FULL_SCREEN_SETTING;
extern const char* const WINDOW_SIZE_SETTING;
// "key.thrust", "key.rollLeft", ...
std::string keySettingName(Action held);

// Reads the settings file into `settings` and the binding table. What the file lacks or gets wrong
// takes its default: a value out of range its nearest, a key bound twice the default keys of the
// actions it was bound to. A file that cannot be read, or with lines the game does not take,
// costs one line on standard error; a file that cannot be read is never written over.
void loadSettings();

// Writes the settings and the keys to the settings file, with the lines of the file the game did
// not understand kept as they were. A failure is said on standard error, once.
void saveSettings();

// The settings reach the sound and the controls.
void applySettings();

// The `settings` trace line: every setting, the window's included.
void traceSettings();

// The steps Left and Right take through the mouse's sensitivity.
double nextSensitivity(double from, int direction);

// The text of a sensitivity in the file and on screen: "1", "0.35", "2.8".
std::string sensitivityText(double sensitivity);
