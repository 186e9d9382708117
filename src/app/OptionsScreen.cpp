/*
 * Drives the options overlay: one row per OPTION_ROWS entry, with a name column and a value
 * column, plus a status line and a key hint. command receives menu actions and either moves the
 * selection, steps the selected setting through change, or starts a key capture through accept;
 * the captured key then arrives at keyCaught. Each change applies and saves the settings or the
 * display mode and writes a trace line with the setting's new value. refresh redraws every caption
 * and colour from the current settings, so the overlay holds no value of its own.
 */
#include "app/OptionsScreen.h"

#include "app/DisplayMode.h"
#include "app/Settings.h"
#include "base/GameState.h"
#include "base/Trace.h"
#include "input/Bindings.h"
#include "input/Controls.h"
#include "platform/KeyCodes.h"
#include "story/Presentation.h"

#include <OgreOverlay.h>
#include <OgreOverlayContainer.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>

#include <algorithm>
#include <iterator>

// The order is the screen order and what selectedRow indexes; each OPTION_KEY row names the held
// action its key drives, the other rows use ACTION_NONE.
const OptionRow OPTION_ROWS[] = {
    {"Music volume", OPTION_MUSIC_VOLUME, ACTION_NONE},
    {"Effects volume", OPTION_EFFECTS_VOLUME, ACTION_NONE},
    {"Mouse sensitivity", OPTION_MOUSE_SENSITIVITY, ACTION_NONE},
    {"Invert Y, mouse and pad", OPTION_INVERT_Y, ACTION_NONE},
    {"Pad dead zone", OPTION_PAD_DEAD_ZONE, ACTION_NONE},
    {"Full screen", OPTION_FULL_SCREEN, ACTION_NONE},
    {"Window size", OPTION_WINDOW_SIZE, ACTION_NONE},
    {"Thrust", OPTION_KEY, ACTION_THRUST},
    {"Roll left", OPTION_KEY, ACTION_ROLL_LEFT},
    {"Roll right", OPTION_KEY, ACTION_ROLL_RIGHT},
    {"Lasers", OPTION_KEY, ACTION_LASERS},
    {"Missiles", OPTION_KEY, ACTION_MISSILES},
    {"Turn left", OPTION_KEY, ACTION_TURN_LEFT},
    {"Turn right", OPTION_KEY, ACTION_TURN_RIGHT},
    {"Nose down", OPTION_KEY, ACTION_NOSE_DOWN},
    {"Nose up", OPTION_KEY, ACTION_NOSE_UP},
    {"Default keys", OPTION_DEFAULT_KEYS, ACTION_NONE},
};
// The count comes from the table, so the constructor, destructor and refresh follow any row added
// to it.
const int OPTION_ROW_COUNT = static_cast<int>(std::size(OPTION_ROWS));

static const char* const OVERLAY_NAME = "Tholm/OptionsOverlay";
static const char* const TITLE_ELEMENT = "Tholm/OptionsTitle";
static const char* const NAME_ELEMENT = "Tholm/OptionName";
static const char* const VALUE_ELEMENT = "Tholm/OptionValue";
static const char* const STATUS_ELEMENT = "Tholm/OptionsStatus";
static const char* const HINT_ELEMENT = "Tholm/OptionsHint";
static const char* const TITLE_CAPTION = "Options";
// Shown for the display rows when there is no current video mode.
static const char* const NO_VALUE = "\u2014";
static const char* const WAITING_CAPTION = "press a key\u2026";
static const char* const BACK_HINT = "Esc: back to the menu";

// Names the options give what a key can do, beyond the flight actions of the rows.
static const struct {
    Action action;
    const char* label;
} commandLabels[] = {
    {ACTION_PAUSE, "Pause"},
    {ACTION_SKIP, "Skip"},
    {ACTION_BACK, "Quit"},
    {ACTION_STOP_TURN, "Stop the turn"},
};

