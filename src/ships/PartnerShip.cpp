#include "ships/PartnerShip.h"

#include "base/Random.h"
#include "ships/MainShip.h"
#include "ships/ShipNames.h"

#include <OgreEntity.h>
#include <OgreSceneNode.h>

// A leg to the next formation point takes one second; the wingman banks into it for the first
// half and out of it for the second, at half the player's full rate.
static const float LEG_SECONDS = 1.0f;
static const float BANK_SWITCH_SECONDS = 0.5f;
static const float BANK_RATE = 0.5f;
// Most of the time the wingman walks the formation table forwards, now and then back.
static const float FORWARD_STEP_CHANCE_ABOVE = 0.2f;
static const char* const WINGMAN_EXPLOSION_SOUND = "esplosioneBoss";
static const char* const WINGMAN_EXPLOSION_TEMPLATE = "explosionBlu";

static ShipArms wingmanArms(const ShipType& type) {
    return {type.muzzles,
            type.muzzleCount,
            type.missileOffset,
            type.missileKind,
            FRIENDLY_SHOT_DIRECTION,
            nullptr,
            nullptr,
            nullptr,
            WINGMAN_EXPLOSION_SOUND,
            WINGMAN_EXPLOSION_TEMPLATE};
}

PartnerShip::PartnerShip(MainShip* player, ShipListener* listener)
    : ShipCore(player->engine, ROLE_WINGMAN, wingmanArms(*player->type), player->type->energy, listener) {
    type = player->type;
    shipType = player->shipType;
    laserTag.weaponClass = type->laserClass;
    missileTag.weaponClass = type->missileClass;
    for (int i = 0; i < FORMATION_POINT_COUNT; i++) {
        for (int axis = 0; axis < 3; axis++)
            formationPoints[i][axis] = type->formationPoints[i][axis];
    }
    for (int i = 1; i <= type->laserPoolSize; i++)
        addLaser(formattedName(SHOT_NAME_FORMAT, WINGMAN_LASER_PREFIX, type->laserClass, i), type->laserMesh,
                 type->laserMaterial);
    for (int i = 1; i <= PLAYER_MISSILE_COUNT; i++)
        addMissile(formattedName(SHOT_NAME_FORMAT, WINGMAN_MISSILE_PREFIX, type->missileClass, i),
                   type->missileMesh);

    Ogre::SceneNode* node = player->shipNode->createChildSceneNode(
        type->wingmanNodeName, type->wingmanNodeOffset, Ogre::Quaternion::IDENTITY);
    Ogre::Entity* entity = player->shipEntity->clone(WINGMAN_ENTITY_NAME);
    node->attachObject(entity);
    setBody(entity, node);
    addThrusters(type->wingmanThrusterSystemName, type->thruster, WINGMAN_THRUSTER_NODE_NAME,
                 type->thrusterNodeOffset, type->thrusterNodeScale);
    buildCollisionModel();
    position = shipNode->getPosition();
    retarget = true;
    player->wingman = this;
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
    refreshWorldTransform();
    updateCollisionTransform();
}

// Into the turn first, out of it after half the leg; a leg to the right banks the other way.
void PartnerShip::bank(float dt) {
    const float degrees = BANK_RATE * DEGREES_PER_RATE * dt;
    const bool firstHalf = legTime <= BANK_SWITCH_SECONDS;
    const bool toTheRight = legDelta.x > 0;
    shipNode->roll(Ogre::Degree(firstHalf == toTheRight ? -degrees : degrees));
}

// The node hangs under the player's, which may have moved since the scene graph was last
// brought up to date: the shots and the collision model need where the wingman is now.
void PartnerShip::refreshWorldTransform() {
    shipNode->_update(false, true);
}

void PartnerShip::muzzleFrame(Ogre::Vector3* muzzlePosition, Ogre::Quaternion* muzzleOrientation) {
    refreshWorldTransform();
    *muzzlePosition = shipNode->_getDerivedPosition();
    *muzzleOrientation = shipNode->_getDerivedOrientation();
}
