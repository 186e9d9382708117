#pragma once
// One invader of a wave. A value record: the level keeps enemies by value in its wave lists, so a
// ship is copied when stored; copies share the engine objects, and destroying a record never
// touches them. Engine objects go at the end of the destruction explosion or with destroyAll.
#include "combat/Laser.h"
#include "combat/Missile.h"

#include <OgreFrameListener.h>
#include <OgreString.h>
#include <OgreVector.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace Ogre {
class Entity;
class ParticleSystem;
class SceneNode;
} // namespace Ogre
class CollisionModel3D;
struct EnemyType;

class EnemyShip {
public:
    // type is one of the names of enemyTypes (any other is an engine failure); position is the
    // world start point; index is unique among the enemies alive; preloaded is a template
    // entity of the type's mesh, which the ship clones.
    EnemyShip(const Ogre::String& type, const Ogre::Vector3& startPosition, int index,
              Ogre::Entity* preloaded);

    // One motion step, or one frame of the destruction count-down.
    void move(float dt, float yawFactor, float pitchFactor, float speed);
    void fireLaser();
    void updateLasers(const Ogre::FrameEvent& event);
    void fireMissile();
    void updateMissiles(const Ogre::FrameEvent& event);
    void explode();
    Laser* findLaser(const Ogre::String& entityName);
    Missile* findMissile(const Ogre::String& entityName);
    void updateCollisionTransform();
    // Releases every engine object of the ship at once, flying or exploding.
    void destroyAll();

    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::String shipType;
    Ogre::Entity* shipEntity = nullptr;
    Ogre::SceneNode* thrusterNode = nullptr;
    Ogre::SceneNode* shipNode = nullptr;
    std::deque<Ogre::Entity*> laserPool;
    std::vector<Laser> activeLasers;
    std::deque<Ogre::Entity*> missilePool;
    std::vector<Missile> activeMissiles;
    Ogre::ParticleSystem* explosionSystem = nullptr;
    Ogre::ParticleSystem* thrusterSystem = nullptr;
    CollisionModel3D* collisionModel = nullptr;
    int32_t lifeState = 1;
    int32_t shipIndex = 0;
    int32_t energy = 1;
    float laserHeat = 0;
    bool knockedBack = false;
    Ogre::Vector3 evadeTarget = Ogre::Vector3::ZERO;
    bool evading = false;

    const EnemyType* type = nullptr; // the row of enemyTypes

private:
    void explosionStep();
    void releaseCollisionModel();
};
