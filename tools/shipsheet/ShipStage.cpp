#include "ShipStage.h"

#include "platform/CameraPlacement.h"

static const char* const FALLBACK_FLARE = "weaponFlare";
static const Ogre::Vector3 CHASE_CAMERA_START(0, 30, 120); // where the game puts its camera at start-up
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

    const ThrusterLook& look = *ship.thruster;
    thrusters = sceneManager->createParticleSystem(look.quota);
    const bool hasFlare = Ogre::MaterialManager::getSingleton().resourceExists(THRUSTER_MATERIAL);
    thrusters->setMaterialName(hasFlare ? THRUSTER_MATERIAL : FALLBACK_FLARE);
    thrusters->setDefaultDimensions(look.particleWidth, look.particleHeight);
    for (int i = 0; i < look.emitterCount; ++i) {
        Ogre::ParticleEmitter* emitter = thrusters->addEmitter("Point");
        emitter->setAngle(Ogre::Degree(THRUSTER_EMITTER_ANGLE));
        emitter->setTimeToLive(look.emitters[i].timeToLive);
        emitter->setEmissionRate(look.emitters[i].emissionRate);
        emitter->setParticleVelocity(THRUSTER_PARTICLE_VELOCITY);
        emitter->setDirection(Ogre::Vector3::UNIT_Z);
        emitter->setColour(Ogre::ColourValue::White, look.colourEnd);
        emitter->setPosition(look.emitters[i].position);
    }
    thrusterNode = shipNode->createChildSceneNode(ship.thrusterPosition);
    thrusterNode->setScale(Ogre::Vector3(ship.thrusterScale, ship.thrusterScale, ship.thrusterScale));
    thrusterNode->attachObject(thrusters);

    if (!ship.player)
        return;
    chaseCamera = sceneManager->createCamera("Chase" + ship.name);
    placeCamera(chaseCamera, CHASE_CAMERA_START, Ogre::Vector3::ZERO);
    chaseCamera->setNearClipDistance(NEAR_CLIP);
    chaseCamera->setFarClipDistance(FAR_CLIP);
    cameraNode = shipNode->createChildSceneNode(ship.cameraOffset);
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
