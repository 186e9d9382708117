/*
 * Builds and flies the player's ship from its row of shipTypes. The constructor creates fixed-name
 * laser and missile pools, the hull and thrusters, a camera node carrying the engine camera, and a
 * hidden space-dust system. move runs one frame of knock-back, explosion, or steering and thrust.
 * Keyboard turn rates build up while keys are held and drift back to centre otherwise, and mouse
 * rates are applied on top. On explosion the view switches to an external camera flown along a
 * spline round the wreck; explosion steps advance its time, and it is torn down with the ship.
 */
#include "ships/MainShip.h"

#include "input/Controls.h"
#include "ships/ChaseCamera.h"
#include "ships/PartnerShip.h"
#include "ships/ShipNames.h"
#include "ships/ShipTypes.h"

#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreKeyFrame.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>

#include <cmath>

// Each frame an arrow key is held adds this to its rate; with no key changing it, the rate
// returns to centre by the larger step.
static const float KEY_RATE_STEP = 0.01f;
static const float KEY_RATE_CENTRING = 0.025f;
// Roll speed as a fraction of DEGREES_PER_RATE, applied in full while a roll action is held, with
// no build-up.
static const float ROLL_RATE = 0.65f;
static const float KNOCK_BACK_SPEED = 130.0f; // backwards, units per second, for one frame

// The camera flight around the wreck: it starts at the origin, reaches P at 2.5 s and circles.
static const char* const EXPLOSION_CAMERA_NODE = "CamNode";
static const char* const EXPLOSION_CAMERA_TRACK = "ExplosionCameraTrack";
static const float EXPLOSION_CAMERA_SECONDS = 15.0f;
static const Ogre::Vector3 EXPLOSION_CAMERA_START(0, 0, 200); // P, from the ship's position

static const char* const PLAYER_EXPLOSION_TEMPLATE = "explosionBlu";
static const char* const NO_MISSILES_SOUND = "noMissiles";
static const char* const PLAYER_MISSILE_SOUND = "missile";

// One key of the wreck camera's track: its time in seconds and an offset added to the flight's
// start point.
struct CameraKey {
    float time;
    bool placed; // false: the key frame keeps the node's initial state
    Ogre::Vector3 fromStart;
};

// The 7.0 s key, for instance, lands at position + (0,0,200) + (300,0,0), which is position +
// (300,0,200).
static const CameraKey explosionCameraKeys[] = {
    {0.0f, false, Ogre::Vector3(0, 0, 0)},    {2.5f, true, Ogre::Vector3(0, 0, 0)},
    {7.0f, true, Ogre::Vector3(300, 0, 0)},   {9.5f, true, Ogre::Vector3(0, 0, -360)},
    {12.0f, true, Ogre::Vector3(-330, 0, 0)}, {15.0f, true, Ogre::Vector3(0, 0, 100)},
};

// Throws ERR_INVALIDPARAMS for an unknown ship type, before the base class is built.
static const ShipType& requiredType(const Ogre::String& name) {
    const ShipType* type = findShipType(name.c_str());
    if (!type)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "There is no ship type '" + name + "'.",
                    "MainShip::MainShip");
    return *type;
}

static ShipArms playerArms(const ShipType& type) {
    // The wingman plays the one explosion sound for both.
    return {type.muzzles,
            type.muzzleCount,
            type.missileOffset,
            type.missileKind,
            FRIENDLY_SHOT_DIRECTION,
            type.laserSound,
            PLAYER_MISSILE_SOUND,
            NO_MISSILES_SOUND,
            nullptr,
            PLAYER_EXPLOSION_TEMPLATE};
}

