#pragma once
// The one table that turns keys, mouse buttons and pad controls into actions. What a control
// means can depend on the screen: a mouse button fires in a mission and shows the next line of a
// briefing; the pad's A accepts in the menu and thrusts in flight. The keys of the held actions
// can be rebound; everything else is fixed.
#include "base/Screen.h"
#include "input/Actions.h"

enum InputDevice { DEVICE_KEYBOARD, DEVICE_MOUSE, DEVICE_PAD };

// Where a binding counts, as bits. The defeat dialog is told apart from the rest of the story:
// there Return flies the lost mission again. The pause menu lies over any other screen but the
// main menu, and its options are the options screen.
enum BindingContext {
    IN_MENU = 1,
    IN_STORY = 2,
    IN_MISSION = 4,
    IN_DEFEAT = 8,
    IN_OPTIONS = 16,
    IN_PAUSE_MENU = 32,
    ANYWHERE = IN_MENU | IN_STORY | IN_MISSION | IN_DEFEAT | IN_OPTIONS | IN_PAUSE_MENU,
};

struct Binding {
    InputDevice device;
    int input; // a key code, a mouse button mask, or a pad input (Gamepad::Input)
    int contexts;
    Action action;
    HoldKind hold; // for held actions
};

// What one control does on the screen that is up, under the pause menu if it is up: at most one
// held action and one command.
struct BoundActions {
    Action held = ACTION_NONE;
    HoldKind hold = HOLD_KEY;
    Action command = ACTION_NONE;
};

BoundActions boundActions(InputDevice device, int input, GameScreen screen, PauseMenuState pauseMenu);

// The keys of the held actions.
int keyForAction(Action held);
int defaultKeyForAction(Action held);
// Binds the key to the held action; false (and nothing changes) when the key already does
// something else in flight.
bool bindKey(Action held, int key);
void restoreDefaultKeys();
// Binds every held action's key at once, so keys can change places; false (and nothing changes)
// when a key is bound twice, is none, or does something else in flight.
bool bindFlightKeys(const int keys[HELD_ACTION_COUNT]);
// The held action or command the key has in flight, if any.
Action flightActionOfKey(int key);
