/*
 * Builds one ship for the sheet with the game's own MainShip or EnemyShip classes and drives it by
 * hand. The constructor fills the shared game state the ship is built from: the scene manager,
 * plus a chase camera for a fighter. cruise then advances flight and thrusters, and worldBounds,
 * nose and triangleCount read the result.
 */
#include "ShipStage.h"

#include "input/Controls.h"
#include "platform/CameraPlacement.h"
#include "session/AppState.h"
#include "ships/ChaseCamera.h"
#include "ships/EnemyShip.h"
#include "ships/MainShip.h"

static const float NEAR_CLIP = 5.0f;
static const float FAR_CLIP = 5000.0f;
static const float CRUISE_STEP = 1.0f / 60.0f;
static const int STAGED_ENEMY_INDEX = 1;

std::vector<SheetShip> sheetShips() {
    std::vector<SheetShip> ships;
    for (size_t i = 0; i < shipTypeCount; ++i) {
        const ShipType& type = shipTypes[i];
        ships.push_back({type.name, type.shipMesh, true, type.nodeScale});
    }
    for (size_t i = 0; i < enemyTypeCount; ++i) {
        const EnemyType& type = enemyTypes[i];
        ships.push_back({type.name, type.templateMesh, false, type.nodeScale});
    }
    return ships;
}

ShipStage::ShipStage(Ogre::SceneManager* manager, const SheetShip& staged)
    : sceneManager(manager), ship(staged) {
    game.sceneManager = sceneManager;
    // The chase camera is placed and set as game.camera before the MainShip is built from that
    // state.
    if (ship.player) {
        chaseCamera = sceneManager->createCamera("Chase" + ship.name);
        placeCamera(chaseCamera, CHASE_CAMERA_POSITION, Ogre::Vector3::ZERO);
        chaseCamera->setNearClipDistance(NEAR_CLIP);
        chaseCamera->setFarClipDistance(FAR_CLIP);
        game.camera = chaseCamera;
        built = new MainShip(game, ship.name, nullptr);
    } else {
        enemyTemplate = sceneManager->createEntity(ship.mesh);
        built =
            new EnemyShip(game, ship.name, Ogre::Vector3::ZERO, STAGED_ENEMY_INDEX, enemyTemplate, nullptr);
    }
    entity = built->shipEntity;
}

ShipStage::~ShipStage() {
    // The ship goes before the template entity and camera it was built with, and game.camera is
    // cleared so that no pointer to the destroyed camera stays behind.
    delete built;
    if (enemyTemplate)
        sceneManager->destroyEntity(enemyTemplate);
    if (chaseCamera)
        sceneManager->destroyCamera(chaseCamera);
    game.camera = nullptr;
}

Ogre::Vector3 ShipStage::nose() const {
    // A fighter's local forward is -Z and an invader's is +Z, turned into the world by the node's
    // orientation.
    return built->shipNode->getOrientation() * Ogre::Vector3(0, 0, ship.player ? -1.0f : 1.0f);
}

// The ships' own flight step, engines on, straight ahead.
void ShipStage::cruise(float seconds) {
    const Controls handsOff(game, nullptr);
    // Fixed steps of 1/60 s, so 0.5 s gives about 30. With no frame loop, node transforms and
    // thruster particles are advanced by hand after each move.
    for (float t = 0.0f; t < seconds; t += CRUISE_STEP) {
        if (ship.player)
            static_cast<MainShip*>(built)->move(CRUISE_STEP, -PLAYER_THRUST_SPEED, handsOff);
        else
            static_cast<EnemyShip*>(built)->move(CRUISE_STEP, 0, 0, ENEMY_SPEED);
        sceneManager->getRootSceneNode()->_update(true, false);
        built->thrusterSystem->_update(CRUISE_STEP);
    }
    // The dust the player's fighter streams through is the view's, not the ship's.
    if (ship.player)
        static_cast<MainShip*>(built)->spaceRunningSystem->setVisible(false);
}

Ogre::AxisAlignedBox ShipStage::worldBounds() const {
    // Node transforms are brought up to date first, so the box is where cruise left the ship.
    sceneManager->getRootSceneNode()->_update(true, false);
    return entity->getWorldBoundingBox(true);
}

size_t ShipStage::triangleCount() const {
    size_t triangles = 0;
    for (const Ogre::SubMesh* subMesh : entity->getMesh()->getSubMeshes())
        triangles += subMesh->indexData->indexCount / 3;
    return triangles;
}
