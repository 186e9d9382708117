/*
 * Maps keys, mouse buttons and pad inputs to actions through one static table whose rows carry a
 * bitmask of the contexts where they count. boundActions turns the screen and pause menu state
 * into one context bit and collects the matching rows. The first FLIGHT_KEY_COUNT rows are the
 * keyboard rows of the held actions, reached as bindings[held], so their order must follow the
 * held actions' values. Their inputs are snapshotted into defaultKeys before the first rebinding
 * write, so restoreDefaultKeys can put them back.
 */
#include "input/Bindings.h"

#include "input/Gamepad.h"
#include "platform/InputEvents.h"
#include "platform/KeyCodes.h"

// Includes the defeat dialog, so mouse buttons and triggers ask for the next line there as they do
// on the story's screens.
static const int STORY_OR_MENU = IN_MENU | IN_STORY | IN_DEFEAT;
// The options screen and the pause menu are walked like the menu.
static const int MENU_OR_OPTIONS = IN_MENU | IN_OPTIONS | IN_PAUSE_MENU;
// Every context but IN_MISSION: the d-pad walks entries everywhere except in flight, where its
// IN_MISSION rows steer instead.
static const int NOT_IN_MISSION = STORY_OR_MENU | IN_OPTIONS | IN_PAUSE_MENU;
// Where the pad's Start opens the pause menu (and, the menu up, closes it); on the main menu and
// its options it pauses as P does.
static const int PAUSE_MENU_OFFERED = IN_STORY | IN_MISSION | IN_DEFEAT | IN_PAUSE_MENU;

