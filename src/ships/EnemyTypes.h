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
    const char* laserPrefixFormat;   // "%s" is the ship name
    const char* laserMaterial;       // null keeps the mesh's own
    const char* missilePrefixFormat; // "%s" is the ship name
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
const char* const ENEMY_POOL_ENTITY_FORMAT = "%s_%d";
