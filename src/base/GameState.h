#pragma once
// The game's process-wide state: the engine objects, the long-lived game objects, and the flags
// that decide who owns a frame (the menu, the story, or a mission). Every unit reads and writes
// them directly through the one global `game`; the application shell fills them in at set-up.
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
class Rendering;
class GameController;
class DialogManager;
class Presentation;
class Level;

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
};

extern GameState& game;

// What the game's units ask of the application shell, which owns the frame loop and the
// controller and answers these.
bool gamePaused();      // nothing of the game advances
void toggleGamePause(); // the P key: the game and its sound stop, or go on
Level* currentLevel();  // the mission being flown, if any
