#include "ships/PartnerShip.h"

#include "audio/SoundManager.h"
#include "base/GameState.h"
#include "base/Random.h"
#include "base/Trace.h"
#include "combat/CollisionModelBuilder.h"
#include "combat/ShipWeapons.h"
#include "combat/ShotDisposal.h"
#include "platform/CollisionModel3D.h"
#include "ships/MainShip.h"
#include "ships/ShipLife.h"
#include "ships/ShipNames.h"
#include "ships/Thrusters.h"

#include <OgreEntity.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

// A leg to the next formation point takes one second; the wingman banks into it for the first
// half and out of it for the second.
static const float LEG_SECONDS = 1.0f;
static const float BANK_SWITCH_SECONDS = 0.5f;
static const float BANK_DEGREES_PER_SECOND = 0.5f * 50.0f;
// Most of the time the wingman walks the formation table forwards, now and then back.
static const float FORWARD_STEP_CHANCE_ABOVE = 0.2f;
static const char* const WINGMAN_EXPLOSION_SOUND = "esplosioneBoss";
static const char* const WINGMAN_EXPLOSION_TEMPLATE = "explosionBlu";

PartnerShip::PartnerShip(MainShip* player) {
    type = player->type;
    shipType = player->shipType;
    for (int i = 0; i < FORMATION_POINT_COUNT; i++) {
        for (int axis = 0; axis < 3; axis++)
            formationPoints[i][axis] = type->formationPoints[i][axis];
    }
    for (int i = 1; i <= type->laserPoolSize; i++)
        addToShotPool(laserPool, formattedName(type->wingmanLaserNameFormat, i), type->laserMesh,
                      type->laserMaterial);
    for (int i = 1; i <= PLAYER_MISSILE_COUNT; i++)
        addToShotPool(missilePool, formattedName(type->wingmanMissileNameFormat, i), type->missileMesh,
                      nullptr);

    shipEntity = player->shipEntity->clone(WINGMAN_ENTITY_NAME);
    shipNode = player->shipNode->createChildSceneNode(type->wingmanNodeName, type->wingmanNodeOffset,
                                                      Ogre::Quaternion::IDENTITY);
    shipNode->attachObject(shipEntity);

    thrusterSystem = createThrusterSystem(game.sceneManager, type->wingmanThrusterSystemName, type->thruster);
    thrusterNode = shipNode->createChildSceneNode(WINGMAN_THRUSTER_NODE_NAME, type->thrusterNodeOffset,
                                                  Ogre::Quaternion::IDENTITY);
    thrusterNode->setScale(Ogre::Vector3(type->thrusterNodeScale));
    thrusterNode->attachObject(thrusterSystem);

    shipEntity->getUserObjectBindings().setUserAny(Ogre::Any(this));
    const Ogre::Matrix4 transform = shipNode->_getFullTransform();
    collisionModel = buildCollisionModel(shipEntity, &transform);
    position = shipNode->getPosition();
    retarget = true;
}

PartnerShip::~PartnerShip() {
    delete collisionModel;
}

void PartnerShip::chooseFormationPoint() {
    if (randomDraw() > FORWARD_STEP_CHANCE_ABOVE) {
        formationIndex = (formationIndex + 1) % FORMATION_POINT_COUNT;
    } else {
        formationIndex--;
        if (formationIndex < 0)
            formationIndex = FORMATION_POINT_COUNT - 1;
    }
    const int32_t* point = formationPoints[formationIndex];
    formationTarget = Ogre::Vector3(float(point[0]), float(point[1]), float(point[2]));
}

void PartnerShip::steer(float dt) {
    if (lifeState == SHIP_GONE)
        return;
    if (shipExploding(lifeState)) {
        explosionStep();
        return;
    }
    if (retarget) {
        chooseFormationPoint();
        legDelta = formationTarget - position;
        retarget = false;
        legActive = true;
        legTime = 0;
    }
    legTime += dt;
    if (legTime <= LEG_SECONDS && legActive) {
        bank(dt);
        shipNode->translate(dt * legDelta, Ogre::Node::TS_PARENT);
    } else if (legTime > LEG_SECONDS && legActive) {
        legDelta = formationTarget - position;
        shipNode->setPosition(formationTarget);
        legActive = false;
    }
    position = shipNode->getPosition();
    updateCollisionTransform();
}

