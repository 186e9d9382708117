#pragma once
// One invader of a wave: the ship core on a row of enemyTypes, with what its behaviour steers by.
// The level owns it; destroying it releases whatever engine objects it still holds.
#include "ships/ShipCore.h"

struct EnemyType;

class EnemyShip : public ShipCore {
public:
    // type is one of the names of enemyTypes (any other is an engine failure); position is the
    // world start point; index is unique among the enemies alive; preloaded is a template
    // entity of the type's mesh, which the ship clones.
    EnemyShip(const Engine& engine, const Ogre::String& type, const Ogre::Vector3& startPosition, int index,
              Ogre::Entity* preloaded, ShipListener* listener);

    // One motion step, or one frame of the destruction count-down.
    void move(float dt, float yawFactor, float pitchFactor, float speed);

    int32_t shipIndex = 0;
    Ogre::Vector3 evadeTarget = Ogre::Vector3::ZERO;
    bool evading = false;

    const EnemyType* type = nullptr; // the row of enemyTypes
};