// The keys of the held actions come first: rebinding changes their inputs, and the defaults
// are their first values.
// clang-format off
static Binding bindings[] = {
    {DEVICE_KEYBOARD, KC_W,     ANYWHERE, ACTION_THRUST,     HOLD_KEY},
    {DEVICE_KEYBOARD, KC_A,     ANYWHERE, ACTION_ROLL_LEFT,  HOLD_KEY},
    {DEVICE_KEYBOARD, KC_D,     ANYWHERE, ACTION_ROLL_RIGHT, HOLD_KEY},
    {DEVICE_KEYBOARD, KC_SPACE, ANYWHERE, ACTION_LASERS,     HOLD_KEY},
    {DEVICE_KEYBOARD, KC_M,     ANYWHERE, ACTION_MISSILES,   HOLD_KEY},
    {DEVICE_KEYBOARD, KC_LEFT,  ANYWHERE, ACTION_TURN_LEFT,  HOLD_KEY},
    {DEVICE_KEYBOARD, KC_RIGHT, ANYWHERE, ACTION_TURN_RIGHT, HOLD_KEY},
    {DEVICE_KEYBOARD, KC_UP,    ANYWHERE, ACTION_NOSE_DOWN,  HOLD_KEY},
    {DEVICE_KEYBOARD, KC_DOWN,  ANYWHERE, ACTION_NOSE_UP,    HOLD_KEY},

    {DEVICE_KEYBOARD, KC_P,      ANYWHERE, ACTION_PAUSE,      HOLD_KEY},
    {DEVICE_KEYBOARD, KC_K,      ANYWHERE, ACTION_SKIP,       HOLD_KEY},
    {DEVICE_KEYBOARD, KC_ESCAPE, ANYWHERE, ACTION_BACK,       HOLD_KEY},
    {DEVICE_KEYBOARD, KC_UP,     MENU_OR_OPTIONS, ACTION_MENU_UP,    HOLD_KEY},
    {DEVICE_KEYBOARD, KC_DOWN,   MENU_OR_OPTIONS, ACTION_MENU_DOWN,  HOLD_KEY},
    {DEVICE_KEYBOARD, KC_LEFT,   MENU_OR_OPTIONS, ACTION_MENU_LEFT,  HOLD_KEY},
    {DEVICE_KEYBOARD, KC_RIGHT,  MENU_OR_OPTIONS, ACTION_MENU_RIGHT, HOLD_KEY},
    {DEVICE_KEYBOARD, KC_RETURN, MENU_OR_OPTIONS | IN_DEFEAT, ACTION_ACCEPT, HOLD_KEY},
    {DEVICE_KEYBOARD, KC_C,      IN_MISSION, ACTION_STOP_TURN, HOLD_KEY},

    {DEVICE_MOUSE, MouseEvent::BUTTON0_MASK, IN_MISSION,    ACTION_LASERS,    HOLD_BUTTON},
    {DEVICE_MOUSE, MouseEvent::BUTTON1_MASK, IN_MISSION,    ACTION_MISSILES,  HOLD_BUTTON},
    {DEVICE_MOUSE, MouseEvent::BUTTON0_MASK, STORY_OR_MENU, ACTION_NEXT_LINE, HOLD_BUTTON},
    {DEVICE_MOUSE, MouseEvent::BUTTON1_MASK, STORY_OR_MENU, ACTION_NEXT_LINE, HOLD_BUTTON},
    {DEVICE_MOUSE, MouseEvent::BUTTON2_MASK, STORY_OR_MENU, ACTION_NEXT_LINE, HOLD_BUTTON},
    {DEVICE_MOUSE, MouseEvent::BUTTON2_MASK, IN_MISSION,    ACTION_STOP_TURN, HOLD_BUTTON},
    {DEVICE_MOUSE, MouseEvent::BUTTON0_MASK, IN_PAUSE_MENU, ACTION_ACCEPT,    HOLD_BUTTON},

    {DEVICE_PAD, PAD_A,                        MENU_OR_OPTIONS, ACTION_ACCEPT,   HOLD_KEY},
    {DEVICE_PAD, PAD_A,                        IN_STORY,      ACTION_NEXT_LINE,  HOLD_KEY},
    {DEVICE_PAD, PAD_A,                        IN_DEFEAT,     ACTION_ACCEPT,     HOLD_KEY},
    {DEVICE_PAD, PAD_A,                        IN_MISSION,    ACTION_THRUST,     HOLD_KEY},
    {DEVICE_PAD, PAD_B,                        IN_STORY | IN_MISSION, ACTION_SKIP, HOLD_KEY},
    {DEVICE_PAD, PAD_BACK,                     IN_STORY,      ACTION_SKIP,       HOLD_KEY},
    {DEVICE_PAD, PAD_B,                        IN_OPTIONS | IN_PAUSE_MENU, ACTION_BACK, HOLD_KEY},
    {DEVICE_PAD, PAD_START,                    IN_MENU | IN_OPTIONS, ACTION_PAUSE, HOLD_KEY},
    {DEVICE_PAD, PAD_START,                    PAUSE_MENU_OFFERED, ACTION_BACK,  HOLD_KEY},
    {DEVICE_PAD, PAD_LEFT_SHOULDER,            IN_MISSION,    ACTION_ROLL_LEFT,  HOLD_KEY},
    {DEVICE_PAD, PAD_RIGHT_SHOULDER,           IN_MISSION,    ACTION_ROLL_RIGHT, HOLD_KEY},
    {DEVICE_PAD, PAD_DPAD_UP,                  NOT_IN_MISSION, ACTION_MENU_UP,    HOLD_KEY},
    {DEVICE_PAD, PAD_DPAD_DOWN,                NOT_IN_MISSION, ACTION_MENU_DOWN,  HOLD_KEY},
    {DEVICE_PAD, PAD_DPAD_LEFT,                NOT_IN_MISSION, ACTION_MENU_LEFT,  HOLD_KEY},
    {DEVICE_PAD, PAD_DPAD_RIGHT,               NOT_IN_MISSION, ACTION_MENU_RIGHT, HOLD_KEY},
    {DEVICE_PAD, PAD_DPAD_UP,                  IN_MISSION,    ACTION_NOSE_DOWN,  HOLD_KEY},
    {DEVICE_PAD, PAD_DPAD_DOWN,                IN_MISSION,    ACTION_NOSE_UP,    HOLD_KEY},
    {DEVICE_PAD, PAD_DPAD_LEFT,                IN_MISSION,    ACTION_TURN_LEFT,  HOLD_KEY},
    {DEVICE_PAD, PAD_DPAD_RIGHT,               IN_MISSION,    ACTION_TURN_RIGHT, HOLD_KEY},
    {DEVICE_PAD, Gamepad::INPUT_RIGHT_TRIGGER, IN_MISSION,    ACTION_LASERS,     HOLD_BUTTON},
    {DEVICE_PAD, Gamepad::INPUT_LEFT_TRIGGER,  IN_MISSION,    ACTION_MISSILES,   HOLD_BUTTON},
    {DEVICE_PAD, Gamepad::INPUT_RIGHT_TRIGGER, STORY_OR_MENU, ACTION_NEXT_LINE,  HOLD_BUTTON},
    {DEVICE_PAD, Gamepad::INPUT_LEFT_TRIGGER,  STORY_OR_MENU, ACTION_NEXT_LINE,  HOLD_BUTTON},
    {DEVICE_PAD, Gamepad::INPUT_STICK_UP,      MENU_OR_OPTIONS,     ACTION_MENU_UP,    HOLD_KEY},
    {DEVICE_PAD, Gamepad::INPUT_STICK_DOWN,    MENU_OR_OPTIONS,     ACTION_MENU_DOWN,  HOLD_KEY},
};
// clang-format on

static const int FLIGHT_KEY_COUNT = HELD_ACTION_COUNT;
static int defaultKeys[FLIGHT_KEY_COUNT];
static bool defaultsKept = false;

// Must run before any write to a flight row's input, or the snapshot would hold the rebound keys.
// Every writer below calls it first, and the flag makes later calls do nothing.
static void keepDefaults() {
    if (defaultsKept)
        return;
    for (int i = 0; i < FLIGHT_KEY_COUNT; ++i)
        defaultKeys[i] = bindings[i].input;
    defaultsKept = true;
}

