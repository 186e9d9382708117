#include "ships/MainShip.h"

#include "audio/SoundManager.h"
#include "base/GameState.h"
#include "base/Trace.h"
#include "combat/CollisionModelBuilder.h"
#include "combat/ShipWeapons.h"
#include "combat/ShotDisposal.h"
#include "input/Keyboard.h"
#include "platform/CollisionModel3D.h"
#include "ships/ChaseCamera.h"
#include "ships/PartnerShip.h"
#include "ships/ShipLife.h"
#include "ships/ShipNames.h"
#include "ships/ShipTypes.h"
#include "ships/Thrusters.h"
#include "world/Level.h"
#include "world/Missions.h"

#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreKeyFrame.h>
#include <OgreOverlayElement.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>

#include <cmath>

// A rate of r turns the ship by r * 50 degrees per second.
static const float DEGREES_PER_RATE = 50.0f;
// Each frame an arrow key is held adds this to its rate; with no key changing it, the rate
// returns to centre by the larger step.
static const float KEY_RATE_STEP = 0.01f;
static const float KEY_RATE_CENTRING = 0.025f;
static const float ROLL_RATE = 0.65f;
static const float KNOCK_BACK_SPEED = 130.0f; // backwards, units per second, for one frame

// The camera flight around the wreck: it starts at the origin, reaches P at 2.5 s and circles.
static const char* const EXPLOSION_CAMERA_NODE = "CamNode";
static const char* const EXPLOSION_CAMERA_TRACK = "ExplosionCameraTrack";
static const float EXPLOSION_CAMERA_SECONDS = 15.0f;
static const Ogre::Vector3 EXPLOSION_CAMERA_START(0, 0, 200); // P, from the ship's position
static const char* const PLAYER_EXPLOSION_TEMPLATE = "explosionBlu";
static const char* const BOSS_LAUGH_SOUND = "sghignazz";
static const char* const NO_MISSILES_SOUND = "noMissiles";
static const char* const MISSILE_SOUND = "missile";

struct CameraKey {
    float time;
    bool placed; // false: the key frame keeps the node's initial state
    Ogre::Vector3 fromStart;
};

static const CameraKey explosionCameraKeys[] = {
    {0.0f, false, Ogre::Vector3(0, 0, 0)},    {2.5f, true, Ogre::Vector3(0, 0, 0)},
    {7.0f, true, Ogre::Vector3(300, 0, 0)},   {9.5f, true, Ogre::Vector3(0, 0, -360)},
    {12.0f, true, Ogre::Vector3(-330, 0, 0)}, {15.0f, true, Ogre::Vector3(0, 0, 100)},
};

MainShip::MainShip(const Ogre::String& typeName) {
    type = findShipType(typeName.c_str());
    if (!type)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "There is no ship type '" + typeName + "'.",
                    "MainShip::MainShip");
    shipType = typeName;
    energy = type->energy;
    Ogre::SceneManager* scene = game.sceneManager;

    for (int i = 1; i <= type->laserPoolSize; i++)
        addToShotPool(laserPool, formattedName(type->laserNameFormat, i), type->laserMesh,
                      type->laserMaterial);
    for (int i = 1; i <= PLAYER_MISSILE_COUNT; i++)
        addToShotPool(missilePool, formattedName(type->missileNameFormat, i), type->missileMesh, nullptr);

    shipEntity = scene->createEntity(SHIP_ENTITY_NAME, type->shipMesh);
    shipNode = scene->getRootSceneNode()->createChildSceneNode(type->nodeName, Ogre::Vector3::ZERO,
                                                               Ogre::Quaternion::IDENTITY);
    shipNode->setScale(Ogre::Vector3(type->nodeScale));
    shipNode->attachObject(shipEntity);

    thrusterSystem = createThrusterSystem(game.sceneManager, type->thrusterSystemName, type->thruster);
    thrusterNode = shipNode->createChildSceneNode(THRUSTER_NODE_NAME, type->thrusterNodeOffset,
                                                  Ogre::Quaternion::IDENTITY);
    thrusterNode->attachObject(thrusterSystem);
    thrusterNode->setScale(Ogre::Vector3(type->thrusterNodeScale));

    // From here on the player's view rides on the ship.
    cameraNode = createCameraNode(shipNode, CAMERA_NODE_NAME, type->cameraOffset);
    cameraNode->attachObject(game.camera);

    spaceRunningNode = shipNode->createChildSceneNode(SPACE_RUNNING_NODE_NAME, type->spaceRunningOffset);
    spaceRunningSystem = scene->createParticleSystem(SPACE_RUNNING_SYSTEM_NAME, SPACE_RUNNING_TEMPLATE);
    spaceRunningNode->attachObject(spaceRunningSystem);
    spaceRunningSystem->setVisible(false);

    shipEntity->getUserObjectBindings().setUserAny(Ogre::Any(this));
    const Ogre::Matrix4 transform = shipNode->_getFullTransform();
    collisionModel = buildCollisionModel(shipEntity, &transform);
}

MainShip::~MainShip() {
    delete collisionModel;
}

