/*
 * Turns SDL's queued events into listener calls. processEvents drains the queue and
 * dispatchSdlEvent sorts each event; keyboard and mouse input then go through keyDown, keyUp,
 * buttonDown, buttonUp and motion, which drop everything until startProcessingEvents(true) and let
 * inputGate withhold any input. Controller events are classified by padRawInput for the same gate,
 * then handed to gamepads, which calls the pad listeners. buttonsHeld, shared by the button and
 * motion paths, decides whether motion reaches listeners as a drag or a move.
 */
#include "platform/EventProcessor.h"

#include "platform/KeyCodes.h"

#include <OgreRenderWindow.h>
#include <SDL.h>

#include <cmath>

// Only left, right and middle map to a mask; any other button gives 0, which buttonDown and
// buttonUp drop.
static int buttonMaskFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseEvent::BUTTON0_MASK;
    case SDL_BUTTON_RIGHT:
        return MouseEvent::BUTTON1_MASK;
    case SDL_BUTTON_MIDDLE:
        return MouseEvent::BUTTON2_MASK;
    default:
        return 0;
    }
}

// A pad axis this near its rest is not a hand on it: sticks and triggers rest a little off zero.
static const float PAD_AXIS_REST = 0.25f;

// False for what is no hand's input: a controller plugged in or out.
static bool padRawInput(const SDL_Event& event, RawInput* input) {
    switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN:
        *input = RAW_PRESS;
        return true;
    case SDL_CONTROLLERBUTTONUP:
        *input = RAW_RELEASE;
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        const PadAxis axis = padAxisFromSdl(event.caxis.axis);
        const bool trigger = axis == PAD_LEFT_TRIGGER || axis == PAD_RIGHT_TRIGGER;
        // A stick pushed to 0.2 counts as a release and at 0.5 as motion, while a trigger at 0.5
        // counts as a press, so the gate sees triggers as buttons and sticks as motion.
        if (std::fabs(padAxisValue(event.caxis.value)) <= PAD_AXIS_REST)
            *input = RAW_RELEASE;
        else
            *input = trigger ? RAW_PRESS : RAW_MOTION;
        return true;
    }
    default:
        return false;
    }
}

void EventProcessor::initialise(SDL_Window* sdlWindow, Ogre::RenderWindow* ogreWindow) {
    window = sdlWindow;
    renderWindow = ogreWindow;
}

void EventProcessor::removeAllListeners() {
    keyListeners.clear();
    mouseListeners.clear();
    motionListeners.clear();
    padListeners.clear();
}

void EventProcessor::processEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        dispatchSdlEvent(event);
    // The RAW_HELD gate is asked once per call, after the queue is drained, so pad listeners get
    // padFrame at most once per processEvents and only while processing.
    if (!processing || gated(RAW_HELD))
        return;
    for (PadListener* listener : padListeners)
        listener->padFrame();
}

void EventProcessor::dispatchWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (!renderWindow)
            return;
        // The engine is told before onResized runs, so the callback sees the new size; without a
        // render window neither happens.
        renderWindow->windowMovedOrResized();
        if (onResized)
            onResized();
        return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focusLost();
        return;
    default:
        return;
    }
}

void EventProcessor::dispatchSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    // Set even while not processing, so a close request that comes before the game listens is
    // kept.
    case SDL_QUIT:
        closeRequested = true;
        return;
    case SDL_WINDOWEVENT:
        dispatchWindowEvent(event);
        return;
    case SDL_KEYDOWN:
        // A held key keeps producing SDL_KEYDOWN events; dropping the repeats leaves one press and
        // one click per physical press.
        if (event.key.repeat)
            return;
        keyDown(keyCodeFromScancode(event.key.keysym.scancode));
        return;
    case SDL_KEYUP:
        keyUp(keyCodeFromScancode(event.key.keysym.scancode));
        return;
    case SDL_MOUSEBUTTONDOWN:
        buttonDown(buttonMaskFromSdl(event.button.button));
        return;
    case SDL_MOUSEBUTTONUP:
        buttonUp(buttonMaskFromSdl(event.button.button));
        return;
    case SDL_MOUSEMOTION:
        motion(event.motion.xrel, event.motion.yrel);
        return;
    default:
        // Every other type goes to the pad path, including types nobody handles; gamepads.handle
        // returns false for those.
        dispatchPadEvent(event);
        return;
    }
}

// Controllers come and go even before the game listens; their input counts only then.
void EventProcessor::dispatchPadEvent(const SDL_Event& event) {
    RawInput input = RAW_RELEASE;
    // Device added and removed events make padRawInput return false, so they reach gamepads even
    // before processing starts and the controller list stays current.
    if (padRawInput(event, &input) && (!processing || gated(input)))
        return;
    gamepads.handle(event, padListeners);
}

void EventProcessor::keyDown(int key) {
    if (!processing || key == KC_UNASSIGNED || gated(RAW_PRESS))
        return;
    // Each listener pass gets its own event object, so a listener that changes the pressed event
    // leaves the clicked one as it was.
    KeyEvent pressed;
    pressed.key = key;
    for (KeyListener* listener : keyListeners)
        listener->keyPressed(&pressed);
    KeyEvent clicked;
    clicked.key = key;
    for (KeyListener* listener : keyListeners)
        listener->keyClicked(&clicked);
}

void EventProcessor::keyUp(int key) {
    if (!processing || key == KC_UNASSIGNED || gated(RAW_RELEASE))
        return;
    KeyEvent released;
    released.key = key;
    for (KeyListener* listener : keyListeners)
        listener->keyReleased(&released);
}

void EventProcessor::buttonDown(int buttonMask) {
    if (!processing || buttonMask == 0 || gated(RAW_PRESS))
        return;
    buttonsHeld |= buttonMask;
    MouseEvent event;
    event.buttonId = buttonMask;
    for (MouseListener* listener : mouseListeners)
        listener->mousePressed(&event);
}

void EventProcessor::buttonUp(int buttonMask) {
    if (!processing || buttonMask == 0)
        return;
    // The held mask is cleared before the gate is asked, so a withheld release still stops later
    // motion being reported as a drag; a withheld press never sets it in buttonDown.
    buttonsHeld &= ~buttonMask;
    if (gated(RAW_RELEASE))
        return;
    MouseEvent released;
    released.buttonId = buttonMask;
    for (MouseListener* listener : mouseListeners)
        listener->mouseReleased(&released);
    MouseEvent clicked;
    clicked.buttonId = buttonMask;
    for (MouseListener* listener : mouseListeners)
        listener->mouseClicked(&clicked);
}

void EventProcessor::motion(int dxPixels, int dyPixels) {
    if (!processing || (dxPixels == 0 && dyPixels == 0) || gated(RAW_MOTION))
        return;
    MouseEvent event;
    event.dxPixels = dxPixels;
    event.dyPixels = dyPixels;
    for (MouseMotionListener* listener : motionListeners) {
        if (buttonsHeld)
            listener->mouseDragged(&event);
        else
            listener->mouseMoved(&event);
    }
}

void EventProcessor::focusLost() {
    if (!processing)
        return;
    if (onFocusLost)
        onFocusLost();
}

// Both outputs are zeroed first, so the 0 x 0 answer holds when there is no window.
void EventProcessor::windowSize(int* width, int* height) const {
    *width = 0;
    *height = 0;
    if (window)
        SDL_GetWindowSize(window, width, height);
}