// Readable names for keys that replace keyName's; any other key falls back to keyName.
static const struct {
    int key;
    const char* label;
} keyLabels[] = {
    {KC_SPACE, "Space"},        {KC_RETURN, "Return"},
    {KC_LEFT, "Left arrow"},    {KC_RIGHT, "Right arrow"},
    {KC_UP, "Up arrow"},        {KC_DOWN, "Down arrow"},
    {KC_LCONTROL, "Left Ctrl"}, {KC_RCONTROL, "Right Ctrl"},
    {KC_LSHIFT, "Left Shift"},  {KC_RSHIFT, "Right Shift"},
    {KC_LMENU, "Left Alt"},     {KC_RMENU, "Right Alt"},
    {KC_BACK, "Backspace"},     {KC_TAB, "Tab"},
    {KC_CAPITAL, "Caps Lock"},  {KC_NUMPADENTER, "Enter"},
    {KC_PGUP, "Page Up"},       {KC_PGDOWN, "Page Down"},
};

// The lookup goes a key row's label first, then commandLabels, then actionName, then an empty
// string when actionName gives null: ACTION_THRUST gives "Thrust", ACTION_PAUSE gives "Pause".
std::string actionLabel(Action action) {
    for (const OptionRow& row : OPTION_ROWS) {
        if (row.kind == OPTION_KEY && row.held == action)
            return row.label;
    }
    for (const auto& command : commandLabels) {
        if (command.action == action)
            return command.label;
    }
    const char* name = actionName(action);
    return name ? name : "";
}

std::string keyLabel(int key) {
    for (const auto& known : keyLabels) {
        if (known.key == key)
            return known.label;
    }
    return keyName(static_cast<KeyCode>(key));
}

static Ogre::OverlayElement* element(const char* name) {
    return Ogre::OverlayManager::getSingleton().getOverlayElement(name);
}

// The row under the first, made like it: the script gives the first row its look.
static Ogre::OverlayElement* rowLike(Ogre::OverlayElement* first, int row) {
    // The name is the first's with "/row" appended, so row 1 of "Tholm/OptionName" is
    // "Tholm/OptionName/1"; each row sits one element height lower than the one before, so the
    // rows stack with no gap.
    Ogre::OverlayElement* made = Ogre::OverlayManager::getSingleton().createOverlayElement(
        first->getTypeName(), first->getName() + "/" + std::to_string(row));
    first->copyParametersTo(made);
    made->setTop(first->getTop() + static_cast<Ogre::Real>(row) * first->getHeight());
    // Added to the first row's container, so it shows and hides with it.
    first->getParent()->addChild(made);
    return made;
}

OptionsScreen::OptionsScreen() {
    overlay = findOverlay(OVERLAY_NAME);
    overlay->hide();
    element(TITLE_ELEMENT)->setCaption(TITLE_CAPTION);
    status = element(STATUS_ELEMENT);
    hint = element(HINT_ELEMENT);
    names.push_back(element(NAME_ELEMENT));
    values.push_back(element(VALUE_ELEMENT));
    // Row 0 is the script's own element and rows 1 on are made, which is why the destructor starts
    // at row 1.
    for (int row = 1; row < OPTION_ROW_COUNT; ++row) {
        names.push_back(rowLike(names[0], row));
        values.push_back(rowLike(values[0], row));
    }
    for (int row = 0; row < OPTION_ROW_COUNT; ++row)
        names[row]->setCaption(OPTION_ROWS[row].label);
    // The colour for unselected rows is read from the script's first row before refresh colours
    // any row.
    normalColour = names[0]->getColour();
}

OptionsScreen::~OptionsScreen() {
    Ogre::OverlayManager& manager = Ogre::OverlayManager::getSingleton();
    // Only the made rows are destroyed, each taken from its parent first; row 0 belongs to the
    // overlay script.
    for (int row = 1; row < OPTION_ROW_COUNT; ++row) {
        for (Ogre::OverlayElement* made : {names[row], values[row]}) {
            made->getParent()->removeChild(made->getName());
            manager.destroyOverlayElement(made);
        }
    }
}

