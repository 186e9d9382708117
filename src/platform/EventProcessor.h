#pragma once
// Delivers keyboard and mouse input to the game's listeners, between frames, on the engine
// thread. Real input comes from SDL; the input replay feeds the same entry points.
#include "platform/InputEvents.h"

#include <vector>

struct SDL_Window;
union SDL_Event;
namespace Ogre {
class RenderWindow;
}

class EventProcessor {
public:
    void initialise(SDL_Window* window, Ogre::RenderWindow* renderWindow);
    void addKeyListener(KeyListener* listener) { keyListeners.push_back(listener); }
    void addMouseListener(MouseListener* listener) { mouseListeners.push_back(listener); }
    void addMouseMotionListener(MouseMotionListener* listener) { motionListeners.push_back(listener); }
    void startProcessingEvents(bool start) { processing = start; }

    // Drains SDL's queue and dispatches what it holds. Call once between two frames.
    void processEvents();

    // The paths every input takes, real or replayed. A press is followed at once by its click;
    // auto-repeat never reaches them.
    void keyDown(int key);
    void keyUp(int key);
    void buttonDown(int buttonMask);
    void buttonUp(int buttonMask);
    void motion(int dxPixels, int dyPixels);

    // The size relative mouse motion is measured against: the window's, or without a window the
    // nominal size below (1 x 1 passes pixel counts on as they are).
    void motionWindowSize(int* width, int* height) const;
    int nominalWidth = 1;
    int nominalHeight = 1;

    bool closeRequested = false;        // the window manager asked the window to close
    void (*afterEachEvent)() = nullptr; // lets the game observe every event's effect

private:
    void dispatchSdlEvent(const SDL_Event& event);
    void finishEvent();

    std::vector<KeyListener*> keyListeners;
    std::vector<MouseListener*> mouseListeners;
    std::vector<MouseMotionListener*> motionListeners;
    SDL_Window* window = nullptr;
    Ogre::RenderWindow* renderWindow = nullptr;
    int buttonsHeld = 0;
    bool processing = false;
};
