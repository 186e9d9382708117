#pragma once
// The running game's shared state: the global `game`, that is the engine table and the game's
// flow, the engine's own objects, and pointers to the long-lived objects of the layers above
// (declared here, never included). The layers that run the game (options, pilots, flow, replay)
// and the application read it; the game below them (base to world) is handed what it needs. The
// application defines it.
#include "base/Engine.h"
#include "base/Screen.h"

namespace Ogre {
class Root;
class RenderWindow;
} // namespace Ogre

class EventProcessor;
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

class AppState : public Engine, public GameFlow {
public:
    Ogre::Root* root = nullptr;
    Ogre::RenderWindow* window = nullptr;
    EventProcessor* eventProcessor = nullptr;
    Keyboard* keyboard = nullptr;
    Mouse* mouse = nullptr;
    Rendering* rendering = nullptr;
    GameController* controller = nullptr;
    DialogManager* dialogManager = nullptr;
    Presentation* presentation = nullptr;
    Controls* controls = nullptr; // what the player's hands hold, whatever the device
    OptionsScreen* options = nullptr;
    PauseMenu* pauseMenu = nullptr;        // the menu Esc opens over the paused game
    FrameRateCounter* frameRate = nullptr; // over every screen, when the settings ask for it
};

extern AppState& game;
