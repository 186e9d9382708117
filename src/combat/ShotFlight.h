#pragma once
// What every shot in flight shares, laser bolt or missile: placing it at the muzzle, flying
// straight along its own Z axis, and the rule that decides its next step from its state.
#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreString.h>
#include <OgreVector.h>

#include <cstddef>
#include <cstdint>

const int32_t SHOT_FLYING = 1;
const int32_t SHOT_FINISHED = -1;
// An explosion is released once it has run at least this many states and has at most this many
// particles left, so it never cuts off mid-flash.
const int32_t SHOT_EXPLOSION_RELEASABLE = 5;
const size_t SHOT_EXPLOSION_RELEASE_PARTICLES = 2;

enum ShotStep {
    SHOT_STEP_NONE,    // finished: nothing left to do
    SHOT_STEP_FLY,     // still in range
    SHOT_STEP_EXPLODE, // range reached: the explosion starts where the shot is
    SHOT_STEP_COUNT,   // the explosion plays on
    SHOT_STEP_FINISH,  // the explosion is done: release it
};

ShotStep nextShotStep(int32_t state, float distance, float range, const Ogre::ParticleSystem* explosion);

// Orients and places the shot's node at the firing ship's node, then moves it to the muzzle,
// given in the ship's local axes.
void placeAtMuzzle(Ogre::SceneNode* node, const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                   const Ogre::Vector3& offset);

// The node a shot flies on: a child of parent (of the scene's root when none is given), named
// after the shot.
Ogre::SceneNode* createShotNode(Ogre::SceneManager* scene, Ogre::SceneNode* parent, const Ogre::String& name);
// The shot's node and whatever hangs under it go.
void destroyShotNode(Ogre::SceneNode* node);

// Moves the node along its local Z, forward for direction -1 (friendly shots) or +1 (enemy
// shots); returns the distance covered.
float flyStraight(Ogre::SceneNode* node, float dt, float speed, int direction);
