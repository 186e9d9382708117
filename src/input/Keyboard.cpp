/*
 * Key presses become held actions and key clicks become commands through the binding table, both
 * looked up for the screen that is up. While the options catch a key, the press goes to them raw
 * and the click that follows it is swallowed.
 */
#include "input/Keyboard.h"

#include "input/Bindings.h"
#include "input/Controls.h"

void Keyboard::keyPressed(KeyEvent* event) {
    event->consume();
    if (controls->catchingKey()) {
        caughtKey = event->getKey();
        controls->keyCaught(event->getKey());
        return;
    }
    const BoundActions bound =
        boundActions(DEVICE_KEYBOARD, event->getKey(), controls->flow.screen, controls->flow.pauseMenuState);
    if (bound.held != ACTION_NONE)
        controls->hold(bound.held, bound.hold);
}

void Keyboard::keyReleased(KeyEvent* event) {
    event->consume();
    const BoundActions bound =
        boundActions(DEVICE_KEYBOARD, event->getKey(), controls->flow.screen, controls->flow.pauseMenuState);
    if (bound.held != ACTION_NONE)
        controls->drop(bound.held, bound.hold);
}

void Keyboard::keyClicked(KeyEvent* event) {
    event->consume();
    // Swallows only the caught key's own click, then forgets the key.
    if (event->getKey() == caughtKey) {
        caughtKey = 0;
        return;
    }
    const BoundActions bound =
        boundActions(DEVICE_KEYBOARD, event->getKey(), controls->flow.screen, controls->flow.pauseMenuState);
    if (bound.command != ACTION_NONE)
        controls->command(bound.command);
}
