#pragma once
// The ship the player flies: its engine objects, weapon pools, shots in flight, collision model,
// damage state and steering rates. A rate of r turns the ship by r * 50 degrees per second.
#include "combat/Laser.h"
#include "combat/Missile.h"

#include <OgreString.h>
#include <OgreVector.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace Ogre {
class Entity;
class ParticleSystem;
class SceneNode;
class AnimationState;
} // namespace Ogre
class CollisionModel3D;

class MainShip {
public:
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::String shipType;
    Ogre::Entity* shipEntity = nullptr;
    Ogre::ParticleSystem* thrusterSystem = nullptr;
    Ogre::ParticleSystem* explosionSystem = nullptr;
    Ogre::SceneNode* thrusterNode = nullptr;
    Ogre::SceneNode* shipNode = nullptr;
    Ogre::SceneNode* cameraNode = nullptr;
    Ogre::SceneNode* spaceRunningNode = nullptr;
    Ogre::ParticleSystem* spaceRunningSystem = nullptr;
    std::deque<Ogre::Entity*> laserPool;
    std::vector<Laser> activeLasers;
    std::deque<Ogre::Entity*> missilePool;
    std::vector<Missile> activeMissiles;
    CollisionModel3D* collisionModel = nullptr;
    bool knockedBack = false;
    int32_t lifeState = 1;
    int32_t energy = 0;
    float laserHeat = 0;
    Ogre::AnimationState* explosionCameraState = nullptr;
    float mouseYawRate = 0;
    float mousePitchRate = 0;
    float lastKeyYawRate = 0;
    float lastKeyPitchRate = 0;
    float keyYawRate = 0;
    float keyPitchRate = 0;
};
