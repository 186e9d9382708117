#pragma once
// The one application object. Its public members are the game's process-wide state: every
// unit reads and writes them directly through the global `game`.
#include <cstdint>

namespace Ogre {
class Root;
class RenderWindow;
class SceneManager;
class Camera;
class Viewport;
class Overlay;
class OverlaySystem;
class LogManager;
} // namespace Ogre
struct SDL_Window;

class EventProcessor;
class SoundManager;
class Keyboard;
class Mouse;
class Rendering;
class GameController;
class DialogManager;
class Presentation;
class InputReplay;

class GameApplication {
public:
    GameApplication() {}
    ~GameApplication();

    bool setup();
    void run();
    // Deletes the event processor, the listeners and the engine root, and closes the window.
    void shutdown();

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

    // Platform objects the engine's old interface did not need.
    Ogre::LogManager* logManager = nullptr;
    Ogre::OverlaySystem* overlaySystem = nullptr;
    SDL_Window* sdlWindow = nullptr;
    InputReplay* inputReplay = nullptr;

private:
    void chooseRenderSystem();
    void createWindow();
    void quitFromWindowClose();
};

extern GameApplication game;