void OptionsScreen::show() {
    // Showing always starts with no pending key capture and an empty status.
    waitingForKey = false;
    status->setCaption("");
    refresh();
    overlay->show();
}

void OptionsScreen::hide() {
    overlay->hide();
}

// Each setting is traced with its value in its own type.
static void traceSetting(const std::string& name, const std::string& value) {
    TraceLine("setting").field("name", name).field("value", value);
}

static void traceSetting(const char* name, int value) {
    TraceLine("setting").field("name", name).field("value", value);
}

static void traceSetting(const char* name, double value) {
    TraceLine("setting").field("name", name).field("value", value);
}

static void traceSetting(const char* name, bool value) {
    TraceLine("setting").field("name", name).field("value", value);
}

// One step of a whole setting; false when it is at its end already.
static bool step(int* value, int direction, int by, int highest) {
    // Clamped to 0 through highest: a value of 5 stepped down by 10 gives 0; from 0 the same step
    // gives 0 again, so step returns false and nothing is applied, saved or traced.
    const int next = std::min(std::max(*value + direction * by, 0), highest);
    if (next == *value)
        return false;
    *value = next;
    return true;
}

static void settingChanged() {
    // Each changed setting is applied at once and then saved.
    applySettings();
    saveSettings();
}

static void changeWindowSize(int direction) {
    const DisplayMode now = currentDisplayMode();
    const std::vector<std::string> modes = videoModes();
    // The current mode must be in the list of video modes; if it is not, nothing changes.
    auto current = std::find(modes.begin(), modes.end(), now.videoMode);
    if (current == modes.end())
        return;
    // At index 2 of five modes, direction -1 selects index 1; a step before the first or past the
    // last does nothing.
    const long at = (current - modes.begin()) + direction;
    if (at < 0 || at >= static_cast<long>(modes.size()))
        return;
    DisplayMode mode = now;
    mode.videoMode = modes[static_cast<size_t>(at)];
    changeDisplayMode(mode);
    // The trace reads the mode back after the change.
    traceSetting(WINDOW_SIZE_SETTING, windowSizeText(currentDisplayMode().videoMode));
}

// Full screen may take another size than the window had, and the window its own size back.
static void toggleFullScreen() {
    const DisplayMode before = currentDisplayMode();
    // With no current video mode there is nothing to toggle, matching the dash the row shows.
    if (before.videoMode.empty())
        return;
    DisplayMode mode = before;
    mode.fullScreen = !mode.fullScreen;
    changeDisplayMode(mode);
    const DisplayMode after = currentDisplayMode();
    traceSetting(FULL_SCREEN_SETTING, after.fullScreen);
    // The size is traced only when it differs from the one before the toggle.
    if (windowSizeText(after.videoMode) != windowSizeText(before.videoMode))
        traceSetting(WINDOW_SIZE_SETTING, windowSizeText(after.videoMode));
}

