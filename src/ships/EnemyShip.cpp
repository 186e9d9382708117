#include "ships/EnemyShip.h"

#include "audio/SoundManager.h"
#include "base/GameState.h"
#include "base/Trace.h"
#include "combat/CollisionModelBuilder.h"
#include "combat/ShipWeapons.h"
#include "combat/ShotDisposal.h"
#include "platform/CollisionModel3D.h"
#include "ships/EnemyTypes.h"
#include "ships/ShipLife.h"
#include "ships/ShipNames.h"
#include "ships/Thrusters.h"
#include "world/Level.h"
#include "world/Missions.h"

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreOverlayElement.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <cmath>

static const float DEGREES_PER_FACTOR = 50.0f; // turn per second at a yaw or pitch factor of 1
static const float KNOCK_BACK_SPEED = 140.0f;  // backwards, units per second, for one frame
static const char* const ENEMY_EXPLOSION_SOUND = "esplosione";
static const char* const ENEMY_EXPLOSION_TEMPLATE = "explosion";

EnemyShip::EnemyShip(const Ogre::String& typeName, const Ogre::Vector3& startPosition, int index,
                     Ogre::Entity* preloaded) {
    type = findEnemyType(typeName.c_str());
    if (!type)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "There is no enemy type '" + typeName + "'.",
                    "EnemyShip::EnemyShip");
    position = startPosition;
    shipType = typeName;
    shipIndex = index;
    energy = type->energy;

    const Ogre::String baseName = formattedName(ENEMY_BASE_NAME_FORMAT, index);
    const Ogre::String shipName = formattedName(type->shipNameFormat, baseName.c_str());
    const Ogre::String laserPrefix = formattedName(type->laserPrefixFormat, shipName.c_str());
    const Ogre::String missilePrefix = formattedName(type->missilePrefixFormat, shipName.c_str());
    for (int k = 1; k <= ENEMY_LASER_POOL_SIZE; k++)
        addToShotPool(laserPool, formattedName(ENEMY_POOL_ENTITY_FORMAT, laserPrefix.c_str(), k),
                      ENEMY_LASER_MESH, type->laserMaterial);
    for (int k = 1; k <= ENEMY_MISSILE_POOL_SIZE; k++)
        addToShotPool(missilePool, formattedName(ENEMY_POOL_ENTITY_FORMAT, missilePrefix.c_str(), k),
                      type->missileMesh, nullptr);

    Ogre::SceneManager* scene = game.sceneManager;
    shipEntity = preloaded->clone(shipName);
    shipNode = scene->getRootSceneNode()->createChildSceneNode(
        formattedName(ENEMY_NODE_NAME_FORMAT, shipName.c_str()), Ogre::Vector3::ZERO,
        Ogre::Quaternion::IDENTITY);
    shipNode->attachObject(shipEntity);
    shipNode->setScale(Ogre::Vector3(type->nodeScale));

    const Ogre::String thrusterName = formattedName(ENEMY_THRUSTER_NAME_FORMAT, shipName.c_str());
    thrusterSystem = createThrusterSystem(game.sceneManager, thrusterName, type->thruster);
    thrusterNode =
        shipNode->createChildSceneNode(thrusterName, type->thrusterNodePosition, Ogre::Quaternion::IDENTITY);
    thrusterNode->attachObject(thrusterSystem);

    // Still at the origin: the model holds the mesh in the node's frame, scale included.
    const Ogre::Matrix4 transform = shipNode->_getFullTransform();
    collisionModel = buildCollisionModel(shipEntity, &transform);
    shipNode->translate(position, Ogre::Node::TS_PARENT);
}

void EnemyShip::move(float dt, float yawFactor, float pitchFactor, float speed) {
    if (lifeState == SHIP_GONE)
        return;
    if (shipExploding(lifeState)) {
        explosionStep();
        return;
    }
    if (knockedBack) {
        shipNode->translate(shipNode->getOrientation() * Ogre::Vector3(0, 0, -KNOCK_BACK_SPEED * dt),
                            Ogre::Node::TS_PARENT);
        updateCollisionTransform();
        knockedBack = false;
        return;
    }
    shipNode->yaw(Ogre::Degree(dt * yawFactor * DEGREES_PER_FACTOR));
    shipNode->pitch(Ogre::Degree(dt * pitchFactor * DEGREES_PER_FACTOR));
    if (std::fabs(speed) > 0)
        shipNode->translate(shipNode->getOrientation() * Ogre::Vector3(0, 0, speed * dt),
                            Ogre::Node::TS_PARENT);
    position = shipNode->getPosition();
    updateCollisionTransform();
}