// The pause menu state is checked before the screen it lies over, and options opened from it count
// as IN_OPTIONS. Any screen not matched earlier is a story screen.
static int contextOf(GameScreen screen, PauseMenuState pauseMenu) {
    if (pauseMenu == PAUSE_MENU_ENTRIES)
        return IN_PAUSE_MENU;
    if (pauseMenu == PAUSE_MENU_OPTIONS)
        return IN_OPTIONS;
    if (screen == SCREEN_MENU)
        return IN_MENU;
    if (screen == SCREEN_DEFEAT)
        return IN_DEFEAT;
    if (screen == SCREEN_OPTIONS)
        return IN_OPTIONS;
    if (missionScreen(screen))
        return IN_MISSION;
    return IN_STORY;
}

// Every row is checked, so a later matching row overwrites an earlier one in the same slot.
// Example: on the defeat screen the context is IN_DEFEAT (8); KC_RETURN's row has 1|16|32|8 = 57,
// and 57 & 8 is nonzero, so Return yields ACTION_ACCEPT.
BoundActions boundActions(InputDevice device, int input, GameScreen screen, PauseMenuState pauseMenu) {
    BoundActions bound;
    const int context = contextOf(screen, pauseMenu);
    for (const Binding& binding : bindings) {
        if (binding.device != device || binding.input != input || !(binding.contexts & context))
            continue;
        // heldAction decides the slot: a held action also brings the row's hold kind, and anything
        // else is a command.
        if (heldAction(binding.action)) {
            bound.held = binding.action;
            bound.hold = binding.hold;
        } else {
            bound.command = binding.action;
        }
    }
    return bound;
}

// The flight keys are the table's first rows, in action order.
static Binding* flightKeyBinding(Action held) {
    // Non-held actions have no row here. For held ones the action's value is the row index, which
    // relies on held actions being numbered from 0 below FLIGHT_KEY_COUNT.
    if (!heldAction(held))
        return nullptr;
    return &bindings[held];
}

int keyForAction(Action held) {
    const Binding* binding = flightKeyBinding(held);
    return binding ? binding->input : KC_UNASSIGNED;
}

int defaultKeyForAction(Action held) {
    keepDefaults();
    return heldAction(held) ? defaultKeys[held] : KC_UNASSIGNED;
}

// Returns the first keyboard row with the key and the IN_MISSION bit, whether held or command. The
// flight rows come first, so KC_UP gives ACTION_NOSE_DOWN.
Action flightActionOfKey(int key) {
    for (const Binding& binding : bindings) {
        if (binding.device == DEVICE_KEYBOARD && binding.input == key && (binding.contexts & IN_MISSION))
            return binding.action;
    }
    return ACTION_NONE;
}

// A key the action already has succeeds with no change. A key of another flight action fails, so
// two flight keys cannot be exchanged here. Example: binding ACTION_THRUST to KC_A fails, since A
// rolls left.
bool bindKey(Action held, int key) {
    Binding* binding = flightKeyBinding(held);
    if (!binding || key == KC_UNASSIGNED)
        return false;
    keepDefaults();
    const Action current = flightActionOfKey(key);
    if (current != ACTION_NONE && current != held)
        return false;
    binding->input = key;
    return true;
}

void restoreDefaultKeys() {
    keepDefaults();
    for (int i = 0; i < FLIGHT_KEY_COUNT; ++i)
        bindings[i].input = defaultKeys[i];
}

// What the key does in flight other than fly: a command such as pause.
static Action flightCommandOfKey(int key) {
    // Starts past the flight rows, which are about to be replaced, so only commands such as pause,
    // skip, back and stop turn count as conflicts.
    for (int i = FLIGHT_KEY_COUNT; i < static_cast<int>(sizeof bindings / sizeof bindings[0]); ++i) {
        const Binding& binding = bindings[i];
        if (binding.device == DEVICE_KEYBOARD && binding.input == key && (binding.contexts & IN_MISSION))
            return binding.action;
    }
    return ACTION_NONE;
}

// Checks every key before writing any, so a rejected set changes nothing. Each key must be
// assigned, free of commands in flight and unlike every later key. The current flight rows are not
// consulted, so a set with W and A exchanged passes.
bool bindFlightKeys(const int keys[HELD_ACTION_COUNT]) {
    for (int i = 0; i < FLIGHT_KEY_COUNT; ++i) {
        if (keys[i] == KC_UNASSIGNED || flightCommandOfKey(keys[i]) != ACTION_NONE)
            return false;
        for (int j = i + 1; j < FLIGHT_KEY_COUNT; ++j) {
            if (keys[i] == keys[j])
                return false;
        }
    }
    keepDefaults();
    for (int i = 0; i < FLIGHT_KEY_COUNT; ++i)
        bindings[i].input = keys[i];
    return true;
}
