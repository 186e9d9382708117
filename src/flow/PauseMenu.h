#pragma once
// The small menu Esc opens over the paused game, on every screen but the main menu: Resume,
// Options, Restart mission (in a mission and in the defeat dialog), Main menu and Quit, in the
// story's language. Up and Down choose an entry; what the chosen entry does is the game's.
#include <OgreColourValue.h>

#include <vector>

namespace Ogre {
class Overlay;
class OverlayElement;
} // namespace Ogre

enum PauseEntry {
    PAUSE_RESUME,
    PAUSE_OPTIONS,
    PAUSE_RESTART,
    PAUSE_MAIN_MENU,
    PAUSE_QUIT,
    PAUSE_ENTRY_COUNT
};

class PauseMenu {
public:
    PauseMenu();
    ~PauseMenu();

    // Resume highlighted, Restart mission offered or not.
    void show(bool offerRestart, bool english);
    // Back from the options: as it was left.
    void showAgain();
    void hide();
    // Up (-1) or down (1), stopping at the ends as the main menu does.
    void move(int direction);
    PauseEntry highlighted() const { return offered[static_cast<size_t>(selected)]; }

    std::vector<PauseEntry> offered; // top to bottom
    int selected = 0;
    Ogre::Overlay* overlay = nullptr;
    Ogre::OverlayElement* backdrop = nullptr;
    Ogre::OverlayElement* title = nullptr;
    std::vector<Ogre::OverlayElement*> rows; // one for each entry there can be
    Ogre::ColourValue normalColour = Ogre::ColourValue::White;

private:
    void refresh();

    float fullHeight = 0; // the backdrop's, with every entry offered
};

// The entry's word in the trace's `pauseMenu` lines: "resume", "options", "restart", ...
const char* pauseEntryName(PauseEntry entry);
// The entry as the menu shows it, in Italian or English.
const char* pauseEntryCaption(PauseEntry entry, bool english);
