#pragma once
// The game's process-wide state: the engine objects, the long-lived game objects, the screen that
// is up and the flags that go with it. Every unit reads them through the one global `game`; the
// application shell fills them in at set-up, and its screen flow alone changes the screen.
#include "base/Screen.h"

#include <cstdint>

namespace Ogre {
class Root;
class RenderWindow;
class SceneManager;
class Camera;
class Viewport;
class Overlay;
} // namespace Ogre

class EventProcessor;
class SoundManager;
class Keyboard;
class Mouse;
class Controls;
class Rendering;
class GameController;
class DialogManager;
class Presentation;
class OptionsScreen;
class PauseMenu;
class FrameRateCounter;

class GameState {
public:
    Ogre::Root* root = nullptr;
    Ogre::RenderWindow* window = nullptr;
    Ogre::SceneManager* sceneManager = nullptr;
    Ogre::Camera* camera = nullptr;
    Ogre::Camera* externCamera = nullptr;
    Ogre::Viewport* viewport = nullptr;
    EventProcessor* eventProcessor = nullptr;
    SoundManager* soundManager = nullptr;
    Keyboard* keyboard = nullptr;
    Mouse* mouse = nullptr;
    Rendering* rendering = nullptr;
    GameController* controller = nullptr;
    Ogre::Overlay* storyOverlay = nullptr;
    Ogre::Overlay* missionOverlay = nullptr;
    DialogManager* dialogManager = nullptr;
    bool dialogMode = false;
    bool dialogPending = false;
    int32_t missionNumber = 0;
    bool english = false;
    bool startLevel = false;
    bool presentationMode = false;
    bool autosave = false;
    Presentation* presentation = nullptr;

    GameScreen screen = SCREEN_MENU;
    bool paused = false;          // over any screen: nothing of the game advances
    Controls* controls = nullptr; // what the player's hands hold, whatever the device
    OptionsScreen* options = nullptr;
    // The menu Esc opens over the paused game: what it shows, and its overlay.
    PauseMenuState pauseMenuState = PAUSE_MENU_CLOSED;
    PauseMenu* pauseMenu = nullptr;
    FrameRateCounter* frameRate = nullptr; // over every screen, when the settings ask for it
};

extern GameState& game;
