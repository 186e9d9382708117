#include "PlayerShip.h"

#include "SheetEngine.h"
#include "ships/ChaseCamera.h"
#include "ships/ShipTypes.h"
#include "ships/Thrusters.h"

#include <Ogre.h>

static const float FRAME_TIME = 1.0f / 60;

PlayerShip::PlayerShip(SheetEngine& sheetEngine, const ShipType& shipType)
    : engine(sheetEngine), type(shipType) {
    Ogre::SceneManager* scene = engine.sceneManager;
    node = scene->getRootSceneNode()->createChildSceneNode();
    node->setScale(Ogre::Vector3(type.nodeScale));
    hull = scene->createEntity(type.shipMesh);
    node->attachObject(hull);

    thrusters = createThrusterSystem(scene, std::string("SheetThrusters") + type.name, type.thruster);
    thrusterNode = node->createChildSceneNode(type.thrusterNodeOffset);
    thrusterNode->setScale(Ogre::Vector3(type.thrusterNodeScale));
    thrusterNode->attachObject(thrusters);
    cameraNode = createCameraNode(node, std::string("SheetCamera") + type.name, type.cameraOffset);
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
        cameraNode->_getDerivedPosition() + cameraNode->_getDerivedOrientation() * CHASE_CAMERA_POSITION;
    engine.cameraNode->setPosition(eye);
    engine.cameraNode->lookAt(cameraNode->_getDerivedPosition(), Ogre::Node::TS_WORLD);
}
