#pragma once
// Where the game's ship tables put the guns, the missile launcher, the thruster glow and the chase
// camera, in the units of each hull's own mesh. The hulls are built around these points.
#include "ships/EnemyTypes.h"
#include "ships/ShipTypes.h"

#include <Ogre.h>

#include <vector>

// The player's camera keeps this position relative to the ship's camera node, looking at the
// node's origin; the game places it once at start-up.
const Ogre::Vector3 CHASE_CAMERA_START(0.0f, 30.0f, 120.0f);

struct ShipAnchors {
    float nodeScale;
    float forward; // the way the ship flies along its local Z: -1 for the player's side, +1 for the invaders
    std::vector<Ogre::Vector3> guns;  // where the bolts appear
    Ogre::Vector3 missile;            // where a missile appears
    std::vector<Ogre::Vector3> glows; // thruster emitters
    bool hasChaseCamera;
    Ogre::Vector3 cameraEye; // the chase camera's eye and the point it looks through
    Ogre::Vector3 cameraFocus;

    // Height of the chase camera's line of sight above the point (x, z), for hulls that must stay
    // under it; only meaningful with a chase camera.
    float sightHeightAt(float z) const;
    // Mean position of the thruster emitters.
    Ogre::Vector3 glowCentre() const;
};

// Shots are placed in world units from the ship's node, so the node's scale is divided out; the
// thruster node hangs under the ship's node, and its emitters under its own scale.
ShipAnchors playerAnchors(const ShipType& type);
ShipAnchors invaderAnchors(const EnemyType& type);
