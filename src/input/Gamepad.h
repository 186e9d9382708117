#pragma once
// The game controller. Its buttons are actions, like keys and mouse buttons, by the binding
// table; its left stick steers by holding the steering at an amount that follows the deflection.
#include "input/Actions.h"
#include "input/Controls.h"
#include "platform/InputEvents.h"

class Gamepad : public PadListener {
public:
    explicit Gamepad(Controls* controls) : controls(controls) {}

    void padConnected(int pad) override;
    void padDisconnected(int pad) override;
    void padButton(int pad, PadButton button, bool down) override;
    void padAxis(int pad, PadAxis axis, float value) override;
    void padFrame() override;

    // What the binding table binds: the pad's buttons, then analogue inputs read as buttons.
    enum Input {
        INPUT_LEFT_TRIGGER = PAD_BUTTON_COUNT,
        INPUT_RIGHT_TRIGGER,
        INPUT_STICK_UP,
        INPUT_STICK_DOWN,
        INPUT_COUNT
    };

    // What an input's press held, so that its release lets go of exactly that on any screen.
    struct Held {
        bool down = false;
        Action action = ACTION_NONE;
        HoldKind kind = HOLD_KEY;
    };

    struct Pad {
        int id = -1; // -1: a free slot
        float axes[PAD_AXIS_COUNT] = {};
        Held held[INPUT_COUNT];
        // Pixels of steering the stick has fed in and not taken back.
        int steeringX = 0;
        int steeringY = 0;
    };

    static const int MAX_PADS = 4;
    Pad pads[MAX_PADS];
    Controls* controls;

private:
    Pad* find(int id);
    void press(Pad& pad, int input);
    void release(Pad& pad, int input);
    void analogue(Pad& pad, int input, float amount);
    void steer(Pad& pad);
};

// The stick's deflection after the dead zone and the response curve: 0 inside the dead zone,
// growing to length 1 at full deflection, in the stick's direction.
void stickSteering(float x, float y, float* steerX, float* steerY, float deadZone = STICK_DEAD_ZONE);
