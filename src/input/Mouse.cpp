#include "input/Mouse.h"

#include "base/GameState.h"
#include "ships/MainShip.h"
#include "ships/ShipLife.h"
#include "story/DialogManager.h"
#include "world/Level.h"

// A full window width of mouse travel turns the ship's yaw rate by this much.
static const float MOUSE_STEERING_GAIN = 0.5f;

void Mouse::mousePressed(MouseEvent* event) {
    event->consume();
    if (gamePaused())
        return;
    if (game.dialogMode) {
        DialogManager* dialogs = game.dialogManager;
        // Behind the menu a briefing may already wait (the skip key was pressed there); it is not
        // on screen, so clicks must not run through it unseen.
        if (!dialogs->creditsMode && !game.dialogPending && !game.presentationMode)
            dialogs->advance(game.missionNumber, dialogs->lineIndex);
        return;
    }
    if (event->getButtonID() == MouseEvent::BUTTON0_MASK)
        leftButton = true;
    else if (event->getButtonID() == MouseEvent::BUTTON1_MASK)
        rightButton = true;
}

void Mouse::mouseReleased(MouseEvent* event) {
    event->consume();
    if (gamePaused())
        return;
    if (event->getButtonID() == MouseEvent::BUTTON0_MASK)
        leftButton = false;
    else if (event->getButtonID() == MouseEvent::BUTTON1_MASK)
        rightButton = false;
}

void Mouse::mouseMoved(MouseEvent* event) {
    steer(event);
    event->consume();
}

void Mouse::mouseDragged(MouseEvent* event) {
    steer(event);
    event->consume();
}

bool shipSteerable() {
    if (gamePaused() || game.startLevel || game.dialogMode)
        return false;
    const Level* level = currentLevel();
    return level && level->mainShip && level->mainShip->lifeState == SHIP_FLYING && level->flyByFrames == 0;
}

void Mouse::steer(const MouseEvent* event) {
    if (!shipSteerable())
        return;
    Level* level = currentLevel();
    level->mainShip->mouseYawRate -= MOUSE_STEERING_GAIN * event->getRelX();
    level->mainShip->mousePitchRate -= MOUSE_STEERING_GAIN * event->getRelY();
}
