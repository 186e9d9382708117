#pragma once
// What the ship and collision tests share: a mission in flight on the headless game, invaders
// placed by hand in the current wave, frames of a given length, and questions about which of a
// ship's engine objects are still in the scene.
#include "support/HeadlessGame.h"

#include <OgreFrameListener.h>
#include <OgreVector.h>

#include <string>
#include <vector>

class EnemyShip;
class Level;

// The level of that mission as the game builds it: ships in place, no cut-scene running, no wave
// spawned yet, and the current (first) wave list empty. The trace starts empty.
Level* quietMission(HeadlessGame& session, int missionNumber);

// An invader of that type and index at that point, added to the current wave, so that the
// collision pass finds it. Its template entity is made for it (or reused when it exists). The
// reference lasts as long as the ship stays in the wave.
EnemyShip& addEnemy(Level* level, const std::string& type, const Ogre::Vector3& at, int index);

Ogre::FrameEvent frameEvent(float dt);

// Every shot the level's ships have in flight.
size_t shotsInFlight(const Level& level);

// For a battle that must go on, as the benchmarks run one: the player and every invader get the
// energy given, and what the last frames started playing is silenced (frames run far faster than
// real time here, and the effects would use up the mixer's channels).
void keepEveryoneAlive(Level& level, int playerEnergy, int enemyEnergy);

// The names of the scene's entities, particle systems or nodes that start with the prefix, sorted.
std::vector<std::string> entitiesNamed(const std::string& prefix);
std::vector<std::string> particleSystemsNamed(const std::string& prefix);
std::vector<std::string> nodesNamed(const std::string& prefix);

// The names of effects played since the trace was last cleared, in order.
std::vector<std::string> effectsPlayed(const HeadlessGame& session);

// The material a pooled shot entity should wear: the one named, or its mesh's own for null.
std::string materialOf(Ogre::Entity* entity, const char* material);

// Runs a particle system forward by hand (nothing drives it without a renderer).
void runParticles(Ogre::ParticleSystem* system, float seconds);
