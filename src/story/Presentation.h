#pragma once
// The first screen: a slowly turning sky box behind the title and the main menu (Start, Continue,
// Autosave, Language, Options), with the menu music playing.
#include "base/Engine.h"
#include "base/Screen.h"

#include <OgreColourValue.h>

namespace Ogre {
class Overlay;
class OverlayElement;
class SceneNode;
} // namespace Ogre

// The menu's entries, numbered as `selectedItem` counts them.
enum MenuEntry { MENU_START = 1, MENU_CONTINUE, MENU_AUTOSAVE, MENU_LANGUAGE, MENU_OPTIONS };
const int MENU_ENTRY_COUNT = MENU_OPTIONS;

// The sky turning behind the menu.
const char* const MENU_SKY_BOX_MATERIAL = "THOLM/ely7";
// The cube map that material names, known before its script is read so that its faces can be
// decoded early; a test checks the two agree.
const char* const MENU_SKY_BOX_TEXTURE = "ely7.png";

// The title over the menu.
const char* const MENU_TITLE_CAPTION = "    T.H.O.L.M.\n\n Zedodovez";

// What a player can do in the menu, whatever key or button asked for it.
enum MenuAction { MENU_PREVIOUS, MENU_NEXT, MENU_CHANGE_OPTION, MENU_CHOOSE };

// What choosing an entry asks the game to do.
enum MenuChoice { MENU_CHOICE_NONE, MENU_CHOICE_START, MENU_CHOICE_CONTINUE, MENU_CHOICE_OPTIONS };

class DialogManager;

class Presentation {
public:
    // What it is handed outlives it. Autosave and Language change flow; a new language reloads
    // the story.
    Presentation(const Engine& engine, GameFlow& flow, DialogManager& dialogs);
    void update(float dt);
    void refreshMenu();
    MenuChoice menuAction(MenuAction action);
    // Start and Continue: the menu and the presentation scene go.
    void leave();
    // After a demo: the scene, the menu and its music come back, the selection as it was.
    void enter();

    const Engine& engine;
    GameFlow& flow;
    DialogManager& dialogs;
    Ogre::Overlay* menuOverlay = nullptr;
    Ogre::OverlayElement* titleElement = nullptr;
    Ogre::OverlayElement* startItem = nullptr;
    Ogre::OverlayElement* continueItem = nullptr;
    Ogre::OverlayElement* autosaveItem = nullptr;
    Ogre::OverlayElement* languageItem = nullptr;
    Ogre::OverlayElement* optionsItem = nullptr;
    int selectedItem = 1;
    Ogre::ColourValue normalColour = Ogre::ColourValue::White;
    Ogre::SceneNode* cameraNode = nullptr;

private:
    void toggleAutosave();
    void toggleLanguage();
};

// Overlays are looked up by name; a missing one is an engine failure like any missing resource.
Ogre::Overlay* findOverlay(const char* name);
