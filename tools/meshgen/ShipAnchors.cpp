/*
 * Turns a ship type from the game's tables into anchors in the hull's own units. Gun and missile
 * offsets are divided by the node scale, and thruster emitters are placed at the thruster node's
 * position, scaled by that node's scale. Only player ships get a chase camera; its eye and focus
 * feed sightHeightAt.
 */
#include "ShipAnchors.h"

float ShipAnchors::sightHeightAt(float z) const {
    const Ogre::Vector3 along = cameraFocus - cameraEye;
    // This is the eye-focus line in the (z, y) plane; x is ignored. Example: focus (0,5,0) and eye
    // (0,35,120) give along = (0,-30,-120), so at z = -40 the height is 5 + 0.25 × -40 = -5.
    return cameraFocus.y + along.y / along.z * (z - cameraFocus.z);
}

Ogre::Vector3 ShipAnchors::glowCentre() const {
    Ogre::Vector3 sum = Ogre::Vector3::ZERO;
    for (const Ogre::Vector3& glow : glows)
        sum += glow;
    // With no emitters the result is the zero vector, and no division happens.
    return glows.empty() ? sum : sum / static_cast<float>(glows.size());
}

static void addGlows(ShipAnchors& anchors, const ThrusterLook& thruster, const Ogre::Vector3& nodePosition,
                     float nodeScale) {
    // Only the first emitterCount entries of the emitter array are used.
    for (int i = 0; i < thruster.emitterCount; ++i)
        anchors.glows.push_back(nodePosition + thruster.emitters[i].position * nodeScale);
}

ShipAnchors playerAnchors(const ShipType& type) {
    ShipAnchors anchors;
    anchors.nodeScale = type.nodeScale;
    anchors.forward = -1.0f;
    for (int i = 0; i < type.muzzleCount; ++i)
        anchors.guns.push_back(type.muzzles[i] / type.nodeScale);
    anchors.missile = type.missileOffset / type.nodeScale;
    addGlows(anchors, type.thruster, type.thrusterNodeOffset, type.thrusterNodeScale);
    // The engine scales the camera's own position with the nodes above it, like everything else
    // under the ship's node: in the hull's units the eye sits at the start position from the node.
    anchors.hasChaseCamera = true;
    anchors.cameraFocus = type.cameraOffset;
    anchors.cameraEye = type.cameraOffset + CHASE_CAMERA_START;
    return anchors;
}

ShipAnchors invaderAnchors(const EnemyType& type) {
    ShipAnchors anchors;
    anchors.nodeScale = type.nodeScale;
    anchors.forward = 1.0f;
    for (const Ogre::Vector3& muzzle : type.muzzles)
        anchors.guns.push_back(muzzle / type.nodeScale);
    anchors.missile = type.missileOffset / type.nodeScale;
    // Invader thruster emitters are placed at scale 1 under their node.
    addGlows(anchors, type.thruster, type.thrusterNodePosition, 1.0f);
    anchors.hasChaseCamera = false;
    // Without a chase camera, the eye and focus are both left at the origin.
    anchors.cameraEye = anchors.cameraFocus = Ogre::Vector3::ZERO;
    return anchors;
}
