#pragma once
// The application shell: the one object that sets the engine and the game up, runs the frame
// loop and shuts everything down. It is the game state (`game`) plus the platform objects the
// rest of the game never sees.
#include "base/GameState.h"

namespace Ogre {
class OverlaySystem;
class LogManager;
} // namespace Ogre
struct SDL_Window;

class InputReplay;
class Autopilot;

class GameApplication : public GameState {
public:
    GameApplication() {}
    ~GameApplication();

    bool setup();
    void run();
    // Deletes the event processor, the listeners and the engine root, and closes the window.
    void shutdown();

    Ogre::LogManager* logManager = nullptr;
    Ogre::OverlaySystem* overlaySystem = nullptr;
    SDL_Window* sdlWindow = nullptr;
    InputReplay* inputReplay = nullptr;
    Autopilot* autopilot = nullptr;

private:
    void chooseRenderSystem(bool configReadable);
    void createWindow();
    void quitFromWindowClose();
};

extern GameApplication application;
