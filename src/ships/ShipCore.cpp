/*
 * Holds what the player, the wingman and the enemies share: the hull entity and node, a root-level
 * node for shots, thrusters, laser and missile pools, the collision model and energy. Each entity
 * is tagged with a pointer to one of the ship's own BodyTag members, so a collision leads back to
 * the ship and to whether its hull, a bolt or a missile was hit. Derived constructors add the
 * pools, then call setBody, then add thrusters and build the collision model. Firing and shot
 * updates run only while flying. explode starts the destruction, explosionStep counts it down and
 * frees the hull, and releaseBody, run by the destructor, frees whatever is left.
 */
#include "ships/ShipCore.h"

#include "audio/SoundManager.h"
#include "base/Trace.h"
#include "combat/CollisionModelBuilder.h"
#include "combat/ShotDisposal.h"
#include "platform/CollisionModel3D.h"
#include "ships/ShipTypes.h"
#include "ships/Thrusters.h"

#include <OgreEntity.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

// Indexed by role in traceDestroyed, which uses it only for ships that are not enemies.
static const char* const FRIENDLY_NAMES[] = {"player", "wingman"};
static const char* const SHOTS_NODE_SUFFIX = "Shots";

const BodyTag* bodyTagOf(const Ogre::Entity* entity) {
    const Ogre::Any& any = entity->getUserObjectBindings().getUserAny();
    // An entity with no user value, or holding another type, gives null; the type must match
    // exactly the const BodyTag* that tag stores.
    if (!any.has_value() || any.type() != typeid(const BodyTag*))
        return nullptr;
    return Ogre::any_cast<const BodyTag*>(any);
}

// The stored pointer is to a member of the ship, so it stays valid only while the ship lives.
static void tag(Ogre::Entity* entity, const BodyTag* bodyTag) {
    entity->getUserObjectBindings().setUserAny(Ogre::Any(bodyTag));
}

ShipCore::ShipCore(const Engine& engine, ShipRole role, const ShipArms& arms, int32_t energy,
                   ShipListener* listener)
    : engine(engine), role(role), arms(arms), listener(listener), energy(energy) {
    // The weapon class starts at 0; the derived constructor sets it from its type row.
    hullTag = {this, BODY_SHIP, 0};
    laserTag = {this, BODY_LASER, 0};
    missileTag = {this, BODY_MISSILE, 0};
}

ShipCore::~ShipCore() {
    releaseBody();
}

void ShipCore::addLaser(const Ogre::String& name, const char* mesh, const char* material) {
    addToShotPool(engine.sceneManager, laserPool, name, mesh, material);
    // The pool's last entry is taken as the shot just added.
    tag(laserPool.back(), &laserTag);
}

void ShipCore::addMissile(const Ogre::String& name, const char* mesh) {
    addToShotPool(engine.sceneManager, missilePool, name, mesh, nullptr);
    tag(missilePool.back(), &missileTag);
}

void ShipCore::setBody(Ogre::Entity* entity, Ogre::SceneNode* node) {
    shipEntity = entity;
    shipNode = node;
    tag(shipEntity, &hullTag);
    // It hangs from the root rather than from the ship, so fired shots do not follow the ship's
    // turns. For a node named "enemship3RazorNode" it is "enemship3RazorNodeShots". setBody must
    // come before any firing, which uses this node.
    shotsNode =
        engine.sceneManager->getRootSceneNode()->createChildSceneNode(node->getName() + SHOTS_NODE_SUFFIX);
}

void ShipCore::addThrusters(const Ogre::String& systemName, const ThrusterLook& look,
                            const Ogre::String& nodeName, const Ogre::Vector3& offset, float scale) {
    thrusterSystem = createThrusterSystem(engine.sceneManager, systemName, look);
    thrusterNode = shipNode->createChildSceneNode(nodeName, offset, Ogre::Quaternion::IDENTITY);
    thrusterNode->setScale(Ogre::Vector3(scale));
    thrusterNode->attachObject(thrusterSystem);
}

