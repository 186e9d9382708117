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

class EventProcessor {
public:
    void initialise(SDL_Window* window, Ogre::RenderWindow* renderWindow);
    void addKeyListener(KeyListener* listener) { keyListeners.push_back(listener); }
    void addMouseListener(MouseListener* listener) { mouseListeners.push_back(listener); }
    void addMouseMotionListener(MouseMotionListener* listener) { motionListeners.push_back(listener); }
    void addPadListener(PadListener* listener) { padListeners.push_back(listener); }
    void removeAllListeners();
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

    // The window's size now, or 0 x 0 without a window.
    void windowSize(int* width, int* height) const;

    bool closeRequested = false;     // the window manager asked the window to close
    void (*onFocusLost)() = nullptr; // the game's answer to losing the focus
    void (*onResized)() = nullptr;   // called once the render window has taken its new size
    // Sees every key, button, motion and pad input before the listeners, and the pads' held sticks
    // before they steer; true keeps it from them.
    bool (*inputGate)(RawInput input) = nullptr;
    GamepadDevices gamepads;

private:
    void dispatchSdlEvent(const SDL_Event& event);
    void dispatchWindowEvent(const SDL_Event& event);
    void dispatchPadEvent(const SDL_Event& event);
    bool gated(RawInput input) const { return inputGate && inputGate(input); }

    std::vector<KeyListener*> keyListeners;
    std::vector<MouseListener*> mouseListeners;
    std::vector<MouseMotionListener*> motionListeners;
    std::vector<PadListener*> padListeners;
    SDL_Window* window = nullptr;
    Ogre::RenderWindow* renderWindow = nullptr;
    int buttonsHeld = 0;
    bool processing = false;
};