// A rate no key changed this frame drifts back to centre and snaps to it once it is close.
static float centred(float rate, float lastRate) {
    if (rate != lastRate)
        return rate;
    if (rate > 0)
        rate -= KEY_RATE_CENTRING;
    else if (rate < 0)
        rate += KEY_RATE_CENTRING;
    if (std::fabs(rate) <= KEY_RATE_CENTRING)
        rate = 0;
    return rate;
}

void MainShip::move(float dt, float thrust) {
    if (lifeState == SHIP_GONE)
        return;
    if (shipExploding(lifeState)) {
        explosionStep(dt);
        return;
    }
    if (knockedBack) {
        shipNode->translate(shipNode->getOrientation() * Ogre::Vector3(0, 0, KNOCK_BACK_SPEED * dt),
                            Ogre::Node::TS_PARENT);
        updateCollisionTransform();
        knockedBack = false;
        return;
    }

    const Keyboard* keys = game.keyboard;
    if (keys->leftKey)
        keyYawRate += KEY_RATE_STEP;
    if (keys->rightKey)
        keyYawRate -= KEY_RATE_STEP;
    if (keys->upKey)
        keyPitchRate -= KEY_RATE_STEP;
    if (keys->downKey)
        keyPitchRate += KEY_RATE_STEP;
    keyYawRate = centred(keyYawRate, lastKeyYawRate);
    keyPitchRate = centred(keyPitchRate, lastKeyPitchRate);
    lastKeyYawRate = keyYawRate;
    lastKeyPitchRate = keyPitchRate;

    const float degrees = dt * DEGREES_PER_RATE;
    shipNode->yaw(Ogre::Degree(degrees * keyYawRate));
    shipNode->pitch(Ogre::Degree(degrees * keyPitchRate));
    shipNode->yaw(Ogre::Degree(degrees * mouseYawRate));
    shipNode->pitch(Ogre::Degree(degrees * mousePitchRate));
    if (keys->rollLeftKey)
        shipNode->roll(Ogre::Degree(degrees * ROLL_RATE));
    else if (keys->rollRightKey)
        shipNode->roll(Ogre::Degree(-degrees * ROLL_RATE));

    const bool thrusting = std::fabs(thrust) > 0;
    if (thrusting)
        shipNode->translate(shipNode->getOrientation() * Ogre::Vector3(0, 0, thrust * dt),
                            Ogre::Node::TS_PARENT);
    spaceRunningSystem->setVisible(thrusting);

    position = shipNode->getPosition();
    updateCollisionTransform();
}

void MainShip::fireLaser() {
    if (lifeState != SHIP_FLYING)
        return;
    if (!salvoReady(activeLasers, laserHeat, laserPool, type->muzzleCount))
        return;
    laserHeat += HEAT_PER_SALVO;
    game.soundManager->play(type->laserSound);
    launchSalvo(laserPool, activeLasers, shipNode->getPosition(), shipNode->getOrientation(), type->muzzles,
                type->muzzleCount);
}

void MainShip::updateLasers(const Ogre::FrameEvent& event) {
    if (lifeState != SHIP_FLYING)
        return;
    coolLasers(laserHeat, event.timeSinceLastFrame);
    advanceLasers(activeLasers, laserPool, event, FRIENDLY_SHOT_DIRECTION);
}

void MainShip::fireMissile() {
    if (lifeState != SHIP_FLYING)
        return;
    if (missilePool.empty()) {
        game.soundManager->play(NO_MISSILES_SOUND);
        return;
    }
    if (!missileReady(activeMissiles))
        return;
    game.soundManager->play(MISSILE_SOUND);
    launchMissile(missilePool, activeMissiles, shipNode->getPosition(), shipNode->getOrientation(),
                  type->missileOffset, type->missileKind);
}

void MainShip::updateMissiles(const Ogre::FrameEvent& event) {
    if (lifeState != SHIP_FLYING)
        return;
    advanceMissiles(activeMissiles, event, FRIENDLY_SHOT_DIRECTION);
}

Laser* MainShip::findLaser(const Ogre::String& entityName) {
    return findLaserNamed(activeLasers, entityName);
}

Missile* MainShip::findMissile(const Ogre::String& entityName) {
    return findMissileNamed(activeMissiles, entityName);
}

void MainShip::updateCollisionTransform() {
    setCollisionTransform(collisionModel, shipNode->_getFullTransform());
}

// The worst picture whose threshold the energy has reached; null above them all.
static const char* damagePicture(const ShipType& type, int32_t energy) {
    for (const DamagePicture& step : type.damagePictures) {
        if (energy <= step.maxEnergy)
            return step.material;
    }
    return nullptr;
}

int32_t MainShip::applyDamage(int32_t delta) {
    if (energy > 0)
        energy += delta;
    else
        energy = 0;
    if (const char* picture = damagePicture(*type, energy))
        currentLevel()->energyElement->setMaterialName(picture);
    return energy;
}

