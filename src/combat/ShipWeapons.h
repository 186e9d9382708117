#pragma once
// What every ship does with its shots, player, wingman or invader alike: pools of hidden shot
// entities made up front, the spacing rules between salvos and between missiles, launching from
// the pools, and the per-frame step that retires finished shots.
#include "combat/Laser.h"
#include "combat/Missile.h"

#include <OgreString.h>

#include <deque>
#include <vector>

using ShotPool = std::deque<Ogre::Entity*>;

// A salvo waits until the newest bolt has flown this far: a fixed gap plus a stretch that grows
// with the heat, which every salvo raises and time lowers.
const float SALVO_SPACING_BASE = 40.0f;
const float SALVO_SPACING_PER_HEAT = 3.5f;
const float HEAT_PER_SALVO = 19.5f;
const float HEAT_COOLING_PER_SECOND = 15.8f;
// A missile waits until the newest one has flown this far.
const float MISSILE_SPACING = 50.0f;

// Friendly shots fly along their local -Z, the invaders' along +Z.
const int FRIENDLY_SHOT_DIRECTION = -1;
const int ENEMY_SHOT_DIRECTION = 1;

// Creates a hidden shot entity in scene and puts it on the back of the pool; a null material
// keeps the mesh's own.
void addToShotPool(Ogre::SceneManager* scene, ShotPool& pool, const Ogre::String& name, const char* mesh,
                   const char* material);
// Destroys the pool's entities from the back until it is empty.
void destroyShotPool(Ogre::SceneManager* scene, ShotPool& pool);

// The newest bolt has flown far enough for the heat, and the pool holds an entity for every
// muzzle (a short pool fires nothing rather than a bolt without an entity).
bool salvoReady(const std::vector<Laser>& active, float heat, const ShotPool& pool, int muzzleCount);
// Lowers the heat by the frame; a value that went below zero is reset on the next frame.
void coolLasers(float& heat, float dt);
// One bolt per muzzle, in muzzle order, each taking the entity at the back of the pool; their
// nodes hang under parent, in scene.
void launchSalvo(Ogre::SceneManager* scene, ShotPool& pool, std::vector<Laser>& active,
                 const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                 const Ogre::Vector3* muzzles, int muzzleCount, Ogre::SceneNode* parent = nullptr);

bool missileReady(const std::vector<Missile>& active);
// The entity at the back of the magazine, which must not be empty.
void launchMissile(Ogre::SceneManager* scene, ShotPool& magazine, std::vector<Missile>& active,
                   const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                   const Ogre::Vector3& offset, int kind, Ogre::SceneNode* parent = nullptr);

// Finished bolts give their entity back to the pool; the rest fly on.
void advanceLasers(std::vector<Laser>& active, ShotPool& pool, float dt, int direction);
// Finished missiles take their entity with them; the rest fly on.
void advanceMissiles(std::vector<Missile>& active, float dt, int direction);