MainShip::MainShip(const Engine& engine, const Ogre::String& typeName, ShipListener* listener)
    : ShipCore(engine, ROLE_PLAYER, playerArms(requiredType(typeName)), requiredType(typeName).energy,
               listener) {
    type = &requiredType(typeName);
    shipType = typeName;
    laserTag.weaponClass = type->laserClass;
    missileTag.weaponClass = type->missileClass;
    Ogre::SceneManager* scene = engine.sceneManager;

    // Unlike enemy shots, player shots carry no ship name: the prefix, the weapon class and a
    // number from 1 are enough.
    for (int i = 1; i <= type->laserPoolSize; i++)
        addLaser(formattedName(SHOT_NAME_FORMAT, PLAYER_LASER_PREFIX, type->laserClass, i), type->laserMesh,
                 type->laserMaterial);
    for (int i = 1; i <= PLAYER_MISSILE_COUNT; i++)
        addMissile(formattedName(SHOT_NAME_FORMAT, PLAYER_MISSILE_PREFIX, type->missileClass, i),
                   type->missileMesh);

    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(
        type->nodeName, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY);
    node->setScale(Ogre::Vector3(type->nodeScale));
    Ogre::Entity* entity = scene->createEntity(SHIP_ENTITY_NAME, type->shipMesh);
    node->attachObject(entity);
    setBody(entity, node);
    addThrusters(type->thrusterSystemName, type->thruster, THRUSTER_NODE_NAME, type->thrusterNodeOffset,
                 type->thrusterNodeScale);

    // From here on the player's view rides on the ship.
    cameraNode = createCameraNode(shipNode, CAMERA_NODE_NAME, type->cameraOffset);
    cameraNode->attachObject(engine.camera);

    // The dust hangs under the ship node and starts hidden; move shows it only on frames with
    // thrust.
    spaceRunningNode = shipNode->createChildSceneNode(SPACE_RUNNING_NODE_NAME, type->spaceRunningOffset);
    spaceRunningSystem = scene->createParticleSystem(SPACE_RUNNING_SYSTEM_NAME, SPACE_RUNNING_TEMPLATE);
    spaceRunningNode->attachObject(spaceRunningSystem);
    spaceRunningSystem->setVisible(false);

    buildCollisionModel();
}

// The player's camera outlives the ship: it is kept out of the teardown.
MainShip::~MainShip() {
    if (cameraNode)
        cameraNode->detachAllObjects();
    // releaseEngineEffects is called here because, once the base destructor runs releaseBody, the
    // virtual call reaches only ShipCore's version, which would leave the space-dust system in
    // place.
    releaseExplosionCamera();
    releaseEngineEffects();
}

