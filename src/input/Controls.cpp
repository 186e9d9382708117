/*
 * Keeps, per held action and hold kind, whether it is down now (holds) and whether it was pressed
 * since the last stepDone (tapped). Commands, steering, caught keys and focus loss go on to the
 * handler. Each entry point reports to the observer before acting and then ends with finish, so a
 * recording sees input as given even when it counts for nothing.
 */
#include "input/Controls.h"

void Controls::finish() {
    if (afterEachAction)
        afterEachAction();
}

// While paused nothing counts. A key hold counts only on SCREEN_FLIGHT, and any other hold kind on
// any mission screen.
static bool holdCounts(const GameFlow& flow, HoldKind kind) {
    if (flow.paused)
        return false;
    return kind == HOLD_KEY ? flow.screen == SCREEN_FLIGHT : missionScreen(flow.screen);
}

void Controls::hold(Action action, HoldKind kind) {
    if (!heldAction(action))
        return;
    if (observer)
        observer->sawHold(action, kind);
    if (holdCounts(flow, kind)) {
        // Setting tapped as well lets a press released before the next step still act for that
        // step.
        holds[action][kind] = true;
        tapped[action][kind] = true;
    }
    finish();
}

void Controls::drop(Action action, HoldKind kind) {
    if (!heldAction(action))
        return;
    if (observer)
        observer->sawDrop(action, kind);
    // tapped is left set, so a tap dropped before the step is still read once.
    holds[action][kind] = false;
    finish();
}

void Controls::command(Action action) {
    if (!commandAction(action))
        return;
    if (observer)
        observer->sawCommand(action);
    if (handler)
        handler->command(action);
    finish();
}

void Controls::steer(int dxPixels, int dyPixels) {
    if (dxPixels == 0 && dyPixels == 0)
        return;
    if (observer)
        observer->sawSteer(dxPixels, dyPixels);
    // Travel becomes a fraction of the window, with a size of zero or less read as 1. For example,
    // 80 pixels in an 800-wide window give 0.1.
    const float relX = static_cast<float>(dxPixels) / static_cast<float>(windowWidth > 0 ? windowWidth : 1);
    const float relY = static_cast<float>(dyPixels) / static_cast<float>(windowHeight > 0 ? windowHeight : 1);
    if (handler)
        handler->steer(relX, relY);
    finish();
}

void Controls::focusLost() {
    if (observer)
        observer->sawFocusLost();
    dropEverything();
    if (handler)
        handler->focusLost();
    finish();
}

void Controls::setWindowSize(int width, int height) {
    if (width == windowWidth && height == windowHeight)
        return;
    windowWidth = width;
    windowHeight = height;
    if (observer)
        observer->sawWindowSize(width, height);
}

// The options opened from the pause menu catch keys over the pause they lie on.
bool Controls::catchingKey() const {
    return catchNextKey && (!flow.paused || flow.pauseMenuState == PAUSE_MENU_OPTIONS);
}

void Controls::keyCaught(int key) {
    // One key per request: the catch ends before the handler hears of the key.
    catchNextKey = false;
    if (observer)
        observer->sawKeyCaught(key);
    if (handler)
        handler->keyCaught(key);
    finish();
}

bool Controls::held(Action action) const {
    if (!heldAction(action))
        return false;
    for (bool kindHolds : holds[action]) {
        if (kindHolds)
            return true;
    }
    return false;
}

bool Controls::acts(Action action) const {
    if (!heldAction(action))
        return false;
    for (int kind = 0; kind < HOLD_KIND_COUNT; ++kind) {
        if (holds[action][kind] || tapped[action][kind])
            return true;
    }
    return false;
}

void Controls::stepDone() {
    for (auto& kinds : tapped) {
        for (bool& kindTapped : kinds)
            kindTapped = false;
    }
}

void Controls::dropKeys() {
    for (int action = 0; action < HELD_ACTION_COUNT; ++action) {
        holds[action][HOLD_KEY] = false;
        tapped[action][HOLD_KEY] = false;
    }
}

void Controls::dropEverything() {
    stepDone();
    for (auto& kinds : holds) {
        for (bool& kindHolds : kinds)
            kindHolds = false;
    }
}
