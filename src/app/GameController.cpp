#include "app/GameController.h"

#include "app/GameApplication.h"
#include "audio/SoundManager.h"
#include "base/Trace.h"
#include "story/DialogManager.h"
#include "world/Level.h"

GameController::GameController() {
    // The collision pass comes with the ships it tests; until then there is nothing to collide.
    collisionManager = nullptr;
    wingmanTimer = 0;
}

void GameController::update(const Ogre::FrameEvent& event) {
    DialogManager* dialogs = game.dialogManager;
    if (game.dialogMode) {
        if (dialogs->creditsMode) {
            dialogs->scrollCredits(event.timeSinceLastFrame);
        } else if (game.dialogPending) {
            dialogs->holdIntroduction(event.timeSinceLastFrame);
            dialogs->advance(game.missionNumber, dialogs->lineIndex);
        }
        return;
    }

    if (game.startLevel) {
        game.soundManager->stopMusic();
        level = new Level(game.missionNumber);
        game.startLevel = false;
        TraceLine("level").field("missionNumber", game.missionNumber);
        return;
    }

    // The mission itself (waves, weapons, collisions, the wingman) is flown by the ships and
    // waves of the level, which this build does not have yet.
}

Level* currentLevel() {
    return game.controller ? game.controller->level : nullptr;
}
