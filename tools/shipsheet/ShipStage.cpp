#include "ShipStage.h"

#include "platform/CameraPlacement.h"
#include "ships/ChaseCamera.h"
#include "ships/Thrusters.h"

static const float NEAR_CLIP = 5.0f;
static const float FAR_CLIP = 5000.0f;
static const float PLAYER_THRUST_SPEED = 70.0f;
static const float INVADER_SPEED = 100.0f;
static const float CRUISE_STEP = 1.0f / 60.0f;

std::vector<SheetShip> sheetShips() {
    std::vector<SheetShip> ships;
    for (size_t i = 0; i < shipTypeCount; ++i) {
        const ShipType& type = shipTypes[i];
        ships.push_back({type.name, type.shipMesh, true, type.nodeScale, &type.thruster,
                         type.thrusterNodeOffset, type.thrusterNodeScale, type.cameraOffset,
                         PLAYER_THRUST_SPEED});
    }
    for (size_t i = 0; i < enemyTypeCount; ++i) {
        const EnemyType& type = enemyTypes[i];
        ships.push_back({type.name, type.templateMesh, false, type.nodeScale, &type.thruster,
                         type.thrusterNodePosition, 1.0f, Ogre::Vector3::ZERO, INVADER_SPEED});
    }
    return ships;
}

ShipStage::ShipStage(Ogre::SceneManager* manager, const SheetShip& staged)
    : sceneManager(manager), ship(staged) {
    entity = sceneManager->createEntity(ship.mesh);
    shipNode = sceneManager->getRootSceneNode()->createChildSceneNode();
    shipNode->setScale(Ogre::Vector3(ship.nodeScale, ship.nodeScale, ship.nodeScale));
    shipNode->attachObject(entity);

    thrusters = createThrusterSystem(sceneManager, "SheetThrusters" + ship.name, *ship.thruster);
    thrusterNode = shipNode->createChildSceneNode(ship.thrusterPosition);
    thrusterNode->setScale(Ogre::Vector3(ship.thrusterScale, ship.thrusterScale, ship.thrusterScale));
    thrusterNode->attachObject(thrusters);

    if (!ship.player)
        return;
    chaseCamera = sceneManager->createCamera("Chase" + ship.name);
    placeCamera(chaseCamera, CHASE_CAMERA_POSITION, Ogre::Vector3::ZERO);
    chaseCamera->setNearClipDistance(NEAR_CLIP);
    chaseCamera->setFarClipDistance(FAR_CLIP);
    cameraNode = createCameraNode(shipNode, "SheetCamera" + ship.name, ship.cameraOffset);
    cameraNode->attachObject(chaseCamera);
}

ShipStage::~ShipStage() {
    shipNode->removeAndDestroyAllChildren();
    sceneManager->getRootSceneNode()->removeAndDestroyChild(shipNode);
    sceneManager->destroyEntity(entity);
    sceneManager->destroyParticleSystem(thrusters);
    if (chaseCamera)
        sceneManager->destroyCamera(chaseCamera);
}

Ogre::Vector3 ShipStage::nose() const {
    return shipNode->getOrientation() * Ogre::Vector3(0, 0, ship.player ? -1.0f : 1.0f);
}

void ShipStage::cruise(float seconds) {
    for (float t = 0.0f; t < seconds; t += CRUISE_STEP) {
        shipNode->translate(nose() * ship.cruiseSpeed * CRUISE_STEP);
        sceneManager->getRootSceneNode()->_update(true, false);
        thrusters->_update(CRUISE_STEP);
    }
}

Ogre::AxisAlignedBox ShipStage::worldBounds() const {
    sceneManager->getRootSceneNode()->_update(true, false);
    return entity->getWorldBoundingBox(true);
}

size_t ShipStage::triangleCount() const {
    size_t triangles = 0;
    for (const Ogre::SubMesh* subMesh : entity->getMesh()->getSubMeshes())
        triangles += subMesh->indexData->indexCount / 3;
    return triangles;
}