// A rate no key changed this frame drifts back to centre and snaps to it once it is close.
static float centred(float rate, float lastRate) {
    // A changed rate means a key moved it this frame, and it is kept. Otherwise it moves towards
    // zero: 0.06 becomes 0.035, then 0.01, which is within one step and snaps to 0. A rate of 0.02
    // goes to -0.005 and also snaps to 0, so it never overshoots.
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

void MainShip::move(float dt, float thrust, const Controls& controls) {
    if (lifeState == SHIP_GONE)
        return;
    if (shipExploding(lifeState)) {
        explosionStep(dt);
        return;
    }
    // The player flies towards -Z, since negative thrust is forward, so +Z pushes it back: 2.6
    // units at dt 0.02. Steering and thrust are skipped for that frame.
    if (knockedBack) {
        shipNode->translate(shipNode->getOrientation() * Ogre::Vector3(0, 0, KNOCK_BACK_SPEED * dt),
                            Ogre::Node::TS_PARENT);
        updateCollisionTransform();
        knockedBack = false;
        return;
    }
    steer(dt, controls);
    // Any non-zero thrust, forward or back, counts as thrusting for the dust.
    const bool thrusting = std::fabs(thrust) > 0;
    if (thrusting)
        shipNode->translate(shipNode->getOrientation() * Ogre::Vector3(0, 0, thrust * dt),
                            Ogre::Node::TS_PARENT);
    spaceRunningSystem->setVisible(thrusting);

    position = shipNode->getPosition();
    updateCollisionTransform();
}

void MainShip::steer(float dt, const Controls& controls) {
    // Each held key adds one step per frame, so holding left for 20 frames from rest gives a yaw
    // rate of 0.2.
    if (controls.acts(ACTION_TURN_LEFT))
        keyYawRate += KEY_RATE_STEP;
    if (controls.acts(ACTION_TURN_RIGHT))
        keyYawRate -= KEY_RATE_STEP;
    if (controls.acts(ACTION_NOSE_DOWN))
        keyPitchRate -= KEY_RATE_STEP;
    if (controls.acts(ACTION_NOSE_UP))
        keyPitchRate += KEY_RATE_STEP;
    // Centring compares against last frame's values, so the last rates must be saved only after
    // it.
    keyYawRate = centred(keyYawRate, lastKeyYawRate);
    keyPitchRate = centred(keyPitchRate, lastKeyPitchRate);
    lastKeyYawRate = keyYawRate;
    lastKeyPitchRate = keyPitchRate;

    // A rate of 1 turns DEGREES_PER_RATE degrees a second. Key and mouse turns are applied one
    // after the other.
    const float degrees = dt * DEGREES_PER_RATE;
    shipNode->yaw(Ogre::Degree(degrees * keyYawRate));
    shipNode->pitch(Ogre::Degree(degrees * keyPitchRate));
    shipNode->yaw(Ogre::Degree(degrees * mouseYawRate));
    shipNode->pitch(Ogre::Degree(degrees * mousePitchRate));
    // Roll left wins when both roll actions are held.
    if (controls.acts(ACTION_ROLL_LEFT))
        shipNode->roll(Ogre::Degree(degrees * ROLL_RATE));
    else if (controls.acts(ACTION_ROLL_RIGHT))
        shipNode->roll(Ogre::Degree(-degrees * ROLL_RATE));
}

// All six rates go to zero, so the next steer starts from rest.
void MainShip::stopSteering() {
    mouseYawRate = 0;
    mousePitchRate = 0;
    lastKeyYawRate = 0;
    lastKeyPitchRate = 0;
    keyYawRate = 0;
    keyPitchRate = 0;
}

void MainShip::explode() {
    // The base explosion keeps the player node's children, so the camera node survives. The camera
    // is detached from it only now, just before the external camera takes over the viewport.
    ShipCore::explode();
    cameraNode->detachAllObjects();
    startExplosionCamera();
}

void MainShip::releaseEngineEffects() {
    ShipCore::releaseEngineEffects();
    if (!spaceRunningSystem)
        return;
    spaceRunningNode->detachObject(spaceRunningSystem);
    engine.sceneManager->destroyParticleSystem(spaceRunningSystem);
    spaceRunningSystem = nullptr;
}

// The cut-scene camera circles the wreck for 15 seconds, always looking at it.
void MainShip::startExplosionCamera() {
    Ogre::SceneManager* scene = engine.sceneManager;
    Ogre::Camera* camera = engine.externCamera;
    // Without a viewport the flight still runs but is not shown. On a 1280 by 720 viewport the
    // aspect ratio is about 1.78.
    if (engine.viewport) {
        engine.viewport->setCamera(camera);
        camera->setAspectRatio(Ogre::Real(engine.viewport->getActualWidth()) /
                               Ogre::Real(engine.viewport->getActualHeight()));
    }

    const Ogre::Vector3 start = position + EXPLOSION_CAMERA_START;
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(
        EXPLOSION_CAMERA_NODE, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY);
    node->attachObject(camera);
    node->setPosition(start);
    // The node keeps facing the ship node, which now carries the explosion, wherever the track
    // moves it; the fixed yaw axis keeps it upright.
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
    // Enabled at once; explosionStep adds time to it.
    explosionCameraState = scene->createAnimationState(EXPLOSION_CAMERA_TRACK);
    explosionCameraState->setEnabled(true);
}

void MainShip::releaseExplosionCamera() {
    // A null state means the flight never started, so the destructor can call this in any case.
    if (!explosionCameraState)
        return;
    Ogre::SceneManager* scene = engine.sceneManager;
    Ogre::SceneNode* node = scene->getSceneNode(EXPLOSION_CAMERA_NODE);
    // Tracking is switched off and the camera detached before the node is destroyed, so the
    // external camera itself survives.
    node->setAutoTracking(false);
    node->detachAllObjects();
    scene->getRootSceneNode()->removeAndDestroyChild(node);
    scene->destroyAnimation(EXPLOSION_CAMERA_TRACK);
    explosionCameraState = nullptr;
}

void MainShip::explosionStep(float dt) {
    // The wingman's own explosion runs on the player's frames.
    if (wingman)
        wingman->steer(dt);
    // The camera moves only while the explosion is still running. On the step that ends it, the
    // track stops where it is.
    if (ShipCore::explosionStep())
        explosionCameraState->addTime(dt);
}
