// The cut-scene before each wave: the view leaves the player's camera for a second camera that
// sweeps past the ship on a spline, always looking at it, while the HUD and the steering rest.
#include "world/Level.h"

#include "audio/SoundManager.h"
#include "base/Trace.h"
#include "ships/MainShip.h"

#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreAnimationTrack.h>
#include <OgreCamera.h>
#include <OgreKeyFrame.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>

#include <cstdlib>

static const char* const FLYING_CAMERA_NODE = "FlyingCamNode";
static const char* const FLYING_CAMERA_TRACK = "FlyingCameraTrack";
static const float FLIGHT_SECONDS = 13.0f;
static const int FLIGHT_VARIANTS = 4;
static const int KEY_FRAMES = 5; // after the one at 0 s, which keeps the node where it was created

// The ship is turned for the show: first the quaternion (0, 0, 0, -1), then rolled about its own
// Z; together a turn of -10 degrees about Z from the identity.
static const Ogre::Quaternion FLIGHT_SHIP_ORIENTATION(0, 0, 0, -1);
static const Ogre::Degree FLIGHT_SHIP_ROLL(-190);

struct FlightVariant {
    Ogre::Vector3 start; // from the ship's position, turned by the ship's flight orientation
    Ogre::Vector3 keys[KEY_FRAMES];
};

static const float keyTimes[KEY_FRAMES] = {1.5f, 3, 5, 8, 13};

// clang-format off
static const FlightVariant flightVariants[FLIGHT_VARIANTS] = {
    {Ogre::Vector3(100, 10, -600), {Ogre::Vector3(100, 10, -600), Ogre::Vector3(20, 0, 500),
        Ogre::Vector3(10, -1, 1000), Ogre::Vector3(0, -2, 1900), Ogre::Vector3(0, -2, 3600)}},
    {Ogre::Vector3(-60, 10, -600), {Ogre::Vector3(60, 10, -600), Ogre::Vector3(-15, 5, 500),
        Ogre::Vector3(-45, 5, 1000), Ogre::Vector3(-60, 10, 1900), Ogre::Vector3(0, 10, 3600)}},
    {Ogre::Vector3(0, 30, -600), {Ogre::Vector3(0, 30, -600), Ogre::Vector3(0, 24, 500),
        Ogre::Vector3(0, 10, 1000), Ogre::Vector3(0, 30, 1900), Ogre::Vector3(0, 30, 3600)}},
    {Ogre::Vector3(0, 120, -600), {Ogre::Vector3(0, 120, -600), Ogre::Vector3(0, 50, 600),
        Ogre::Vector3(0, 20, 1100), Ogre::Vector3(0, 70, 2000), Ogre::Vector3(0, 70, 3600)}},
};
// clang-format on

// Headless runs have no viewport.
static void showThrough(Ogre::Viewport* viewport, Ogre::Camera* camera) {
    if (!viewport)
        return;
    viewport->setCamera(camera);
    camera->setAspectRatio(Ogre::Real(viewport->getActualWidth()) / Ogre::Real(viewport->getActualHeight()));
}

void Level::startFlyBy() {
    engine.soundManager->play("swoosh");
    showThrough(engine.viewport, engine.externCamera);
    Ogre::SceneNode* shipNode = mainShip->shipNode;
    savedShipOrientation = shipNode->getOrientation();
    shipNode->setOrientation(FLIGHT_SHIP_ORIENTATION);
    shipNode->roll(FLIGHT_SHIP_ROLL, Ogre::Node::TS_LOCAL);
    mainShip->stopSteering();
    hud->hideFlightElements();
    mainShip->updateCollisionTransform();

    const int k = std::rand() % FLIGHT_VARIANTS;
    const FlightVariant& variant = flightVariants[k];
    const Ogre::Vector3 start = shipNode->getOrientation() * (mainShip->position + variant.start);

    Ogre::SceneNode* cameraNode = engine.sceneManager->getRootSceneNode()->createChildSceneNode(
        FLYING_CAMERA_NODE, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY);
    cameraNode->attachObject(engine.externCamera);
    cameraNode->setPosition(start);
    // The camera keeps looking at the ship, wherever the spline takes it.
    cameraNode->setAutoTracking(true, shipNode);
    cameraNode->setFixedYawAxis(true);

    Ogre::Animation* animation = engine.sceneManager->createAnimation(FLYING_CAMERA_TRACK, FLIGHT_SECONDS);
    animation->setInterpolationMode(Ogre::Animation::IM_SPLINE);
    Ogre::NodeAnimationTrack* track = animation->createNodeTrack(0, cameraNode);
    // Key frames move the node from where it was created, the origin.
    track->createNodeKeyFrame(0);
    for (int key = 0; key < KEY_FRAMES; ++key)
        track->createNodeKeyFrame(keyTimes[key])->setTranslate(start + variant.keys[key]);
    flyByState = engine.sceneManager->createAnimationState(FLYING_CAMERA_TRACK);
    flyByState->setEnabled(true);
    TraceLine("flyBy").field("action", "start").field("variant", k).field("wave", waveCounter + 1);
}

void Level::endFlyBy() {
    showThrough(engine.viewport, engine.camera);
    mainShip->shipNode->setOrientation(savedShipOrientation);
    mainShip->updateCollisionTransform();
    releaseFlyBy();
    hud->showFlightElements();
    TraceLine("flyBy").field("action", "end").field("wave", waveCounter);
}

// The flight's camera node and track, if a flight left them.
void Level::releaseFlyBy() {
    if (flyByState)
        flyByState->setEnabled(false);
    flyByState = nullptr;
    Ogre::SceneManager* scene = engine.sceneManager;
    if (scene->hasSceneNode(FLYING_CAMERA_NODE)) {
        Ogre::SceneNode* node = scene->getSceneNode(FLYING_CAMERA_NODE);
        node->setAutoTracking(false);
        node->detachAllObjects();
        scene->getRootSceneNode()->removeAndDestroyChild(node);
    }
    if (scene->hasAnimation(FLYING_CAMERA_TRACK))
        scene->destroyAnimation(FLYING_CAMERA_TRACK);
}
