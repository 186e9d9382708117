#pragma once
// One laser bolt in flight. The bolt borrows a pooled entity from the ship that fired it, flies
// straight along its local Z axis until it has covered its range or is hit, then plays a short
// explosion and releases its node. A plain value record: copies share the engine objects, and
// destroying a record never touches them.
#include "combat/ShotFlight.h"

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreString.h>
#include <OgreVector.h>

#include <cstddef>
#include <cstdint>

class Laser {
public:
    static constexpr float speed = 270.0f;  // world units per second
    static constexpr float range = 1800.0f; // world units
    static constexpr const char* explosionTemplate = "laserExplosion";

    static constexpr int32_t stateFlying = SHOT_FLYING;
    static constexpr int32_t stateFinished = SHOT_FINISHED;
    static constexpr int32_t stateExplosionReleasable = SHOT_EXPLOSION_RELEASABLE;
    static constexpr size_t explosionReleaseParticles = SHOT_EXPLOSION_RELEASE_PARTICLES;

    // Places the bolt at the muzzle: offset is in the firing ship's local axes. Its node hangs
    // under parent (the scene's root when none is given); scene makes and takes its explosion.
    Laser(Ogre::SceneManager* scene, const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
          Ogre::Entity* entity, const Ogre::Vector3& offset, Ogre::SceneNode* parent = nullptr);

    // direction is the sign of travel along the bolt's local Z: -1 for the player and the wingman,
    // +1 for enemies, whose ships face +Z.
    void update(float dt, int direction);
    // A hit: the explosion starts where the bolt is.
    void explode();

    Ogre::SceneManager* scene = nullptr;
    Ogre::SceneNode* node = nullptr;
    Ogre::Entity* entity = nullptr;
    Ogre::String name;
    Ogre::ParticleSystem* explosionSystem = nullptr;
    float distance = 0.0f;
    int32_t state = stateFlying;

private:
    void startExplosion();
    void finish();
};
