/*
 * Gives actions and hold kinds the names recordings and settings use. The name tables are indexed
 * by the enums, and the lookups search them in order.
 */
#include "input/Actions.h"

#include <cstring>

// One name per Action from ACTION_THRUST on, in the enum's order, 21 in all.
static const char* const actionNames[ACTION_COUNT] = {
    "thrust",   "rollLeft",  "rollRight", "lasers",   "missiles", "turnLeft", "turnRight",
    "noseDown", "noseUp",    "pause",     "skip",     "back",     "menuUp",   "menuDown",
    "menuLeft", "menuRight", "accept",    "nextLine", "stopTurn", "wake",     "quit",
};

static const char* const holdKindNames[HOLD_KIND_COUNT] = {"key", "button"};

const char* actionName(Action action) {
    if (action <= ACTION_NONE || action >= ACTION_COUNT)
        return nullptr;
    return actionNames[action];
}

// Linear search; name must not be null, since strcmp reads it.
Action actionFromName(const char* name) {
    for (int action = 0; action < ACTION_COUNT; ++action) {
        if (std::strcmp(actionNames[action], name) == 0)
            return static_cast<Action>(action);
    }
    return ACTION_NONE;
}

const char* holdKindName(HoldKind kind) {
    return holdKindNames[kind];
}

// On an unknown name *kind is left unchanged.
bool holdKindFromName(const char* name, HoldKind* kind) {
    for (int i = 0; i < HOLD_KIND_COUNT; ++i) {
        if (std::strcmp(holdKindNames[i], name) == 0) {
            *kind = static_cast<HoldKind>(i);
            return true;
        }
    }
    return false;
}