void MainShip::explode() {
    Level* level = currentLevel();
    level->commanderElement->hide();
    const Mission* mission = findMission(game.missionNumber);
    if (level->waveCounter == WAVES_PER_MISSION && mission) {
        if (mission->bossTaunt)
            level->bossElement->setMaterialName(mission->bossTaunt);
        if (mission->bossPortrait)
            game.soundManager->play(BOSS_LAUGH_SOUND);
    }
    // The wingman goes down with the player and plays the one explosion sound.
    if (level->partnerShip)
        level->partnerShip->explode();
    lifeState++;
    TraceLine("shipDestroyed").field("ship", "player");

    shipNode->detachAllObjects();
    releaseEngineEffects();
    disposeLasers(activeLasers, laserPool);
    disposeMissiles(activeMissiles);
    cameraNode->detachAllObjects();
    startExplosionCamera();

    explosionSystem = game.sceneManager->createParticleSystem(shipNode->getName(), PLAYER_EXPLOSION_TEMPLATE);
    shipNode->attachObject(explosionSystem);
}

void MainShip::releaseEngineEffects() {
    Ogre::SceneManager* scene = game.sceneManager;
    if (thrusterSystem) {
        thrusterNode->detachObject(thrusterSystem);
        scene->destroyParticleSystem(thrusterSystem);
        thrusterSystem = nullptr;
    }
    if (spaceRunningSystem) {
        spaceRunningNode->detachObject(spaceRunningSystem);
        scene->destroyParticleSystem(spaceRunningSystem);
        spaceRunningSystem = nullptr;
    }
}

// The cut-scene camera circles the wreck for 15 seconds, always looking at it.
void MainShip::startExplosionCamera() {
    Ogre::SceneManager* scene = game.sceneManager;
    Ogre::Camera* camera = game.externCamera;
    if (game.viewport) {
        game.viewport->setCamera(camera);
        camera->setAspectRatio(Ogre::Real(game.viewport->getActualWidth()) /
                               Ogre::Real(game.viewport->getActualHeight()));
    }

    const Ogre::Vector3 start = position + EXPLOSION_CAMERA_START;
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(
        EXPLOSION_CAMERA_NODE, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY);
    node->attachObject(camera);
    node->setPosition(start);
    node->setAutoTracking(true, shipNode);
    node->setFixedYawAxis(true);

    Ogre::Animation* animation = scene->createAnimation(EXPLOSION_CAMERA_TRACK, EXPLOSION_CAMERA_SECONDS);
    animation->setInterpolationMode(Ogre::Animation::IM_SPLINE);
    Ogre::NodeAnimationTrack* track = animation->createNodeTrack(0, node);
    for (const CameraKey& key : explosionCameraKeys) {
        Ogre::TransformKeyFrame* frame = track->createNodeKeyFrame(key.time);
        if (key.placed)
            frame->setTranslate(start + key.fromStart);
    }
    explosionCameraState = scene->createAnimationState(EXPLOSION_CAMERA_TRACK);
    explosionCameraState->setEnabled(true);
}

void MainShip::explosionStep(float dt) {
    // The wingman's own explosion runs on the player's frames.
    if (PartnerShip* wingman = currentLevel()->partnerShip)
        wingman->steer(dt);
    if (!shipExplosionOver(lifeState, explosionSystem)) {
        lifeState++;
        explosionCameraState->addTime(dt);
        return;
    }
    lifeState = SHIP_GONE;
    shipNode->detachObject(explosionSystem);
    game.sceneManager->destroyParticleSystem(explosionSystem);
    explosionSystem = nullptr;
    game.sceneManager->destroyEntity(shipEntity);
    shipEntity = nullptr;
    destroyShotPool(laserPool);
    destroyShotPool(missilePool);
}

// A mission can be won while the ship explodes or after it is gone (it rammed the last invader),
// so this releases whatever is left.
void MainShip::destroyAll() {
    Ogre::SceneManager* scene = game.sceneManager;
    if (shipNode)
        shipNode->detachAllObjects();
    releaseEngineEffects();
    disposeLasers(activeLasers, laserPool);
    disposeMissiles(activeMissiles);
    if (PartnerShip* wingman = currentLevel()->partnerShip)
        wingman->destroyAll();

    if (explosionSystem)
        scene->destroyParticleSystem(explosionSystem);
    explosionSystem = nullptr;
    if (explosionCameraState) {
        Ogre::SceneNode* root = scene->getRootSceneNode();
        static_cast<Ogre::SceneNode*>(root->getChild(EXPLOSION_CAMERA_NODE))->detachAllObjects();
        root->removeAndDestroyChild(EXPLOSION_CAMERA_NODE);
        scene->destroyAnimation(EXPLOSION_CAMERA_TRACK);
        explosionCameraState = nullptr;
    }

    if (shipNode) {
        shipNode->removeAndDestroyAllChildren();
        scene->getRootSceneNode()->removeAndDestroyChild(shipNode->getName());
    }
    shipNode = thrusterNode = cameraNode = spaceRunningNode = nullptr;
    if (shipEntity)
        scene->destroyEntity(shipEntity);
    shipEntity = nullptr;
    destroyShotPool(laserPool);
    destroyShotPool(missilePool);
}
