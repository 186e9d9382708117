#pragma once
// What the player can do, whatever key, button or pad control asks for it. Held actions last from
// press to release and fly the ship; commands happen once, on a press.

enum Action {
    ACTION_NONE = -1,
    // Held.
    ACTION_THRUST,
    ACTION_ROLL_LEFT,
    ACTION_ROLL_RIGHT,
    ACTION_LASERS,
    ACTION_MISSILES,
    ACTION_TURN_LEFT,
    ACTION_TURN_RIGHT,
    ACTION_NOSE_DOWN,
    ACTION_NOSE_UP,
    HELD_ACTION_COUNT,
    // Commands.
    ACTION_PAUSE = HELD_ACTION_COUNT,
    ACTION_SKIP,
    ACTION_BACK,
    ACTION_MENU_UP,
    ACTION_MENU_DOWN,
    ACTION_MENU_LEFT,
    ACTION_MENU_RIGHT,
    ACTION_ACCEPT,
    ACTION_NEXT_LINE,
    ACTION_STOP_TURN,
    // Any key, button or pad input at all, whatever it is bound to, on the menu or in a demo:
    // the menu stays awake, a demo ends. Its own command, so recordings carry it.
    ACTION_WAKE,
    // The game ends at once, on any screen, paused or not: no key asks for it, a script or the
    // autopilot does.
    ACTION_QUIT,
    ACTION_COUNT
};

inline bool heldAction(Action action) {
    return action > ACTION_NONE && action < HELD_ACTION_COUNT;
}

inline bool commandAction(Action action) {
    return action >= HELD_ACTION_COUNT && action < ACTION_COUNT;
}

// How a held action was taken. A cut-scene lets go of what keys and pad buttons hold, but a
// mouse button (or a pad trigger) stays held through it; keys count only in flight, buttons in
// any screen of a mission.
enum HoldKind { HOLD_KEY, HOLD_BUTTON, HOLD_KIND_COUNT };

// The action's name in recordings and settings ("thrust", "lasers", ...); null for none.
const char* actionName(Action action);
// ACTION_NONE for a name that is no action's.
Action actionFromName(const char* name);
const char* holdKindName(HoldKind kind);
// False for a name that is no kind's.
bool holdKindFromName(const char* name, HoldKind* kind);