void OptionsScreen::change(int direction) {
    // Each stepped setting returns at once when the step changed nothing, so nothing is applied,
    // saved or traced.
    switch (OPTION_ROWS[selectedRow].kind) {
    case OPTION_MUSIC_VOLUME:
        if (!step(&settings.musicVolume, direction, 1, MAX_VOLUME))
            return;
        settingChanged();
        traceSetting(MUSIC_VOLUME_SETTING, settings.musicVolume);
        return;
    case OPTION_EFFECTS_VOLUME:
        if (!step(&settings.effectsVolume, direction, 1, MAX_VOLUME))
            return;
        settingChanged();
        traceSetting(EFFECTS_VOLUME_SETTING, settings.effectsVolume);
        return;
    case OPTION_MOUSE_SENSITIVITY: {
        const double next = nextSensitivity(settings.mouseSensitivity, direction);
        // nextSensitivity may return the value it was given, and the equality test then ends the
        // change.
        if (next == settings.mouseSensitivity)
            return;
        settings.mouseSensitivity = next;
        settingChanged();
        traceSetting(MOUSE_SENSITIVITY_SETTING, settings.mouseSensitivity);
        return;
    }
    case OPTION_INVERT_Y:
        // Invert Y flips whichever way the step goes.
        settings.invertY = !settings.invertY;
        settingChanged();
        traceSetting(INVERT_Y_SETTING, settings.invertY);
        return;
    case OPTION_PAD_DEAD_ZONE:
        if (!step(&settings.padDeadZonePercent, direction, DEAD_ZONE_PERCENT_STEP, HIGHEST_DEAD_ZONE_PERCENT))
            return;
        settingChanged();
        traceSetting(PAD_DEAD_ZONE_SETTING, settings.padDeadZonePercent);
        return;
    case OPTION_FULL_SCREEN:
        // The display rows go through the display-mode functions instead of settingChanged.
        toggleFullScreen();
        return;
    case OPTION_WINDOW_SIZE:
        changeWindowSize(direction);
        return;
    // Key rows and the default-keys row change only through accept.
    case OPTION_KEY:
    case OPTION_DEFAULT_KEYS:
        return;
    }
}

void OptionsScreen::restoreKeys() {
    // The keys are copied before the restore, so only the keys it actually changed are traced;
    // held actions are taken as numbered 0 up to HELD_ACTION_COUNT.
    int before[HELD_ACTION_COUNT];
    for (int action = 0; action < HELD_ACTION_COUNT; ++action)
        before[action] = keyForAction(static_cast<Action>(action));
    restoreDefaultKeys();
    saveSettings();
    for (int action = 0; action < HELD_ACTION_COUNT; ++action) {
        const Action held = static_cast<Action>(action);
        if (keyForAction(held) != before[action])
            traceSetting(keySettingName(held), keyName(static_cast<KeyCode>(keyForAction(held))));
    }
    status->setCaption("Every key is back to its default.");
}

void OptionsScreen::accept() {
    const OptionRow& row = OPTION_ROWS[selectedRow];
    switch (row.kind) {
    // Rows with two states treat Return as a step right.
    case OPTION_INVERT_Y:
    case OPTION_FULL_SCREEN:
        change(1);
        return;
    case OPTION_KEY:
        waitingForKey = true;
        // The controls then hand the next key to keyCaught, and meanwhile the selected row shows
        // the waiting caption.
        game.controls->catchNextKey = true;
        status->setCaption("");
        return;
    case OPTION_DEFAULT_KEYS:
        restoreKeys();
        return;
    default:
        return;
    }
}

bool OptionsScreen::command(Action action) {
    if (waitingForKey) {
        // A pad cannot name a key: B gives up waiting, the rest waits on.
        if (action == ACTION_BACK) {
            waitingForKey = false;
            game.controls->catchNextKey = false;
            refresh();
        }
        return true;
    }
    // ACTION_BACK returns false so the caller leaves the options; every other action is consumed
    // and returns true.
    switch (action) {
    case ACTION_BACK:
        return false;
    case ACTION_MENU_UP:
        // The selection stops at the ends: Up on row 0 stays on row 0.
        selectedRow = std::max(selectedRow - 1, 0);
        status->setCaption("");
        break;
    case ACTION_MENU_DOWN:
        selectedRow = std::min(selectedRow + 1, OPTION_ROW_COUNT - 1);
        status->setCaption("");
        break;
    case ACTION_MENU_LEFT:
        change(-1);
        break;
    case ACTION_MENU_RIGHT:
        change(1);
        break;
    case ACTION_ACCEPT:
        accept();
        break;
    default:
        // Any other action is swallowed without a redraw.
        return true;
    }
    refresh();
    return true;
}

