#include "input/Keyboard.h"

#include "base/GameState.h"
#include "platform/KeyCodes.h"
#include "story/DialogManager.h"
#include "story/Presentation.h"
#include "world/Level.h"

struct HeldKey {
    int key;
    bool Keyboard::*flag;
};

static const HeldKey heldKeys[] = {
    {KC_W, &Keyboard::thrustKey},    {KC_A, &Keyboard::rollLeftKey}, {KC_D, &Keyboard::rollRightKey},
    {KC_SPACE, &Keyboard::laserKey}, {KC_M, &Keyboard::missileKey},  {KC_LEFT, &Keyboard::leftKey},
    {KC_RIGHT, &Keyboard::rightKey}, {KC_UP, &Keyboard::upKey},      {KC_DOWN, &Keyboard::downKey},
};

struct MenuKey {
    int key;
    MenuAction action;
};

static const MenuKey menuKeys[] = {
    {KC_UP, MENU_PREVIOUS},         {KC_DOWN, MENU_NEXT},     {KC_LEFT, MENU_CHANGE_OPTION},
    {KC_RIGHT, MENU_CHANGE_OPTION}, {KC_RETURN, MENU_CHOOSE},
};

// Flight controls count only while a mission runs and no cut-scene holds the camera.
static bool flightControlsActive() {
    if (gamePaused() || game.dialogMode || game.startLevel)
        return false;
    const Level* level = currentLevel();
    return level && level->flyByFrames == 0;
}

void Keyboard::setHeldKey(int key, bool held) {
    for (const HeldKey& entry : heldKeys) {
        if (entry.key == key)
            this->*entry.flag = held;
    }
}

void Keyboard::releaseFlightKeys() {
    for (const HeldKey& entry : heldKeys)
        this->*entry.flag = false;
}

void Keyboard::keyPressed(KeyEvent* event) {
    if (flightControlsActive())
        setHeldKey(event->getKey(), true);
    event->consume();
}

void Keyboard::keyReleased(KeyEvent* event) {
    if (flightControlsActive())
        setHeldKey(event->getKey(), false);
    event->consume();
}

static void menuKey(int key) {
    for (const MenuKey& entry : menuKeys) {
        if (entry.key == key)
            game.presentation->menuAction(entry.action);
    }
}

void Keyboard::keyClicked(KeyEvent* event) {
    event->consume();
    const int key = event->getKey();
    if (key == KC_P)
        toggleGamePause();
    // While paused only P counts: music started now would play through the pause, and the
    // next P would pause that music instead of resuming the rest.
    if (gamePaused())
        return;
    if (game.presentationMode)
        menuKey(key);
    if (key == KC_K && game.dialogPending && game.dialogManager->introPending)
        game.dialogManager->skipIntroduction();
    if (key == KC_ESCAPE)
        quit = true;
}
