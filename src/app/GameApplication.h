#pragma once
// The application shell: the one object that sets the engine and the game up, runs the frame
// loop and shuts everything down. It is the application state (`game`) plus the platform objects the
// rest of the game never sees.
#include "app/FrameSteps.h"
#include "options/DisplayMode.h"
#include "session/AppState.h"

namespace Ogre {
class OverlaySystem;
class LogManager;
} // namespace Ogre
struct SDL_Window;

class EventProcessor;
class Gamepad;
class InputRecorder;
class InputReplay;
class Autopilot;

class GameApplication : public AppState {
public:
    GameApplication();
    ~GameApplication();

    bool setup();
    void run();
    // Deletes the event processor, the listeners and the engine root, and closes the window.
    void shutdown();
    // False, with the reason on standard error, when the recording could not be written whole.
    bool finishRecording();

    Ogre::LogManager* logManager = nullptr;
    Ogre::OverlaySystem* overlaySystem = nullptr;
    SDL_Window* sdlWindow = nullptr;
    InputReplay* inputReplay = nullptr;
    InputRecorder* inputRecorder = nullptr;
    Gamepad* gamepad = nullptr;
    bool mouseCaptured = false;
    Autopilot* autopilot = nullptr;
    FrameSteps frameSteps;
    double lastFrameClock = 0; // seconds on the real clock when the last frame began
    DisplayModes display;      // the window's size and full screen, as the options change them

private:
    FramePlan planFrame();
    void chooseRenderSystem(bool configReadable);
    void createWindow();
    void quitFromWindowClose();
};

extern GameApplication application;

// The game's answers to its window, which set-up gives the event processor: losing the focus
// lets go of every control and pauses the game, a new size refits the cameras and the measure of
// pointer travel. The engine tests wire them the same way.
void connectWindowEvents(EventProcessor* events);
// Every camera takes the viewport's proportions, so a resized window shows an undistorted picture.
void fitCamerasToViewport();
// The mouse steers the ship only while the player flies a mission and it is not paused; everywhere
// else, a demo included, the player needs the pointer.
bool mouseCaptureWanted();
void updateMouseCapture();