// The model holds the mesh in its own frame: the node's transform, scale included, is handed to
// it every step, and only there.
void ShipCore::buildCollisionModel() {
    // This calls the global builder, not this member. The transform is applied right after, so the
    // model starts where the node is.
    collisionModel = ::buildCollisionModel(shipEntity, nullptr);
    updateCollisionTransform();
}

// Uses the node's local frame, which is the world frame only for nodes hanging from the root; a
// ship under another node overrides this.
void ShipCore::muzzleFrame(Ogre::Vector3* muzzlePosition, Ogre::Quaternion* muzzleOrientation) {
    *muzzlePosition = shipNode->getPosition();
    *muzzleOrientation = shipNode->getOrientation();
}

void ShipCore::fireLaser() {
    if (lifeState != SHIP_FLYING)
        return;
    if (!salvoReady(activeLasers, laserHeat, laserPool, arms.muzzleCount))
        return;
    // Each salvo adds its heat; salvoReady weighs heat, active shots and the pool before letting
    // another go.
    laserHeat += HEAT_PER_SALVO;
    shotsNode->needUpdate();
    if (arms.laserSound)
        engine.soundManager->play(arms.laserSound);
    Ogre::Vector3 from;
    Ogre::Quaternion facing;
    muzzleFrame(&from, &facing);
    launchSalvo(engine.sceneManager, laserPool, activeLasers, from, facing, arms.muzzles, arms.muzzleCount,
                shotsNode);
    // Counts one bolt per muzzle, so an enemy salvo adds 2.
    if (tally)
        tally->boltsFired += arms.muzzleCount;
}

void ShipCore::updateLasers(float dt) {
    if (lifeState != SHIP_FLYING)
        return;
    // Heat cools on every frame the ship flies, whether it fired or not.
    coolLasers(laserHeat, dt);
    shotsNode->needUpdate();
    advanceLasers(activeLasers, laserPool, dt, arms.shotDirection);
}

void ShipCore::fireMissile() {
    if (lifeState != SHIP_FLYING)
        return;
    // An empty rack plays the no-missiles sound if the arms have one; enemies have none.
    if (missilePool.empty()) {
        if (arms.noMissilesSound)
            engine.soundManager->play(arms.noMissilesSound);
        return;
    }
    if (!missileReady(activeMissiles))
        return;
    if (arms.missileSound)
        engine.soundManager->play(arms.missileSound);
    shotsNode->needUpdate();
    Ogre::Vector3 from;
    Ogre::Quaternion facing;
    muzzleFrame(&from, &facing);
    launchMissile(engine.sceneManager, missilePool, activeMissiles, from, facing, arms.missileOffset,
                  arms.missileKind, shotsNode);
    if (tally)
        ++tally->missilesFired;
}

void ShipCore::updateMissiles(float dt) {
    if (lifeState != SHIP_FLYING)
        return;
    shotsNode->needUpdate();
    advanceMissiles(activeMissiles, dt, arms.shotDirection);
}

Laser* ShipCore::findLaser(const Ogre::Entity* entity) {
    for (Laser& laser : activeLasers) {
        if (laser.entity == entity)
            return &laser;
    }
    return nullptr;
}

Missile* ShipCore::findMissile(const Ogre::Entity* entity) {
    for (Missile& missile : activeMissiles) {
        if (missile.entity == entity)
            return &missile;
    }
    return nullptr;
}

// The full derived transform, scale included, is the only way the collision model learns the
// node's pose.
void ShipCore::updateCollisionTransform() {
    setCollisionTransform(collisionModel, shipNode->_getFullTransform());
}

static void traceDestroyed(const ShipCore& ship) {
    if (ship.role == ROLE_ENEMY) {
        TraceLine("enemyDestroyed").field("name", ship.shipEntity->getName()).field("type", ship.shipType);
        return;
    }
    TraceLine("shipDestroyed").field("ship", FRIENDLY_NAMES[ship.role]);
}

