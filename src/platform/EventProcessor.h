#pragma once
// Delivers keyboard, mouse and game controller input to the game's listeners, between frames, on
// the engine thread. Real input comes from SDL; the input replay feeds the same entry points.
#include "platform/GamepadDevices.h"
#include "platform/InputEvents.h"

#include <vector>

struct SDL_Window;
union SDL_Event;
namespace Ogre {
class RenderWindow;
}

// Sees every event the entry points pass on to the listeners, in the order they take them and
// as they were given: pixel counts for motion, presses and releases apart.
class InputObserver {
public:
    virtual ~InputObserver() {}
    virtual void sawKeyDown(int key) = 0;
    virtual void sawKeyUp(int key) = 0;
    virtual void sawButtonDown(int buttonMask) = 0;
    virtual void sawButtonUp(int buttonMask) = 0;
    virtual void sawMotion(int dxPixels, int dyPixels) = 0;
    virtual void sawFocusLost() = 0;
};

class EventProcessor {
public:
    void initialise(SDL_Window* window, Ogre::RenderWindow* renderWindow);
    void addKeyListener(KeyListener* listener) { keyListeners.push_back(listener); }
    void addMouseListener(MouseListener* listener) { mouseListeners.push_back(listener); }
    void addMouseMotionListener(MouseMotionListener* listener) { motionListeners.push_back(listener); }
    void addPadListener(PadListener* listener) { padListeners.push_back(listener); }
    void startProcessingEvents(bool start) { processing = start; }

    // Drains SDL's queue and dispatches what it holds, then lets the pad listeners look at what
    // is held. Call once between two frames.
    void processEvents();

    // The paths every input takes, real or replayed. A press is followed at once by its click;
    // auto-repeat never reaches them.
    void keyDown(int key);
    void keyUp(int key);
    void buttonDown(int buttonMask);
    void buttonUp(int buttonMask);
    void motion(int dxPixels, int dyPixels);
    // The window lost the keyboard focus to another window.
    void focusLost();

    // The size relative mouse motion is measured against: the window's, or without a window the
    // nominal size below (1 x 1 passes pixel counts on as they are).
    void motionWindowSize(int* width, int* height) const;
    int nominalWidth = 1;
    int nominalHeight = 1;

    bool closeRequested = false;        // the window manager asked the window to close
    void (*afterEachEvent)() = nullptr; // lets the game observe every event's effect
    void (*onFocusLost)() = nullptr;    // the game's answer to losing the focus
    void (*onResized)() = nullptr;      // called once the render window has taken its new size
    InputObserver* observer = nullptr;
    GamepadDevices gamepads;

private:
    void dispatchSdlEvent(const SDL_Event& event);
    void dispatchWindowEvent(const SDL_Event& event);
    void finishEvent();

    std::vector<KeyListener*> keyListeners;
    std::vector<MouseListener*> mouseListeners;
    std::vector<MouseMotionListener*> motionListeners;
    std::vector<PadListener*> padListeners;
    SDL_Window* window = nullptr;
    Ogre::RenderWindow* renderWindow = nullptr;
    int buttonsHeld = 0;
    bool processing = false;
};
