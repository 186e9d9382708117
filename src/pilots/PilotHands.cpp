/*
 * Remembers which keys a pilot holds so that each press and each release reaches the controls
 * once: hold() sends a change only when the wanted state differs from the remembered one, and
 * letGo() releases all three keys.
 */
#include "pilots/PilotHands.h"

#include "input/Controls.h"

static bool* heldFlag(PilotHands* hands, Action action) {
    switch (action) {
    case ACTION_THRUST:
        return &hands->thrust;
    case ACTION_LASERS:
        return &hands->lasers;
    case ACTION_MISSILES:
        return &hands->missiles;
    default:
        return nullptr;
    }
}

void PilotHands::hold(Controls* controls, Action action, bool down) {
    bool* held = heldFlag(this, action);
    // Actions other than thrust, lasers and missiles are ignored.
    if (!held || *held == down)
        return;
    *held = down;
    if (down)
        controls->hold(action, HOLD_KEY);
    else
        controls->drop(action, HOLD_KEY);
}

void PilotHands::letGo(Controls* controls) {
    hold(controls, ACTION_THRUST, false);
    hold(controls, ACTION_LASERS, false);
    hold(controls, ACTION_MISSILES, false);
}
