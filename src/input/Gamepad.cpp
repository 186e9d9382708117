#include "input/Gamepad.h"

#include "base/Trace.h"
#include "input/Bindings.h"
#include "input/Controls.h"

#include <algorithm>
#include <cmath>

// Analogue inputs count as pressed beyond the first amount and as released only below the
// second, so a trigger or stick resting near one point does not chatter.
static const float ANALOGUE_PRESSED = 0.5f;
static const float ANALOGUE_RELEASED = 0.3f;
// A fully deflected stick holds the ship's steering where mouse travel of this many window
// widths (or heights) would put it: a steady turn of about 40 degrees a second.
static const float STICK_FULL_TRAVEL_WINDOWS = 1.6f;

void stickSteering(float x, float y, float* steerX, float* steerY, float deadZone) {
    *steerX = 0;
    *steerY = 0;
    const float length = std::sqrt(x * x + y * y);
    if (length <= deadZone)
        return;
    const float beyond = (std::min(length, 1.0f) - deadZone) / (1.0f - deadZone);
    // Squared: small deflections aim finely, a full one still turns fast.
    const float scale = beyond * beyond / length;
    *steerX = x * scale;
    *steerY = y * scale;
}

Gamepad::Pad* Gamepad::find(int id) {
    for (Pad& pad : pads) {
        if (pad.id == id)
            return &pad;
    }
    return nullptr;
}

void Gamepad::padConnected(int id) {
    if (find(id))
        return;
    Pad* slot = find(-1);
    if (!slot)
        return;
    *slot = Pad();
    slot->id = id;
    TraceLine("gamepad").field("action", "connected").field("pad", id);
}

// Whatever the pad held is let go, as if its owner had let go of everything.
void Gamepad::padDisconnected(int id) {
    Pad* pad = find(id);
    if (!pad)
        return;
    for (int input = 0; input < INPUT_COUNT; ++input)
        release(*pad, input);
    for (float& axis : pad->axes)
        axis = 0;
    steer(*pad);
    pad->id = -1;
    TraceLine("gamepad").field("action", "disconnected").field("pad", id);
}

void Gamepad::press(Pad& pad, int input) {
    Held& held = pad.held[input];
    if (held.down)
        return;
    held.down = true;
    const BoundActions bound =
        boundActions(DEVICE_PAD, input, controls->flow.screen, controls->flow.pauseMenuState);
    held.action = bound.held;
    held.kind = bound.hold;
    if (bound.held != ACTION_NONE)
        controls->hold(bound.held, bound.hold);
    if (bound.command != ACTION_NONE)
        controls->command(bound.command);
}

void Gamepad::release(Pad& pad, int input) {
    Held& held = pad.held[input];
    if (!held.down)
        return;
    held.down = false;
    if (held.action != ACTION_NONE)
        controls->drop(held.action, held.kind);
    held.action = ACTION_NONE;
}

void Gamepad::padButton(int id, PadButton button, bool down) {
    Pad* pad = find(id);
    if (!pad)
        return;
    if (down)
        press(*pad, button);
    else
        release(*pad, button);
}

void Gamepad::analogue(Pad& pad, int input, float amount) {
    if (amount > ANALOGUE_PRESSED)
        press(pad, input);
    else if (amount < ANALOGUE_RELEASED)
        release(pad, input);
}

void Gamepad::padAxis(int id, PadAxis axis, float value) {
    Pad* pad = find(id);
    if (!pad)
        return;
    pad->axes[axis] = value;
    switch (axis) {
    case PAD_LEFT_TRIGGER:
        analogue(*pad, INPUT_LEFT_TRIGGER, value);
        return;
    case PAD_RIGHT_TRIGGER:
        analogue(*pad, INPUT_RIGHT_TRIGGER, value);
        return;
    case PAD_LEFT_Y:
        analogue(*pad, INPUT_STICK_UP, -value);
        analogue(*pad, INPUT_STICK_DOWN, value);
        return;
    default:
        return;
    }
}

// The stick does not add to the steering every frame as motion does: it holds it at an amount
// that follows the deflection, feeding only the change, so a centred stick takes back all it
// gave and the ship stops turning.
void Gamepad::steer(Pad& pad) {
    if (!controls->steeringActive()) {
        // A new ship, or one whose rates a cut-scene has reset, holds none of the stick's
        // steering; a paused one keeps it.
        if (!controls->flow.paused) {
            pad.steeringX = 0;
            pad.steeringY = 0;
        }
        return;
    }
    const SteeringPreferences& preferences = controls->preferences;
    float x = 0;
    float y = 0;
    stickSteering(pad.axes[PAD_LEFT_X], pad.axes[PAD_LEFT_Y], &x, &y, preferences.stickDeadZone);
    if (preferences.invertY)
        y = -y;
    const float width = static_cast<float>(controls->windowWidth);
    const float height = static_cast<float>(controls->windowHeight);
    const int targetX = static_cast<int>(std::lround(x * STICK_FULL_TRAVEL_WINDOWS * width));
    const int targetY = static_cast<int>(std::lround(y * STICK_FULL_TRAVEL_WINDOWS * height));
    const int dx = targetX - pad.steeringX;
    const int dy = targetY - pad.steeringY;
    pad.steeringX = targetX;
    pad.steeringY = targetY;
    controls->steer(dx, dy);
}

void Gamepad::padFrame() {
    for (Pad& pad : pads) {
        if (pad.id != -1)
            steer(pad);
    }
}
