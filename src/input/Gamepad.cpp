#include "input/Gamepad.h"

#include "base/GameState.h"
#include "base/Trace.h"
#include "input/Mouse.h"
#include "platform/EventProcessor.h"
#include "platform/KeyCodes.h"

#include <algorithm>
#include <cmath>

enum PadScreen { ANY_SCREEN, MENU_SCREEN, STORY_SCREEN, FLIGHT_SCREEN };

struct PadBinding {
    int input; // a PadButton or a Gamepad::Input
    PadScreen screen;
    Gamepad::Output output;
    int code;
};

// Every pad input and what it stands for, screen by screen. Flight means everything outside
// the menu and the story: the keys decide themselves whether a mission takes them.
static const PadBinding padBindings[] = {
    {PAD_A, MENU_SCREEN, Gamepad::SEND_KEY, KC_RETURN},
    {PAD_A, STORY_SCREEN, Gamepad::SEND_BUTTON, MouseEvent::BUTTON0_MASK},
    {PAD_A, FLIGHT_SCREEN, Gamepad::SEND_KEY, KC_W},
    {PAD_B, STORY_SCREEN, Gamepad::SEND_KEY, KC_K},
    {PAD_BACK, STORY_SCREEN, Gamepad::SEND_KEY, KC_K},
    {PAD_START, ANY_SCREEN, Gamepad::SEND_KEY, KC_P},
    {PAD_LEFT_SHOULDER, FLIGHT_SCREEN, Gamepad::SEND_KEY, KC_A},
    {PAD_RIGHT_SHOULDER, FLIGHT_SCREEN, Gamepad::SEND_KEY, KC_D},
    {PAD_DPAD_UP, ANY_SCREEN, Gamepad::SEND_KEY, KC_UP},
    {PAD_DPAD_DOWN, ANY_SCREEN, Gamepad::SEND_KEY, KC_DOWN},
    {PAD_DPAD_LEFT, ANY_SCREEN, Gamepad::SEND_KEY, KC_LEFT},
    {PAD_DPAD_RIGHT, ANY_SCREEN, Gamepad::SEND_KEY, KC_RIGHT},
    {Gamepad::INPUT_RIGHT_TRIGGER, ANY_SCREEN, Gamepad::SEND_BUTTON, MouseEvent::BUTTON0_MASK},
    {Gamepad::INPUT_LEFT_TRIGGER, ANY_SCREEN, Gamepad::SEND_BUTTON, MouseEvent::BUTTON1_MASK},
    {Gamepad::INPUT_STICK_UP, MENU_SCREEN, Gamepad::SEND_KEY, KC_UP},
    {Gamepad::INPUT_STICK_DOWN, MENU_SCREEN, Gamepad::SEND_KEY, KC_DOWN},
};

// Analogue inputs count as pressed beyond the first amount and as released only below the
// second, so a trigger or stick resting near one point does not chatter.
static const float ANALOGUE_PRESSED = 0.5f;
static const float ANALOGUE_RELEASED = 0.3f;
// Below this deflection the stick counts as centred: worn sticks rest a little off centre.
static const float STICK_DEAD_ZONE = 0.2f;
// A fully deflected stick holds the ship's steering where mouse travel of this many window
// widths (or heights) would put it: a steady turn of about 40 degrees a second.
static const float STICK_FULL_TRAVEL_WINDOWS = 1.6f;

static PadScreen currentScreen() {
    if (game.presentationMode)
        return MENU_SCREEN;
    if (game.dialogMode)
        return STORY_SCREEN;
    return FLIGHT_SCREEN;
}

static const PadBinding* findBinding(int input) {
    const PadScreen screen = currentScreen();
    for (const PadBinding& binding : padBindings) {
        if (binding.input == input && (binding.screen == ANY_SCREEN || binding.screen == screen))
            return &binding;
    }
    return nullptr;
}

void stickSteering(float x, float y, float* steerX, float* steerY) {
    *steerX = 0;
    *steerY = 0;
    const float length = std::sqrt(x * x + y * y);
    if (length <= STICK_DEAD_ZONE)
        return;
    const float beyond = (std::min(length, 1.0f) - STICK_DEAD_ZONE) / (1.0f - STICK_DEAD_ZONE);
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
    held.output = SEND_NOTHING;
    const PadBinding* binding = findBinding(input);
    if (!binding)
        return;
    held.output = binding->output;
    held.code = binding->code;
    if (held.output == SEND_KEY)
        events->keyDown(held.code);
    else
        events->buttonDown(held.code);
}

void Gamepad::release(Pad& pad, int input) {
    Held& held = pad.held[input];
    if (!held.down)
        return;
    held.down = false;
    if (held.output == SEND_KEY)
        events->keyUp(held.code);
    else if (held.output == SEND_BUTTON)
        events->buttonUp(held.code);
    held.output = SEND_NOTHING;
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
    if (!shipSteerable()) {
        // A new ship, or one whose rates a cut-scene has reset, holds none of the stick's
        // steering; a paused one keeps it.
        if (!gamePaused()) {
            pad.steeringX = 0;
            pad.steeringY = 0;
        }
        return;
    }
    float x = 0;
    float y = 0;
    stickSteering(pad.axes[PAD_LEFT_X], pad.axes[PAD_LEFT_Y], &x, &y);
    int width = 1;
    int height = 1;
    events->motionWindowSize(&width, &height);
    const int targetX =
        static_cast<int>(std::lround(x * STICK_FULL_TRAVEL_WINDOWS * static_cast<float>(width)));
    const int targetY =
        static_cast<int>(std::lround(y * STICK_FULL_TRAVEL_WINDOWS * static_cast<float>(height)));
    const int dx = targetX - pad.steeringX;
    const int dy = targetY - pad.steeringY;
    pad.steeringX = targetX;
    pad.steeringY = targetY;
    events->motion(dx, dy);
}

void Gamepad::padFrame() {
    for (Pad& pad : pads) {
        if (pad.id != -1)
            steer(pad);
    }
}
