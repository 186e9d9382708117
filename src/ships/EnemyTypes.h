#pragma once
// The six invader types: names, hit points, weapons, thrusters and looks, in one table. The game
// builds and flies the enemies from it and the mesh generator places guns and nozzles on the
// hulls from the same numbers.
//
// An enemy faces its local +Z. Muzzle and launch offsets are in world units from the ship's node;
// the thruster node's position is in the node's own (scaled) units.
#include "ships/ShipTypes.h"

#include <cstddef>

const int ENEMY_LASER_POOL_SIZE = 40;
const int ENEMY_MISSILE_POOL_SIZE = 4;
const int ENEMY_MUZZLE_COUNT = 2;
const char* const ENEMY_LASER_MESH = "laser1.mesh";

struct EnemyType {
    const char* name;           // "razor", ...
    const char* shipNameFormat; // "%s" is "enemship<index>"
    int energy;
    int laserClass;            // the weapon class, 1 to 3: what a bolt costs its target
    const char* laserMaterial; // null keeps the mesh's own
    int missileClass;
    const char* missileMesh;
    float nodeScale;
    const char* templateMesh; // the mesh the level preloads for this type
    ThrusterLook thruster;
    Ogre::Vector3 thrusterNodePosition;
    Ogre::Vector3 muzzles[ENEMY_MUZZLE_COUNT]; // fired in this order
    Ogre::Vector3 missileOffset;
    int missileKind;
    bool commander; // the ship of an enemy commander, whose portrait the HUD shows
};

extern const EnemyType enemyTypes[];
extern const size_t enemyTypeCount;

// The type of that name, or null.
const EnemyType* findEnemyType(const char* name);

// "%d" is the ship's index: the start of every enemy ship name.
const char* const ENEMY_BASE_NAME_FORMAT = "enemship%d";
const char* const ENEMY_NODE_NAME_FORMAT = "%sNode";
const char* const ENEMY_THRUSTER_NAME_FORMAT = "%sThrusters";
// Shot entities are named "<prefix><weapon class>_<ship name>_<number>", numbered from 1.
const char* const ENEMY_SHOT_NAME_FORMAT = "%s%d_%s_%d";
const char* const ENEMY_LASER_PREFIX = "enemlase";
const char* const ENEMY_MISSILE_PREFIX = "enemmiss";
// Every invader flies at this speed, in world units a second, along its own +Z.
const float ENEMY_SPEED = 100.0f;
