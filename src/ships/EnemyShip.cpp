/*
 * Builds one invader from its row of enemyTypes and steps it each frame. The constructor resolves
 * the type name and names every engine object from the ship index. It then fills the laser and
 * missile pools, clones the preloaded hull and places it at the start point. move then advances
 * the explosion, replays a one-frame knock-back, or turns and flies the ship, and refreshes the
 * collision model after each change of place.
 */
#include "ships/EnemyShip.h"

#include "ships/EnemyTypes.h"
#include "ships/ShipNames.h"

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <cmath>

static const float KNOCK_BACK_SPEED = 140.0f; // backwards, units per second, for one frame
static const char* const ENEMY_EXPLOSION_SOUND = "esplosione";
static const char* const ENEMY_EXPLOSION_TEMPLATE = "explosion";

// Throws ERR_INVALIDPARAMS for a name not in the table; it is called from the base-class
// initialiser, so the throw comes before ShipCore is built.
static const EnemyType& requiredType(const Ogre::String& name) {
    const EnemyType* type = findEnemyType(name.c_str());
    if (!type)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "There is no enemy type '" + name + "'.",
                    "EnemyShip::EnemyShip");
    return *type;
}

// The laser, missile and empty-rack sounds are null, so enemy fire is silent and only the
// explosion has a sound. Every type fires from exactly ENEMY_MUZZLE_COUNT muzzles.
static ShipArms enemyArms(const EnemyType& type) {
    return {type.muzzles,
            ENEMY_MUZZLE_COUNT,
            type.missileOffset,
            type.missileKind,
            ENEMY_SHOT_DIRECTION,
            nullptr,
            nullptr,
            nullptr,
            ENEMY_EXPLOSION_SOUND,
            ENEMY_EXPLOSION_TEMPLATE};
}

EnemyShip::EnemyShip(const Engine& engine, const Ogre::String& typeName, const Ogre::Vector3& startPosition,
                     int index, Ogre::Entity* preloaded, ShipListener* listener)
    : ShipCore(engine, ROLE_ENEMY, enemyArms(requiredType(typeName)), requiredType(typeName).energy,
               listener) {
    type = &requiredType(typeName);
    position = startPosition;
    shipType = typeName;
    shipIndex = index;
    laserTag.weaponClass = type->laserClass;
    missileTag.weaponClass = type->missileClass;

    // With index 3 and the razor type, baseName is "enemship3" and shipName "enemship3Razor", so
    // its first bolt is "enemlase1_enemship3Razor_1". Every node, entity and shot name comes from
    // the index, which is why it must be unique among live enemies.
    const Ogre::String baseName = formattedName(ENEMY_BASE_NAME_FORMAT, index);
    const Ogre::String shipName = formattedName(type->shipNameFormat, baseName.c_str());
    for (int k = 1; k <= ENEMY_LASER_POOL_SIZE; k++)
        addLaser(
            formattedName(ENEMY_SHOT_NAME_FORMAT, ENEMY_LASER_PREFIX, type->laserClass, shipName.c_str(), k),
            ENEMY_LASER_MESH, type->laserMaterial);
    for (int k = 1; k <= ENEMY_MISSILE_POOL_SIZE; k++)
        addMissile(formattedName(ENEMY_SHOT_NAME_FORMAT, ENEMY_MISSILE_PREFIX, type->missileClass,
                                 shipName.c_str(), k),
                   type->missileMesh);

    Ogre::SceneManager* scene = engine.sceneManager;
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(
        formattedName(ENEMY_NODE_NAME_FORMAT, shipName.c_str()), Ogre::Vector3::ZERO,
        Ogre::Quaternion::IDENTITY);
    // preloaded must not be null; the clone takes shipName as its own name.
    Ogre::Entity* entity = preloaded->clone(shipName);
    node->attachObject(entity);
    node->setScale(Ogre::Vector3(type->nodeScale));
    setBody(entity, node);
    const Ogre::String thrusterName = formattedName(ENEMY_THRUSTER_NAME_FORMAT, shipName.c_str());
    addThrusters(thrusterName, type->thruster, thrusterName, type->thrusterNodePosition, 1.0f);

    // The node was created at the origin, so this one translation sets the start point. The
    // collision model is built after it, so its first transform already holds that place.
    shipNode->translate(position, Ogre::Node::TS_PARENT);
    buildCollisionModel();
}

void EnemyShip::move(float dt, float yawFactor, float pitchFactor, float speed) {
    if (lifeState == SHIP_GONE)
        return;
    if (shipExploding(lifeState)) {
        explosionStep();
        return;
    }
    // The enemy faces +Z, so -Z pushes it backwards, 2.8 units at dt 0.02. Turning and flying are
    // skipped for that frame, and position is not refreshed here; it catches up on the next normal
    // step.
    if (knockedBack) {
        shipNode->translate(shipNode->getOrientation() * Ogre::Vector3(0, 0, -KNOCK_BACK_SPEED * dt),
                            Ogre::Node::TS_PARENT);
        updateCollisionTransform();
        knockedBack = false;
        return;
    }
    shipNode->yaw(Ogre::Degree(dt * yawFactor * DEGREES_PER_RATE));
    shipNode->pitch(Ogre::Degree(dt * pitchFactor * DEGREES_PER_RATE));
    // A zero speed skips the translation; the turns above still apply.
    if (std::fabs(speed) > 0)
        shipNode->translate(shipNode->getOrientation() * Ogre::Vector3(0, 0, speed * dt),
                            Ogre::Node::TS_PARENT);
    position = shipNode->getPosition();
    updateCollisionTransform();
}