void EnemyShip::explosionStep() {
    if (!shipExplosionOver(lifeState, explosionSystem)) {
        lifeState++;
        return;
    }
    Ogre::SceneManager* scene = game.sceneManager;
    lifeState = SHIP_GONE;
    shipNode->detachObject(explosionSystem);
    shipNode->removeAndDestroyAllChildren();
    scene->getRootSceneNode()->removeAndDestroyChild(shipNode->getName());
    shipNode = nullptr;
    explosionSystem->setVisible(false);
    explosionSystem->clear();
    scene->destroyParticleSystem(explosionSystem);
    explosionSystem = nullptr;
    scene->destroyEntity(shipEntity);
    shipEntity = nullptr;
    destroyShotPool(laserPool);
    destroyShotPool(missilePool);
    releaseCollisionModel();
    currentLevel()->showCommanderPortrait(game.missionNumber);
}

// Copies of the record share the model, so it goes with the ship's engine objects, never with
// a record.
void EnemyShip::releaseCollisionModel() {
    delete collisionModel;
    collisionModel = nullptr;
}

void EnemyShip::fireLaser() {
    if (lifeState != SHIP_FLYING)
        return;
    if (!salvoReady(activeLasers, laserHeat, laserPool, ENEMY_MUZZLE_COUNT))
        return;
    laserHeat += HEAT_PER_SALVO;
    launchSalvo(laserPool, activeLasers, shipNode->getPosition(), shipNode->getOrientation(), type->muzzles,
                ENEMY_MUZZLE_COUNT);
}

void EnemyShip::updateLasers(const Ogre::FrameEvent& event) {
    if (lifeState != SHIP_FLYING)
        return;
    coolLasers(laserHeat, event.timeSinceLastFrame);
    advanceLasers(activeLasers, laserPool, event, ENEMY_SHOT_DIRECTION);
}

void EnemyShip::fireMissile() {
    if (lifeState != SHIP_FLYING)
        return;
    if (missilePool.empty() || !missileReady(activeMissiles))
        return;
    launchMissile(missilePool, activeMissiles, shipNode->getPosition(), shipNode->getOrientation(),
                  type->missileOffset, type->missileKind);
}

void EnemyShip::updateMissiles(const Ogre::FrameEvent& event) {
    if (lifeState != SHIP_FLYING)
        return;
    advanceMissiles(activeMissiles, event, ENEMY_SHOT_DIRECTION);
}

void EnemyShip::explode() {
    game.soundManager->play(ENEMY_EXPLOSION_SOUND);
    Level* level = currentLevel();
    level->showCommanderSmile(game.missionNumber);
    // The enemy commander's own ship in the last wave: his portrait goes with it.
    const Mission* mission = findMission(game.missionNumber);
    if (level->waveCounter == WAVES_PER_MISSION && mission && mission->bossPortrait && type->commander)
        level->bossElement->hide();
    lifeState++;
    TraceLine("enemyDestroyed").field("name", shipEntity->getName()).field("type", shipType);

    Ogre::SceneManager* scene = game.sceneManager;
    shipNode->detachAllObjects();
    thrusterNode->detachObject(thrusterSystem);
    scene->destroyParticleSystem(thrusterSystem);
    thrusterSystem = nullptr;
    shipNode->removeAndDestroyAllChildren();
    thrusterNode = nullptr;
    explosionSystem = scene->createParticleSystem(shipNode->getName(), ENEMY_EXPLOSION_TEMPLATE);
    shipNode->attachObject(explosionSystem);

    disposeLasers(activeLasers, laserPool);
    disposeMissiles(activeMissiles);
}

Laser* EnemyShip::findLaser(const Ogre::String& entityName) {
    return findLaserNamed(activeLasers, entityName);
}

Missile* EnemyShip::findMissile(const Ogre::String& entityName) {
    return findMissileNamed(activeMissiles, entityName);
}

void EnemyShip::updateCollisionTransform() {
    setCollisionTransform(collisionModel, shipNode->_getFullTransform());
}

// Flying, exploding (thrusters already gone, explosion burning) or gone: whatever is left goes.
void EnemyShip::destroyAll() {
    Ogre::SceneManager* scene = game.sceneManager;
    lifeState = SHIP_GONE;
    if (shipNode)
        shipNode->detachAllObjects();
    if (thrusterSystem) {
        thrusterNode->detachObject(thrusterSystem);
        scene->destroyParticleSystem(thrusterSystem);
        thrusterSystem = nullptr;
    }
    disposeLasers(activeLasers, laserPool);
    disposeMissiles(activeMissiles);
    if (shipNode) {
        shipNode->removeAndDestroyAllChildren();
        scene->getRootSceneNode()->removeAndDestroyChild(shipNode->getName());
    }
    shipNode = thrusterNode = nullptr;
    if (explosionSystem)
        scene->destroyParticleSystem(explosionSystem);
    explosionSystem = nullptr;
    if (shipEntity)
        scene->destroyEntity(shipEntity);
    shipEntity = nullptr;
    destroyShotPool(laserPool);
    destroyShotPool(missilePool);
    releaseCollisionModel();
}