// Into the turn first, out of it after half the leg; a leg to the right banks the other way.
void PartnerShip::bank(float dt) {
    const float degrees = BANK_DEGREES_PER_SECOND * dt;
    const bool firstHalf = legTime <= BANK_SWITCH_SECONDS;
    const bool toTheRight = legDelta.x > 0;
    shipNode->roll(Ogre::Degree(firstHalf == toTheRight ? -degrees : degrees));
}

void PartnerShip::explosionStep() {
    if (!shipExplosionOver(lifeState, explosionSystem)) {
        lifeState++;
        return;
    }
    lifeState = SHIP_GONE;
    shipNode->detachObject(explosionSystem);
    explosionSystem->setVisible(false);
    explosionSystem->clear();
    game.sceneManager->destroyParticleSystem(explosionSystem);
    explosionSystem = nullptr;
    game.sceneManager->destroyEntity(shipEntity);
    shipEntity = nullptr;
    destroyShotPool(laserPool);
    destroyShotPool(missilePool);
}

// The node hangs under the player's, which may have moved since the scene graph was last
// brought up to date: the shots and the collision model need where the wingman is now.
void PartnerShip::refreshWorldTransform() {
    shipNode->_update(false, true);
}

void PartnerShip::fireLaser() {
    if (lifeState != SHIP_FLYING)
        return;
    if (!salvoReady(activeLasers, laserHeat, laserPool, type->muzzleCount))
        return;
    laserHeat += HEAT_PER_SALVO;
    refreshWorldTransform();
    launchSalvo(laserPool, activeLasers, shipNode->_getDerivedPosition(), shipNode->_getDerivedOrientation(),
                type->muzzles, type->muzzleCount);
}

void PartnerShip::updateLasers(const Ogre::FrameEvent& event) {
    if (lifeState != SHIP_FLYING)
        return;
    coolLasers(laserHeat, event.timeSinceLastFrame);
    advanceLasers(activeLasers, laserPool, event, FRIENDLY_SHOT_DIRECTION);
}

void PartnerShip::fireMissile() {
    if (lifeState != SHIP_FLYING)
        return;
    if (missilePool.empty() || !missileReady(activeMissiles))
        return;
    refreshWorldTransform();
    launchMissile(missilePool, activeMissiles, shipNode->_getDerivedPosition(),
                  shipNode->_getDerivedOrientation(), type->missileOffset, type->missileKind);
}

void PartnerShip::updateMissiles(const Ogre::FrameEvent& event) {
    if (lifeState != SHIP_FLYING)
        return;
    advanceMissiles(activeMissiles, event, FRIENDLY_SHOT_DIRECTION);
}

Laser* PartnerShip::findLaser(const Ogre::String& entityName) {
    return findLaserNamed(activeLasers, entityName);
}

Missile* PartnerShip::findMissile(const Ogre::String& entityName) {
    return findMissileNamed(activeMissiles, entityName);
}

void PartnerShip::updateCollisionTransform() {
    refreshWorldTransform();
    setCollisionTransform(collisionModel, shipNode->_getFullTransform());
}

void PartnerShip::explode() {
    game.soundManager->play(WINGMAN_EXPLOSION_SOUND);
    lifeState++;
    TraceLine("shipDestroyed").field("ship", "wingman");
    shipNode->detachAllObjects();
    releaseThrusters();
    disposeLasers(activeLasers, laserPool);
    disposeMissiles(activeMissiles);
    shipNode->removeAndDestroyAllChildren();
    thrusterNode = nullptr;
    explosionSystem =
        game.sceneManager->createParticleSystem(shipNode->getName(), WINGMAN_EXPLOSION_TEMPLATE);
    shipNode->attachObject(explosionSystem);
}

void PartnerShip::releaseThrusters() {
    if (!thrusterSystem)
        return;
    thrusterNode->detachObject(thrusterSystem);
    game.sceneManager->destroyParticleSystem(thrusterSystem);
    thrusterSystem = nullptr;
}

// The player's ship destroys this node right after, with its own children. Like the player's
// ship, the wingman may be exploding or gone when the mission is won.
void PartnerShip::destroyAll() {
    Ogre::SceneManager* scene = game.sceneManager;
    shipNode->detachAllObjects();
    releaseThrusters();
    disposeLasers(activeLasers, laserPool);
    disposeMissiles(activeMissiles);
    shipNode->removeAndDestroyAllChildren();
    shipNode = thrusterNode = nullptr;
    if (explosionSystem)
        scene->destroyParticleSystem(explosionSystem);
    explosionSystem = nullptr;
    if (shipEntity)
        scene->destroyEntity(shipEntity);
    shipEntity = nullptr;
    destroyShotPool(laserPool);
    destroyShotPool(missilePool);
}
