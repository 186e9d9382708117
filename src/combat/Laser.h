#pragma once
// One laser bolt in flight. The bolt borrows a pooled entity from the ship that fired it, flies
// straight along its local Z axis until it has covered its range or is hit, then plays a short
// explosion and releases its node. A plain value record: copies share the engine objects, and
// destroying a record never touches them.
#include <OgreFrameListener.h>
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

    static constexpr int32_t stateFlying = 1;
    static constexpr int32_t stateFinished = -1;
    // The explosion is released once it has run at least this many states and has at most this
    // many particles left, so it never cuts off mid-flash.
    static constexpr int32_t stateExplosionReleasable = 5;
    static constexpr size_t explosionReleaseParticles = 2;

    // Places the bolt at the muzzle: offset is in the firing ship's local axes.
    Laser(const Ogre::Vector3& position, const Ogre::Quaternion& orientation, Ogre::Entity* entity,
          const Ogre::Vector3& offset);

    // direction is the sign of travel along the bolt's local Z: -1 for the player and the wingman,
    // +1 for enemies, whose ships face +Z.
    void update(const Ogre::FrameEvent& event, int direction);
    // A hit: the explosion starts where the bolt is.
    void explode();

    Ogre::SceneNode* node = nullptr;
    Ogre::Entity* entity = nullptr;
    Ogre::String name;
    Ogre::ParticleSystem* explosionSystem = nullptr;
    float distance = 0.0f;
    int32_t state = stateFlying;

private:
    void fly(float dt, int direction);
    void startExplosion();
    void finish();
};
