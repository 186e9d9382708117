#pragma once
// One missile in flight: like a laser bolt, but slower, shorter-ranged and with a particle trail
// on a child node behind it. Its entity comes from a magazine that only shrinks: once the missile
// has finished, its owner destroys the entity. A plain value record, copied shallowly.
#include "combat/ShotFlight.h"
#include <OgreColourValue.h>

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreString.h>
#include <OgreVector.h>

#include <cstddef>
#include <cstdint>

// How a missile kind dresses its trail.
struct MissileTrailStyle {
    int kind;
    Ogre::Vector3 thrusterOffset; // in the missile's local axes
    bool recoloured;              // false keeps the trail template's own colours
    Ogre::ColourValue colourStart;
    Ogre::ColourValue colourEnd;
};

class Missile {
public:
    static constexpr float speed = 179.0f;  // world units per second
    static constexpr float range = 1500.0f; // world units
    static constexpr const char* trailTemplate = "missile";
    static constexpr const char* explosionTemplate = "missileExplosion";
    static constexpr const char* thrusterSuffix = "Thruster";

    static constexpr int32_t stateFlying = SHOT_FLYING;
    static constexpr int32_t stateFinished = SHOT_FINISHED;
    // Same release rule as a laser bolt's explosion.
    static constexpr int32_t stateExplosionReleasable = SHOT_EXPLOSION_RELEASABLE;
    static constexpr size_t explosionReleaseParticles = SHOT_EXPLOSION_RELEASE_PARTICLES;

    // The trail style of a kind, or null for a kind no ship fires.
    static const MissileTrailStyle* findTrailStyle(int kind);

    // Launches from the firing ship's position and orientation at offset, in the ship's local axes.
    // A kind without a trail style launches nothing: the record comes out finished, its entity
    // hidden and unattached, so the owner retires it at once.
    Missile(Ogre::SceneManager* scene, const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
            Ogre::Entity* entity, const Ogre::Vector3& offset, int kind, Ogre::SceneNode* parent = nullptr);

    // direction: -1 for the player's and the wingman's missiles, +1 for enemy missiles.
    void update(float dt, int direction);
    // A hit: trail and thruster node go at once, the explosion plays at the missile's node.
    void explode();

    Ogre::SceneManager* scene = nullptr; // makes and takes the trail and the explosion
    Ogre::SceneNode* node = nullptr;
    Ogre::SceneNode* thrusterNode = nullptr;
    Ogre::Entity* entity = nullptr;
    Ogre::String name;
    Ogre::String thrusterName;
    Ogre::ParticleSystem* explosionSystem = nullptr;
    Ogre::ParticleSystem* trailSystem = nullptr;
    float distance = 0.0f;
    int32_t state = stateFlying;
    int32_t kind = 0;

private:
    void launch(const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                const Ogre::Vector3& offset, const MissileTrailStyle& style, Ogre::SceneNode* parent);
    void startExplosion();
    void finish();
};
