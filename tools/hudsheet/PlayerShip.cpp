/*
 * Wraps the game's MainShip for the sheets. The constructor points the game state at the sheet
 * engine's scene manager and at a newly made camera under a fixed name, so only one can exist at a
 * time. Every method first refreshes node transforms, then steps the thrusters and space dust by
 * hand at 1/60 s.
 */
#include "PlayerShip.h"

#include "SheetEngine.h"
#include "input/Controls.h"
#include "session/AppState.h"
#include "ships/ChaseCamera.h"
#include "ships/MainShip.h"
#include "ships/ShipTypes.h"

#include <Ogre.h>

static const float FRAME_TIME = 1.0f / 60;
static const char* const RIDER_CAMERA = "SheetRiderCamera";

PlayerShip::PlayerShip(SheetEngine& sheetEngine, const ShipType& shipType)
    : engine(sheetEngine), type(shipType) {
    // Both are set before the MainShip is built from this game state.
    game.sceneManager = engine.sceneManager;
    riderCamera = engine.sceneManager->createCamera(RIDER_CAMERA);
    game.camera = riderCamera;
    ship = new MainShip(game, type.name, nullptr);
}

PlayerShip::~PlayerShip() {
    // The ship is deleted while the camera it was given still exists.
    delete ship;
    engine.sceneManager->destroyCamera(riderCamera);
    game.camera = nullptr;
}

Ogre::AxisAlignedBox PlayerShip::hullBounds() const {
    engine.sceneManager->getRootSceneNode()->_update(true, false);
    return ship->shipEntity->getWorldBoundingBox(true);
}

static void runEffects(const MainShip& ship) {
    ship.thrusterSystem->_update(FRAME_TIME);
    ship.spaceRunningSystem->_update(FRAME_TIME);
}

void PlayerShip::burn(float seconds) {
    engine.sceneManager->getRootSceneNode()->_update(true, false);
    for (float elapsed = 0; elapsed < seconds; elapsed += FRAME_TIME)
        runEffects(*ship);
}

void PlayerShip::thrust(float seconds) {
    const Controls handsOff(game, nullptr);
    for (float elapsed = 0; elapsed < seconds; elapsed += FRAME_TIME) {
        // The ship is driven at the negative player thrust speed with controls that press nothing.
        // Transforms are then refreshed so that the effects emit from the moved ship.
        ship->move(FRAME_TIME, -PLAYER_THRUST_SPEED, handsOff);
        engine.sceneManager->getRootSceneNode()->_update(true, false);
        runEffects(*ship);
    }
}

void PlayerShip::lookFromPlayersCamera() {
    engine.sceneManager->getRootSceneNode()->_update(true, false);
    const Ogre::SceneNode* cameraNode = ship->cameraNode;
    const Ogre::Vector3 eye =
        cameraNode->_getDerivedPosition() + cameraNode->_getDerivedOrientation() * CHASE_CAMERA_POSITION;
    engine.cameraNode->setPosition(eye);
    engine.cameraNode->lookAt(cameraNode->_getDerivedPosition(), Ogre::Node::TS_WORLD);
}