void OptionsScreen::keyCaught(int key) {
    if (!waitingForKey)
        return;
    // Any caught key ends the wait, whether or not it is bound.
    waitingForKey = false;
    const Action held = OPTION_ROWS[selectedRow].held;
    const int current = keyForAction(held);
    // Escape, or the key the action already has, ends the capture with the binding unchanged.
    if (key == KC_ESCAPE || key == current) {
        refresh();
        return;
    }
    // When bindKey refuses, the key belongs to another flight action, and the status names both,
    // as "X is in use for Lasers: Thrust keeps Y."
    if (!bindKey(held, key)) {
        status->setCaption(keyLabel(key) + " is in use for " + actionLabel(flightActionOfKey(key)) + ": " +
                           actionLabel(held) + " keeps " + keyLabel(current) + ".");
        refresh();
        return;
    }
    // Settings are saved only after a binding succeeds.
    saveSettings();
    traceSetting(keySettingName(held), keyName(static_cast<KeyCode>(key)));
    refresh();
}

std::string OptionsScreen::valueCaption(int row) const {
    switch (OPTION_ROWS[row].kind) {
    case OPTION_MUSIC_VOLUME:
        return std::to_string(settings.musicVolume);
    case OPTION_EFFECTS_VOLUME:
        return std::to_string(settings.effectsVolume);
    case OPTION_MOUSE_SENSITIVITY:
        return sensitivityText(settings.mouseSensitivity) + "\u00d7";
    case OPTION_INVERT_Y:
        return settings.invertY ? "Yes" : "No";
    case OPTION_PAD_DEAD_ZONE:
        return std::to_string(settings.padDeadZonePercent) + "%";
    case OPTION_FULL_SCREEN: {
        const DisplayMode mode = currentDisplayMode();
        if (mode.videoMode.empty())
            return NO_VALUE;
        return mode.fullScreen ? "Yes" : "No";
    }
    case OPTION_WINDOW_SIZE: {
        const DisplayMode mode = currentDisplayMode();
        return mode.videoMode.empty() ? NO_VALUE : videoModeCaption(mode.videoMode);
    }
    case OPTION_KEY:
        // Only the selected row shows the waiting caption while a key is awaited.
        if (waitingForKey && row == selectedRow)
            return WAITING_CAPTION;
        return keyLabel(keyForAction(OPTION_ROWS[row].held));
    case OPTION_DEFAULT_KEYS:
        return "";
    }
    return "";
}

static std::string hintFor(const OptionRow& row, bool waitingForKey) {
    // While waiting, the hint names the action and the key Escape would keep.
    if (waitingForKey)
        return "Press the key for " + actionLabel(row.held) + " \u00b7 Esc: keep " +
               keyLabel(keyForAction(row.held));
    switch (row.kind) {
    case OPTION_KEY:
        return std::string("Return, then the new key \u00b7 ") + BACK_HINT;
    case OPTION_DEFAULT_KEYS:
        return std::string("Return: every key back to its default \u00b7 ") + BACK_HINT;
    case OPTION_INVERT_Y:
    case OPTION_FULL_SCREEN:
        return std::string("Left, Right or Return: change \u00b7 ") + BACK_HINT;
    default:
        return std::string("Left, Right: change \u00b7 ") + BACK_HINT;
    }
}

void OptionsScreen::refresh() {
    for (int row = 0; row < OPTION_ROW_COUNT; ++row) {
        // The selected row is green in both columns and the other rows take the script's colour.
        const Ogre::ColourValue colour = row == selectedRow ? Ogre::ColourValue::Green : normalColour;
        names[row]->setColour(colour);
        values[row]->setColour(colour);
        // Each value is rebuilt from the settings or the display mode on every refresh.
        values[row]->setCaption(valueCaption(row));
    }
    hint->setCaption(hintFor(OPTION_ROWS[selectedRow], waitingForKey));
}
