#pragma once
// The options, opened from the main menu over the turning sky: the volumes, the mouse's
// sensitivity, invert Y, the pad's dead zone, full screen and the window's size, and the key of
// every flight action. Up and Down choose a row, Left and Right change it, Return rebinds a key
// (the next key pressed) or restores the default keys, Esc goes back to the menu. Every change
// takes effect at once, is written to the settings file and traced.
#include "input/Actions.h"

#include <OgreColourValue.h>

#include <string>
#include <vector>

namespace Ogre {
class Overlay;
class OverlayElement;
} // namespace Ogre

class OptionsScreen {
public:
    OptionsScreen();
    ~OptionsScreen();

    void show();
    void hide();
    // A command of the player's; false when it leaves the screen.
    bool command(Action action);
    // The key pressed after Return on a key's row.
    void keyCaught(int key);

    int selectedRow = 0;
    bool waitingForKey = false;
    Ogre::Overlay* overlay = nullptr;
    std::vector<Ogre::OverlayElement*> names;
    std::vector<Ogre::OverlayElement*> values;
    Ogre::OverlayElement* status = nullptr;
    Ogre::OverlayElement* hint = nullptr;
    Ogre::ColourValue normalColour = Ogre::ColourValue::White;

private:
    void change(int direction);
    void accept();
    void refresh();
    std::string valueCaption(int row) const;
    void restoreKeys();
};

// The rows, top to bottom.
enum OptionRowKind {
    OPTION_MUSIC_VOLUME,
    OPTION_EFFECTS_VOLUME,
    OPTION_MOUSE_SENSITIVITY,
    OPTION_INVERT_Y,
    OPTION_PAD_DEAD_ZONE,
    OPTION_FULL_SCREEN,
    OPTION_WINDOW_SIZE,
    OPTION_KEY,
    OPTION_DEFAULT_KEYS,
};

struct OptionRow {
    const char* label;
    OptionRowKind kind;
    Action held; // for OPTION_KEY
};

extern const OptionRow OPTION_ROWS[];
extern const int OPTION_ROW_COUNT;

// What a key does, as the options name it: "Thrust", "Pause".
std::string actionLabel(Action action);
// A key as the options show it: "W", "Space", "Left arrow".
std::string keyLabel(int key);
