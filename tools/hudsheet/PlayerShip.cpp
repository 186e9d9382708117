#include "PlayerShip.h"

#include "SheetEngine.h"
#include "ships/ShipTypes.h"

#include <Ogre.h>

// The game's camera keeps its start-up place relative to the node it rides on: 30 up and 120
// back from the ship's camera node, looking at it. A camera's own offset is turned with its node
// but not scaled, so the raptor's view is as far back as the others'.
static const Ogre::Vector3 PLAYER_EYE(0, 30, 120);
static const float FRAME_TIME = 1.0f / 60;

PlayerShip::PlayerShip(SheetEngine& sheetEngine, const ShipType& shipType)
    : engine(sheetEngine), type(shipType) {
    Ogre::SceneManager* scene = engine.sceneManager;
    node = scene->getRootSceneNode()->createChildSceneNode();
    node->setScale(Ogre::Vector3(type.nodeScale));
    hull = scene->createEntity(type.shipMesh);
    node->attachObject(hull);

    thrusters = scene->createParticleSystem(type.thruster.quota);
    thrusters->setMaterialName(THRUSTER_MATERIAL);
    thrusters->setDefaultDimensions(type.thruster.particleWidth, type.thruster.particleHeight);
    for (int i = 0; i < type.thruster.emitterCount; ++i) {
        const ThrusterEmitter& settings = type.thruster.emitters[i];
        Ogre::ParticleEmitter* emitter = thrusters->addEmitter("Point");
        emitter->setAngle(Ogre::Degree(THRUSTER_EMITTER_ANGLE));
        emitter->setTimeToLive(settings.timeToLive);
        emitter->setEmissionRate(settings.emissionRate);
        emitter->setParticleVelocity(THRUSTER_PARTICLE_VELOCITY);
        emitter->setDirection(Ogre::Vector3::UNIT_Z);
        emitter->setColour(Ogre::ColourValue::White, type.thruster.colourEnd);
        emitter->setPosition(settings.position);
    }
    thrusterNode = node->createChildSceneNode(type.thrusterNodeOffset);
    thrusterNode->setScale(Ogre::Vector3(type.thrusterNodeScale));
    thrusterNode->attachObject(thrusters);
    cameraNode = node->createChildSceneNode(type.cameraOffset);
}

PlayerShip::~PlayerShip() {
    node->removeAndDestroyAllChildren();
    engine.sceneManager->getRootSceneNode()->removeAndDestroyChild(node);
    engine.sceneManager->destroyEntity(hull);
    engine.sceneManager->destroyParticleSystem(thrusters);
}

void PlayerShip::burn(float seconds) {
    engine.sceneManager->getRootSceneNode()->_update(true, false);
    for (float elapsed = 0; elapsed < seconds; elapsed += FRAME_TIME)
        thrusters->_update(FRAME_TIME);
}

void PlayerShip::lookFromPlayersCamera() {
    engine.sceneManager->getRootSceneNode()->_update(true, false);
    const Ogre::Vector3 eye =
        cameraNode->_getDerivedPosition() + cameraNode->_getDerivedOrientation() * PLAYER_EYE;
    engine.cameraNode->setPosition(eye);
    engine.cameraNode->lookAt(cameraNode->_getDerivedPosition(), Ogre::Node::TS_WORLD);
}
