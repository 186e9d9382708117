#include "platform/EventProcessor.h"

#include "platform/KeyCodes.h"

#include <OgreRenderWindow.h>
#include <SDL.h>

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

void EventProcessor::initialise(SDL_Window* sdlWindow, Ogre::RenderWindow* ogreWindow) {
    window = sdlWindow;
    renderWindow = ogreWindow;
}

void EventProcessor::processEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        dispatchSdlEvent(event);
}

void EventProcessor::dispatchSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        closeRequested = true;
        return;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderWindow)
            renderWindow->windowMovedOrResized();
        return;
    case SDL_KEYDOWN:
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
        return;
    }
}

void EventProcessor::finishEvent() {
    if (afterEachEvent)
        afterEachEvent();
}

void EventProcessor::keyDown(int key) {
    if (!processing || key == KC_UNASSIGNED)
        return;
    KeyEvent pressed;
    pressed.key = key;
    for (KeyListener* listener : keyListeners)
        listener->keyPressed(&pressed);
    KeyEvent clicked;
    clicked.key = key;
    for (KeyListener* listener : keyListeners)
        listener->keyClicked(&clicked);
    finishEvent();
}

void EventProcessor::keyUp(int key) {
    if (!processing || key == KC_UNASSIGNED)
        return;
    KeyEvent released;
    released.key = key;
    for (KeyListener* listener : keyListeners)
        listener->keyReleased(&released);
    finishEvent();
}

void EventProcessor::buttonDown(int buttonMask) {
    if (!processing || buttonMask == 0)
        return;
    buttonsHeld |= buttonMask;
    MouseEvent event;
    event.buttonId = buttonMask;
    for (MouseListener* listener : mouseListeners)
        listener->mousePressed(&event);
    finishEvent();
}

void EventProcessor::buttonUp(int buttonMask) {
    if (!processing || buttonMask == 0)
        return;
    buttonsHeld &= ~buttonMask;
    MouseEvent released;
    released.buttonId = buttonMask;
    for (MouseListener* listener : mouseListeners)
        listener->mouseReleased(&released);
    MouseEvent clicked;
    clicked.buttonId = buttonMask;
    for (MouseListener* listener : mouseListeners)
        listener->mouseClicked(&clicked);
    finishEvent();
}

void EventProcessor::motion(int dxPixels, int dyPixels) {
    if (!processing || (dxPixels == 0 && dyPixels == 0))
        return;
    int width = 1;
    int height = 1;
    motionWindowSize(&width, &height);
    MouseEvent event;
    event.relX = static_cast<float>(dxPixels) / static_cast<float>(width > 0 ? width : 1);
    event.relY = static_cast<float>(dyPixels) / static_cast<float>(height > 0 ? height : 1);
    for (MouseMotionListener* listener : motionListeners) {
        if (buttonsHeld)
            listener->mouseDragged(&event);
        else
            listener->mouseMoved(&event);
    }
    finishEvent();
}

void EventProcessor::motionWindowSize(int* width, int* height) const {
    *width = nominalWidth;
    *height = nominalHeight;
    if (window)
        SDL_GetWindowSize(window, width, height);
}