void ShipCore::releaseEngineEffects() {
    if (!thrusterSystem)
        return;
    thrusterNode->detachObject(thrusterSystem);
    engine.sceneManager->destroyParticleSystem(thrusterSystem);
    thrusterSystem = nullptr;
}

void ShipCore::explode() {
    if (arms.explosionSound)
        engine.soundManager->play(arms.explosionSound);
    if (listener)
        listener->shipExploding(*this);
    // The increment leaves SHIP_FLYING, so from here every fire and update call returns at once.
    // The listener was told while the state still read flying.
    lifeState++;
    traceDestroyed(*this);

    shipNode->detachAllObjects();
    releaseEngineEffects();
    disposeLasers(activeLasers, laserPool);
    disposeMissiles(activeMissiles);
    // The player's node carries the wingman's, which explodes on its own.
    if (role != ROLE_PLAYER) {
        // This destroys the thruster node too, so its pointer is cleared.
        shipNode->removeAndDestroyAllChildren();
        thrusterNode = nullptr;
    }
    // The explosion system takes the node's name, which is unique per ship, and replaces the hull
    // on the same node.
    explosionSystem = engine.sceneManager->createParticleSystem(shipNode->getName(), arms.explosionTemplate);
    shipNode->attachObject(explosionSystem);
}

bool ShipCore::explosionStep() {
    // Until the explosion is over, lifeState counts up by one per step and true is returned.
    if (!shipExplosionOver(lifeState, explosionSystem)) {
        lifeState++;
        return true;
    }
    Ogre::SceneManager* scene = engine.sceneManager;
    // The node itself is kept for releaseBody to free. The entity, the explosion and the shot
    // pools go now, and the listener hears of it last.
    lifeState = SHIP_GONE;
    shipNode->detachObject(explosionSystem);
    explosionSystem->setVisible(false);
    explosionSystem->clear();
    scene->destroyParticleSystem(explosionSystem);
    explosionSystem = nullptr;
    scene->destroyEntity(shipEntity);
    shipEntity = nullptr;
    destroyShotPool(engine.sceneManager, laserPool);
    destroyShotPool(engine.sceneManager, missilePool);
    if (listener)
        listener->shipGone(*this);
    return false;
}

void ShipCore::releaseBody() {
    Ogre::SceneManager* scene = engine.sceneManager;
    // Each release is guarded, so this also works after explode, after explosionStep has freed the
    // hull, or on a ship never given a body.
    if (shipNode)
        shipNode->detachAllObjects();
    releaseEngineEffects();
    disposeLasers(activeLasers, laserPool);
    disposeMissiles(activeMissiles);
    if (explosionSystem)
        scene->destroyParticleSystem(explosionSystem);
    explosionSystem = nullptr;
    if (shipNode) {
        shipNode->removeAndDestroyAllChildren();
        // The node is removed from whatever it hangs under: the root for the player and enemies,
        // the player's node for the wingman.
        shipNode->getParentSceneNode()->removeAndDestroyChild(shipNode);
    }
    if (shotsNode)
        shotsNode->getParentSceneNode()->removeAndDestroyChild(shotsNode);
    shipNode = thrusterNode = shotsNode = nullptr;
    if (shipEntity)
        scene->destroyEntity(shipEntity);
    shipEntity = nullptr;
    destroyShotPool(engine.sceneManager, laserPool);
    destroyShotPool(engine.sceneManager, missilePool);
    // Deleting null does nothing, so this also holds for a ship whose model was never built.
    delete collisionModel;
    collisionModel = nullptr;
}

int32_t damage(ShipCore& target, const BodyTag& inflictor, int32_t amount) {
    // A ramming hull, unlike a shot, knocks the target back for one frame of its next move.
    if (inflictor.kind == BODY_SHIP)
        target.knockedBack = true;
    // Energy can go negative: 10 minus 30 returns -20. A later hit on a ship at 0 or below only
    // clamps it to 0 and returns 0.
    if (target.energy > 0)
        target.energy -= amount;
    else
        target.energy = 0;
    return target.energy;
}
