#include "input/Mouse.h"

#include "base/GameState.h"
#include "input/Bindings.h"
#include "input/Controls.h"

void Mouse::mousePressed(MouseEvent* event) {
    event->consume();
    const BoundActions bound = boundActions(DEVICE_MOUSE, event->getButtonID(), game.screen);
    if (bound.held != ACTION_NONE)
        controls->hold(bound.held, bound.hold);
    if (bound.command != ACTION_NONE)
        controls->command(bound.command);
}

// A button lets go of whatever it fires, on any screen: a press may have come in a mission and
// the release after it ended.
void Mouse::mouseReleased(MouseEvent* event) {
    event->consume();
    const BoundActions bound = boundActions(DEVICE_MOUSE, event->getButtonID(), SCREEN_FLIGHT);
    if (bound.held != ACTION_NONE)
        controls->drop(bound.held, bound.hold);
}

void Mouse::mouseMoved(MouseEvent* event) {
    event->consume();
    controls->steer(event->dxPixels, event->dyPixels);
}

void Mouse::mouseDragged(MouseEvent* event) {
    event->consume();
    controls->steer(event->dxPixels, event->dyPixels);
}
