/*
 * Mouse presses hold and command whatever the binding table gives for the current screen, and
 * releases drop held actions. Motion reaches Controls after sensitivity and invert-Y are applied,
 * with the rounding left over carried into the next motion.
 */
#include "input/Mouse.h"

#include "input/Bindings.h"
#include "input/Controls.h"

#include <cmath>

void Mouse::mousePressed(MouseEvent* event) {
    event->consume();
    const BoundActions bound = boundActions(DEVICE_MOUSE, event->getButtonID(), controls->flow.screen,
                                            controls->flow.pauseMenuState);
    if (bound.held != ACTION_NONE)
        controls->hold(bound.held, bound.hold);
    if (bound.command != ACTION_NONE)
        controls->command(bound.command);
}

// A button lets go of whatever it fires, on any screen: a press may have come in a mission and
// the release after it ended.
void Mouse::mouseReleased(MouseEvent* event) {
    event->consume();
    const BoundActions bound =
        boundActions(DEVICE_MOUSE, event->getButtonID(), SCREEN_FLIGHT, PAUSE_MENU_CLOSED);
    if (bound.held != ACTION_NONE)
        controls->drop(bound.held, bound.hold);
}

void Mouse::steer(int dxPixels, int dyPixels) {
    const SteeringPreferences& preferences = controls->preferences;
    // Recorded travel and unscaled settings pass through untouched, leaving the carry as it was.
    if (controls->travelAsRecorded || (preferences.mouseSensitivity == 1 && !preferences.invertY)) {
        controls->steer(dxPixels, dyPixels);
        return;
    }
    const float x = static_cast<float>(dxPixels) * preferences.mouseSensitivity + carryX;
    const float y =
        static_cast<float>(preferences.invertY ? -dyPixels : dyPixels) * preferences.mouseSensitivity +
        carryY;
    const long wholeX = std::lround(x);
    const long wholeY = std::lround(y);
    // Example: at sensitivity 0.3, a 1-pixel move gives 0.3, which rounds to 0 and carries 0.3.
    // The next move gives 0.6, which rounds to 1 and carries -0.4.
    carryX = x - static_cast<float>(wholeX);
    carryY = y - static_cast<float>(wholeY);
    controls->steer(static_cast<int>(wholeX), static_cast<int>(wholeY));
}

void Mouse::mouseMoved(MouseEvent* event) {
    event->consume();
    steer(event->dxPixels, event->dyPixels);
}

void Mouse::mouseDragged(MouseEvent* event) {
    event->consume();
    steer(event->dxPixels, event->dyPixels);
}
