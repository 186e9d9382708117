#pragma once
// What every ship is made of, the player's, the wingman's or an invader's: a body in the scene
// (entity, node, engine glow), a life (flying, exploding frame by frame, gone) with its energy,
// weapons with their pools and shots in flight, a collision model, and one teardown. What flies
// it differs: the player's controls, the wingman's manoeuvres, an invader's behaviour.
#include "base/Engine.h"
#include "base/MissionStats.h"
#include "combat/Laser.h"
#include "combat/Missile.h"
#include "combat/ShipWeapons.h"
#include "ships/ShipLife.h"

#include <OgreQuaternion.h>
#include <OgreString.h>
#include <OgreVector.h>

#include <cstdint>
#include <vector>

namespace Ogre {
class Entity;
class ParticleSystem;
class SceneNode;
} // namespace Ogre
class CollisionModel3D;
class ShipCore;
struct ThrusterLook;

// A steering rate of 1 turns a ship this many degrees a second.
const float DEGREES_PER_RATE = 50.0f;

enum ShipRole { ROLE_PLAYER, ROLE_WINGMAN, ROLE_ENEMY };
enum BodyKind { BODY_SHIP, BODY_LASER, BODY_MISSILE };

// What a collidable entity is, kept in its user data: a ship's hull or one of its shots.
struct BodyTag {
    ShipCore* owner = nullptr;
    BodyKind kind = BODY_SHIP;
    int weaponClass = 0; // shots: 1 to 3, what a hit costs
};

// The tag of an entity the game made, or null.
const BodyTag* bodyTagOf(const Ogre::Entity* entity);

// How a ship fires and how it dies: the same for every ship of a kind.
struct ShipArms {
    const Ogre::Vector3* muzzles; // fired in this order, in the ship's axes
    int muzzleCount;
    Ogre::Vector3 missileOffset;
    int missileKind;
    int shotDirection;           // along the shots' own Z: -1 friendly, +1 invaders
    const char* laserSound;      // null: silent
    const char* missileSound;    // null: silent
    const char* noMissilesSound; // a missile asked for from an empty magazine; null: silent
    const char* explosionSound;  // null: silent
    const char* explosionTemplate;
};

// The level's side of a ship's life, handed in: the HUD and the story react to it.
class ShipListener {
public:
    virtual ~ShipListener() {}
    // Energy used up: the explosion starts now.
    virtual void shipExploding(ShipCore& ship) = 0;
    // The explosion has burnt out.
    virtual void shipGone(ShipCore& ship) = 0;
};

class ShipCore {
public:
    // engine is its owner's, and outlives the ship.
    ShipCore(const Engine& engine, ShipRole role, const ShipArms& arms, int32_t energy,
             ShipListener* listener);
    // Releases every engine object the ship still holds, whatever its life state.
    virtual ~ShipCore();
    ShipCore(const ShipCore&) = delete;
    ShipCore& operator=(const ShipCore&) = delete;

    void fireLaser();
    void updateLasers(float dt);
    void fireMissile();
    void updateMissiles(float dt);
    Laser* findLaser(const Ogre::Entity* entity);
    Missile* findMissile(const Ogre::Entity* entity);
    void updateCollisionTransform();
    // Energy used up: the explosion takes the ship's place.
    virtual void explode();

    const Engine& engine;
    ShipRole role;
    ShipArms arms;
    ShipListener* listener;
    Ogre::String shipType;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Entity* shipEntity = nullptr;
    Ogre::SceneNode* shipNode = nullptr;
    Ogre::SceneNode* thrusterNode = nullptr;
    Ogre::ParticleSystem* thrusterSystem = nullptr;
    Ogre::ParticleSystem* explosionSystem = nullptr;
    // The shots fly in the world, not with the ship: their nodes hang under one of the ship's own
    // beside its hull, which the scene graph updates whole, since every shot moves every frame.
    Ogre::SceneNode* shotsNode = nullptr;
    ShotPool laserPool;
    std::vector<Laser> activeLasers;
    ShotPool missilePool;
    std::vector<Missile> activeMissiles;
    CollisionModel3D* collisionModel = nullptr;
    int32_t lifeState = SHIP_FLYING; // 1 flying, 2 and up the frames of the explosion, -1 gone
    int32_t energy = 0;
    float laserHeat = 0;
    bool knockedBack = false;
    BodyTag hullTag;
    BodyTag laserTag;
    BodyTag missileTag;
    // Where the shots it fires are counted, for the mission's figures: the player's ship only.
    MissionStats* tally = nullptr;

protected:
    void addLaser(const Ogre::String& name, const char* mesh, const char* material);
    void addMissile(const Ogre::String& name, const char* mesh);
    // The hull: entity and node, already made and attached, then its glow and its model.
    void setBody(Ogre::Entity* entity, Ogre::SceneNode* node);
    void addThrusters(const Ogre::String& systemName, const ThrusterLook& look, const Ogre::String& nodeName,
                      const Ogre::Vector3& offset, float scale);
    void buildCollisionModel();
    // One frame of the explosion; false once it has burnt out and the ship is gone.
    bool explosionStep();
    virtual void releaseEngineEffects();
    // Where shots leave from: the ship's node, in its parent's frame.
    virtual void muzzleFrame(Ogre::Vector3* muzzlePosition, Ogre::Quaternion* muzzleOrientation);

private:
    void releaseBody();
};

// Every hit goes through here: the inflictor (a shot, or a ship ramming) costs the target this
// much energy. Returns the energy left; below 1 the target is to explode.
int32_t damage(ShipCore& target, const BodyTag& inflictor, int32_t amount);
