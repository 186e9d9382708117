#pragma once
// The wingman: a copy of the player's ship type hanging under the player's ship node, moving in
// one-second legs between formation points around the player, firing when told to. It cannot be
// hit and goes down with the player.
#include "combat/Laser.h"
#include "combat/Missile.h"
#include "ships/ShipTypes.h"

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
} // namespace Ogre
class CollisionModel3D;
class MainShip;

class PartnerShip {
public:
    // The player's ship must be fully built.
    explicit PartnerShip(MainShip* player);
    ~PartnerShip();
    PartnerShip(const PartnerShip&) = delete;
    PartnerShip& operator=(const PartnerShip&) = delete;

    // One manoeuvre step, or one explosion step while destroyed.
    void steer(float dt);
    void fireLaser();
    void updateLasers(const Ogre::FrameEvent& event);
    void fireMissile();
    void updateMissiles(const Ogre::FrameEvent& event);
    Laser* findLaser(const Ogre::String& entityName);
    Missile* findMissile(const Ogre::String& entityName);
    void updateCollisionTransform();
    void explode();
    void destroyAll();
    void chooseFormationPoint();

    Ogre::Vector3 position = Ogre::Vector3::ZERO; // relative to the player's ship node
    Ogre::String shipType;
    Ogre::Entity* shipEntity = nullptr;
    Ogre::ParticleSystem* thrusterSystem = nullptr;
    Ogre::ParticleSystem* explosionSystem = nullptr;
    Ogre::SceneNode* thrusterNode = nullptr;
    Ogre::SceneNode* shipNode = nullptr;
    std::deque<Ogre::Entity*> laserPool;
    std::vector<Laser> activeLasers;
    std::deque<Ogre::Entity*> missilePool;
    std::vector<Missile> activeMissiles;
    CollisionModel3D* collisionModel = nullptr;
    int32_t lifeState = 1;
    float laserHeat = 0;
    Ogre::Vector3 formationTarget = Ogre::Vector3::ZERO;
    Ogre::Vector3 legDelta = Ogre::Vector3::ZERO;
    int32_t formationPoints[FORMATION_POINT_COUNT][3] = {};
    int32_t formationIndex = 0;
    float legTime = 0;
    bool legActive = false;
    bool retarget = false;

    const ShipType* type = nullptr; // the row of shipTypes of the player's ship

private:
    void bank(float dt);
    void refreshWorldTransform();
    void explosionStep();
    void releaseThrusters();
};
