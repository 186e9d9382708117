#pragma once
// The three fighters the player flies and the wingman's copy of each: everything that differs
// by type, in one table. The game builds the ships from it and the mesh generator places guns,
// nozzles and the cockpit on the hulls from the same numbers.
//
// Offsets are in the parent node's local frame, where the nose points along -Z. Node scales
// apply to everything below a node, except the muzzle and launch offsets: shots are placed in
// world units from the ship's node (see placeAtMuzzle).
#include <OgreColourValue.h>
#include <OgreVector.h>

#include <cstddef>

const int MAX_THRUSTER_EMITTERS = 3;
const int MAX_SHIP_MUZZLES = 3;
const int DAMAGE_PICTURE_STEPS = 4;
const int FORMATION_POINT_COUNT = 10;
const int PLAYER_MISSILE_COUNT = 4;
// The fighters' speed while the engines burn, in world units a second along the nose (-Z).
const float PLAYER_THRUST_SPEED = 70.0f;

// Every thruster emitter is a point emitter pushing glow sprites backwards along +Z.
const float THRUSTER_EMITTER_ANGLE = 3.0f; // degrees
const float THRUSTER_PARTICLE_VELOCITY = 50.0f;
const char* const THRUSTER_MATERIAL = "Examples/Flare";

struct ThrusterEmitter {
    Ogre::Vector3 position; // in the thruster node
    float timeToLive;       // seconds
    float emissionRate;     // particles per second
};

struct ThrusterLook {
    int quota;
    float particleWidth;
    float particleHeight;
    Ogre::ColourValue colourEnd; // the colour range runs from white to this
    int emitterCount;
    ThrusterEmitter emitters[MAX_THRUSTER_EMITTERS];
};

// The HUD's damaged-ship picture once energy has fallen to maxEnergy or below.
struct DamagePicture {
    int maxEnergy;
    const char* material;
};

struct ShipType {
    const char* name; // "raptor", "dominion", "jemcruiser"
    int energy;

    int laserPoolSize;
    int laserClass; // the weapon class, 1 to 3: what a bolt costs its target
    const char* laserMesh;
    const char* laserMaterial; // null keeps the mesh's own
    int missileClass;
    const char* missileMesh;

    const char* shipMesh;
    const char* nodeName;
    float nodeScale;

    const char* thrusterSystemName;
    ThrusterLook thruster;
    Ogre::Vector3 thrusterNodeOffset;
    float thrusterNodeScale;
    Ogre::Vector3 cameraOffset;
    Ogre::Vector3 spaceRunningOffset;

    const char* laserSound;
    int muzzleCount;
    Ogre::Vector3 muzzles[MAX_SHIP_MUZZLES]; // fired in this order
    Ogre::Vector3 missileOffset;
    int missileKind;

    // HUD: the intact picture, the damage steps from the worst up, the crosshair, and the missile
    // gauge family ("<family>N" for N missiles left; "Tholm/Missile0" when none is left).
    const char* intactPicture;
    DamagePicture damagePictures[DAMAGE_PICTURE_STEPS];
    const char* crosshair;
    const char* missilePictureFamily;

    // The wingman flies a copy of the same type under its own names.
    const char* wingmanNodeName;
    Ogre::Vector3 wingmanNodeOffset; // from the player's ship node
    const char* wingmanThrusterSystemName;
    const int (*formationPoints)[3]; // FORMATION_POINT_COUNT points in the player's local frame
};

extern const ShipType shipTypes[];
extern const size_t shipTypeCount;

// The type of that name, or null.
const ShipType* findShipType(const char* name);

// Shot entities are named "<prefix><weapon class>_<number>", numbered from 1.
const char* const SHOT_NAME_FORMAT = "%s%d_%d";
const char* const PLAYER_LASER_PREFIX = "mainlase";
const char* const PLAYER_MISSILE_PREFIX = "mainmiss";
const char* const WINGMAN_LASER_PREFIX = "partlase";
const char* const WINGMAN_MISSILE_PREFIX = "partmiss";

const char* const SHIP_ENTITY_NAME = "mainship";
const char* const WINGMAN_ENTITY_NAME = "partnership";
const char* const THRUSTER_NODE_NAME = "Thrusters";
const char* const CAMERA_NODE_NAME = "CameraNode";
const char* const SPACE_RUNNING_NODE_NAME = "SpaceRunning";
const char* const SPACE_RUNNING_SYSTEM_NAME = "MainShipSpaceRunning";
const char* const SPACE_RUNNING_TEMPLATE = "runningspace";
const char* const WINGMAN_THRUSTER_NODE_NAME = "PartThrusters";
const char* const NO_MISSILES_PICTURE = "Tholm/Missile0";
