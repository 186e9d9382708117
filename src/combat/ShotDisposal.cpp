/*
 * Removes every shot a ship still holds, whatever stage each has reached. A shot with state zero
 * or below was already torn down and only its entity remains. A flying shot still holds its entity
 * and node, and a missile also holds its trail and thruster. An exploding shot holds its explosion
 * and node, while its entity is already detached. Each case destroys exactly what it holds, then
 * the list is cleared.
 */
#include "combat/ShotDisposal.h"

#include "combat/ShotFlight.h"

#include <OgreEntity.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

static void disposeLaser(Laser& laser, ShotPool& pool) {
    // Only here does an entity go back to the pool; bolts in any other state lose theirs.
    if (laser.state <= 0) {
        pool.push_back(laser.entity);
        return;
    }
    if (laser.state == Laser::stateFlying) {
        laser.node->detachObject(laser.entity);
        laser.scene->destroyEntity(laser.entity);
        destroyShotNode(laser.node);
        return;
    }
    // Exploding: startExplosion already detached the entity, so only the explosion leaves the node
    // before both are destroyed.
    laser.node->detachObject(laser.explosionSystem);
    laser.scene->destroyEntity(laser.entity);
    laser.scene->destroyParticleSystem(laser.explosionSystem);
    destroyShotNode(laser.node);
}

static void disposeMissile(Missile& missile) {
    if (missile.state <= 0) {
        missile.scene->destroyEntity(missile.entity);
        return;
    }
    if (missile.state == Missile::stateFlying) {
        missile.thrusterNode->detachObject(missile.trailSystem);
        missile.scene->destroyParticleSystem(missile.trailSystem);
        // Destroys the thruster node after the trail has been detached from it.
        missile.node->removeAndDestroyAllChildren();
        missile.node->detachObject(missile.entity);
        destroyShotNode(missile.node);
        missile.scene->destroyEntity(missile.entity);
        return;
    }
    missile.node->detachObject(missile.explosionSystem);
    // The entity was detached when the explosion started, so it can be destroyed directly.
    missile.scene->destroyEntity(missile.entity);
    missile.scene->destroyParticleSystem(missile.explosionSystem);
    destroyShotNode(missile.node);
}

void disposeLasers(std::vector<Laser>& lasers, ShotPool& pool) {
    for (Laser& laser : lasers)
        disposeLaser(laser, pool);
    lasers.clear();
}

void disposeMissiles(std::vector<Missile>& missiles) {
    for (Missile& missile : missiles)
        disposeMissile(missile);
    missiles.clear();
}
