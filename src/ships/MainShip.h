#pragma once
// The ship the player flies: its engine objects, weapon pools, shots in flight, collision model,
// damage state and steering rates. A rate of r turns the ship by r * 50 degrees per second.
#include "combat/Laser.h"
#include "combat/Missile.h"

#include <OgreFrameListener.h>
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
struct ShipType;

class MainShip {
public:
    // Builds a ship of one of the types of shipTypes; any other name is an engine failure.
    explicit MainShip(const Ogre::String& shipType);
    // Releases the ship's own containers and its collision model; scene objects go with explode
    // and destroyAll.
    ~MainShip();
    MainShip(const MainShip&) = delete;
    MainShip& operator=(const MainShip&) = delete;

    // One flight step, or one step of the explosion while the ship is exploding. thrust is the
    // forward speed along the local Z axis: negative moves the ship forward.
    void move(float dt, float thrust);
    void fireLaser();
    void updateLasers(const Ogre::FrameEvent& event);
    void fireMissile();
    void updateMissiles(const Ogre::FrameEvent& event);
    Laser* findLaser(const Ogre::String& entityName);
    Missile* findMissile(const Ogre::String& entityName);
    void updateCollisionTransform();
    // delta is a negative number of hit points; returns the energy left.
    int32_t applyDamage(int32_t delta);
    void explode();
    // The teardown of a won mission: every object the ship and its wingman made goes.
    void destroyAll();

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

    const ShipType* type = nullptr; // the row of shipTypes this ship was built from

private:
    void explosionStep(float dt);
    void releaseEngineEffects();
    void startExplosionCamera();
};
