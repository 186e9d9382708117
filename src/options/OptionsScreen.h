#pragma once
// The options, opened from the main menu over the turning sky (or from wherever else the game
// offers them): the rows of the settings table (options/Settings.h), in the story's language. Up and
// Down choose a row, Left and Right change it, Return rebinds a key (the next key pressed),
// restores the default keys or turns a switch over, Esc goes back. Every change takes effect at
// once, is written to the settings file and traced.
#include "input/Actions.h"
#include "options/Settings.h"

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

    // In the story's language as it is now: the main menu may have changed it since the last visit.
    void show();
    void hide();
    // A command of the player's; false when it leaves the screen.
    bool command(Action action);
    // The key pressed after Return on a key's row.
    void keyCaught(int key);

    int selectedRow = 0;
    bool waitingForKey = false;
    Language language = LANGUAGE_ITALIAN;
    Ogre::Overlay* overlay = nullptr;
    Ogre::OverlayElement* title = nullptr;
    std::vector<Ogre::OverlayElement*> names;
    std::vector<Ogre::OverlayElement*> values;
    Ogre::OverlayElement* status = nullptr;
    Ogre::OverlayElement* hint = nullptr;
    Ogre::ColourValue normalColour = Ogre::ColourValue::White;

private:
    void speak(Language spoken);
    void change(int direction);
    void accept();
    void refresh();
    std::string valueCaption(int row) const;
    std::string hintCaption() const;
    void restoreKeys();
};
