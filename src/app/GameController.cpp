#include "app/GameController.h"

#include "audio/SoundManager.h"
#include "base/GameState.h"
#include "base/ProcessMemory.h"
#include "base/Random.h"
#include "base/SaveFile.h"
#include "base/Trace.h"
#include "combat/CollisionManager.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "ships/EnemyFleet.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "ships/ShipLife.h"
#include "story/DialogManager.h"
#include "world/HudGauges.h"
#include "world/Level.h"

#include <OgreAnimationState.h>
#include <OgreOverlayElement.h>

#include <malloc.h>

// W pushes the ship forward along its nose, which points along -Z.
static const float THRUST_SPEED = -70.0f;
// The wingman fires only while the player does, by chance: about one frame in twenty for
// lasers and one in 125 for missiles.
static const float WINGMAN_LASER_CHANCE_ABOVE = 0.95f;
static const float WINGMAN_MISSILE_CHANCE_ABOVE = 0.992f;
// The next wave spawns in this window of the cut-scene flight, seconds in; a frame that jumps
// over it spawns nothing and the looping flight goes round again.
static const double WAVE_SPAWN_FROM = 12.8;
static const float WAVE_SPAWN_TO = 13.0f;
// The wingman steers in the last part of each cycle and picks a new formation point at its end.
static const float WINGMAN_STEER_FROM = 2.0f;
static const float WINGMAN_STEER_TO = 3.7f;
static const float WINGMAN_CYCLE_END = 3.5f;

GameController::GameController() {
    collisionManager = new CollisionManager();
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
        return;
    }

    if (!updateWaves(event))
        return;
    if (level->mainShip->lifeState == SHIP_GONE && level->partnerShip->lifeState == SHIP_GONE) {
        endMission(false);
        return;
    }
    flyMission(event);
}

// False when the mission was won in this frame.
bool GameController::updateWaves(const Ogre::FrameEvent& event) {
    if (!level->enemies->empty())
        return true;
    if (!level->hasMoreWaves()) {
        endMission(true);
        return false;
    }
    if (level->flyByFrames == 0) {
        level->startFlyBy();
        ++level->flyByFrames;
        return true;
    }
    level->flyByState->addTime(event.timeSinceLastFrame);
    ++level->flyByFrames;
    const float position = level->flyByState->getTimePosition();
    if (static_cast<double>(position) >= WAVE_SPAWN_FROM && position <= WAVE_SPAWN_TO) {
        level->spawnNextWave();
        level->flyByFrames = 0;
    }
    return true;
}

// A won mission is saved as flown; a lost one as the mission before, so Continue flies it again.
void GameController::endMission(bool won) {
    if (won)
        level->missionWon();
    else
        level->missionLost();
    delete level;
    level = nullptr;
    if (game.autosave)
        writeSaveFile(won ? game.missionNumber : game.missionNumber - 1);
    // The mission's memory goes back to the system, not only to the allocator's free lists.
    malloc_trim(0);
    // What the mission left behind in memory, for the campaign's leak check.
    if (traceEnabled())
        TraceLine("memory")
            .field("missionNumber", game.missionNumber)
            .field("residentKb", residentKilobytes());
}

void GameController::flyMission(const Ogre::FrameEvent& event) {
    MainShip* ship = level->mainShip;
    PartnerShip* wingman = level->partnerShip;
    const float dt = event.timeSinceLastFrame;
    collisionManager->checkCollisions();
    ship->move(dt, game.keyboard->thrustKey ? THRUST_SPEED : 0.0f);

    if (game.mouse->leftButton || game.keyboard->laserKey) {
        ship->fireLaser();
        if (randomDraw() > WINGMAN_LASER_CHANCE_ABOVE)
            wingman->fireLaser();
        if (randomDraw() > WINGMAN_MISSILE_CHANCE_ABOVE)
            wingman->fireMissile();
    }
    ship->updateLasers(event);
    wingman->updateLasers(event);
    setGauge(level->laserHeatElement, heatBarMaterial(ship->laserHeat), "heat");

    if (game.mouse->rightButton || game.keyboard->missileKey) {
        ship->fireMissile();
        const std::string picture =
            missileGaugeMaterial(*ship->type, static_cast<int>(ship->missilePool.size()));
        if (!picture.empty())
            setGauge(level->missileElement, picture, "missile");
    }
    ship->updateMissiles(event);
    wingman->updateMissiles(event);

    updateEnemyFleet(event, *level->enemies);
    steerWingman(dt);
}

void GameController::setGauge(Ogre::OverlayElement* gauge, const std::string& material, const char* name) {
    if (gauge->getMaterialName() != material)
        TraceLine("gauge").field("gauge", name).field("material", material);
    gauge->setMaterialName(material);
}

void GameController::steerWingman(float dt) {
    wingmanTimer += dt;
    if (wingmanTimer > WINGMAN_STEER_FROM && wingmanTimer <= WINGMAN_STEER_TO) {
        level->partnerShip->steer(dt);
        return;
    }
    if (wingmanTimer > WINGMAN_CYCLE_END) {
        wingmanTimer = 0;
        level->partnerShip->retarget = true;
    }
}

Level* currentLevel() {
    return game.controller ? game.controller->level : nullptr;
}
