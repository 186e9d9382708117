#pragma once
// What the player's hands hold, whatever device they use. Keyboard, mouse, pad, the autopilot
// and replayed input all come in here as actions; held actions are kept for the game to read,
// commands and steering go on to the game's handler, which decides what they mean on the
// screen that is up.
#include "base/Screen.h"
#include "input/Actions.h"

// A full window width of mouse travel changes a steering rate by this much.
const float MOUSE_RATE_PER_WINDOW = 0.5f;

// Below this deflection the stick counts as centred: worn sticks rest a little off centre.
const float STICK_DEAD_ZONE = 0.2f;

// How the player likes to steer. The options set it; the mouse and the pad apply it to their own
// travel, so that the autopilot and a replayed recording steer as they always did.
struct SteeringPreferences {
    float mouseSensitivity = 1; // mouse travel is multiplied by it
    bool invertY = false;       // pushing forward lifts the nose, mouse and stick alike
    float stickDeadZone = STICK_DEAD_ZONE;
};

// The game's side of the controls, handed in by the application.
class ActionHandler {
public:
    virtual ~ActionHandler() {}
    virtual void command(Action action) = 0;
    // Pointer travel, in window widths and heights.
    virtual void steer(float relX, float relY) = 0;
    // Whether steering reaches a ship now.
    virtual bool steeringActive() const = 0;
    virtual void focusLost() = 0;
    // A key caught raw for rebinding (Controls::catchNextKey).
    virtual void keyCaught(int) {}
};

// Sees every action the controls are given, as given: what a recording needs to replay a run.
class ControlsObserver {
public:
    virtual ~ControlsObserver() {}
    virtual void sawHold(Action action, HoldKind kind) = 0;
    virtual void sawDrop(Action action, HoldKind kind) = 0;
    virtual void sawCommand(Action action) = 0;
    virtual void sawSteer(int dxPixels, int dyPixels) = 0;
    virtual void sawFocusLost() = 0;
    virtual void sawWindowSize(int width, int height) = 0;
    virtual void sawKeyCaught(int) {}
};

class Controls {
public:
    // flow is the application's: which screen is up and whether the game is paused decide what
    // a held action counts for.
    Controls(const GameFlow& flow, ActionHandler* handler) : flow(flow), handler(handler) {}

    // A held action starts. Keys count only in flight, buttons in any screen of a mission, and
    // nothing counts while the game is paused.
    void hold(Action action, HoldKind kind);
    // A held action ends, always: whatever was let go while paused or in a cut-scene stays let go.
    void drop(Action action, HoldKind kind);
    void command(Action action);
    // Relative pointer travel, measured against the window's size.
    void steer(int dxPixels, int dyPixels);
    // The window lost the focus: every held control is let go.
    void focusLost();
    void setWindowSize(int width, int height);
    // The key pressed while a key is to be caught: it goes to the handler as it is, and the
    // binding table never sees it.
    void keyCaught(int key);
    bool catchingKey() const;

    bool held(Action action) const;
    // What a logic step reads: held now, or pressed since the last step and let go already, so
    // that a tap between two steps acts for one step.
    bool acts(Action action) const;
    // A logic step has read the controls: the taps it acted on are spent.
    void stepDone();
    // A cut-scene takes the controls: what keys hold is let go, what buttons hold stays.
    void dropKeys();
    void dropEverything();
    bool steeringActive() const { return handler && handler->steeringActive(); }

    const GameFlow& flow;
    bool quit = false;                   // end the game after this frame
    void (*afterEachAction)() = nullptr; // lets the game observe every action's effect
    int windowWidth = 1;
    int windowHeight = 1;
    ControlsObserver* observer = nullptr;
    ActionHandler* handler = nullptr;
    SteeringPreferences preferences;
    // A recording holds the mouse's travel as the recording player's settings shaped it: its
    // replay steers with that travel as it is, whatever the settings here.
    bool travelAsRecorded = false;
    // The options want the next key pressed, to bind it; a pause holds the catch back, so that
    // P still ends the pause.
    bool catchNextKey = false;

private:
    void finish();

    bool holds[HELD_ACTION_COUNT][HOLD_KIND_COUNT] = {};
    bool tapped[HELD_ACTION_COUNT][HOLD_KIND_COUNT] = {}; // pressed since the last step
};
