#pragma once
// The game controller, played through the keys and mouse buttons the game already answers, so a
// pad does exactly what they do, under the same rules, and a recorded run replays without it.
// The left stick steers as mouse motion does; what each button does depends on the screen (the
// menu, the story, flight), all in one table in Gamepad.cpp.
#include "platform/InputEvents.h"

class EventProcessor;

class Gamepad : public PadListener {
public:
    explicit Gamepad(EventProcessor* events) : events(events) {}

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
    enum Output { SEND_NOTHING, SEND_KEY, SEND_BUTTON };

    // What an input's press sent, so that its release undoes exactly that on any screen.
    struct Held {
        bool down = false;
        Output output = SEND_NOTHING;
        int code = 0; // a key code or a mouse button mask
    };

    struct Pad {
        int id = -1; // -1: a free slot
        float axes[PAD_AXIS_COUNT] = {};
        Held held[INPUT_COUNT];
        // Pixels of mouse motion the stick has fed into the ship's steering and not taken back.
        int steeringX = 0;
        int steeringY = 0;
    };

    static const int MAX_PADS = 4;
    Pad pads[MAX_PADS];
    EventProcessor* events;

private:
    Pad* find(int id);
    void press(Pad& pad, int input);
    void release(Pad& pad, int input);
    void analogue(Pad& pad, int input, float amount);
    void steer(Pad& pad);
};

// The stick's deflection after the dead zone and the response curve: 0 inside the dead zone,
// growing to length 1 at full deflection, in the stick's direction.
void stickSteering(float x, float y, float* steerX, float* steerY);
