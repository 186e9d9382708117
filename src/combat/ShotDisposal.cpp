#include "combat/ShotDisposal.h"

#include "base/GameState.h"

#include <OgreEntity.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

static void removeShotNode(const Ogre::String& name) {
    game.sceneManager->getRootSceneNode()->removeAndDestroyChild(name);
}

static void disposeLaser(Laser& laser, ShotPool& pool) {
    if (laser.state <= 0) {
        pool.push_back(laser.entity);
        return;
    }
    if (laser.state == Laser::stateFlying) {
        laser.node->detachObject(laser.entity);
        game.sceneManager->destroyEntity(laser.entity);
        removeShotNode(laser.name);
        return;
    }
    laser.node->detachObject(laser.explosionSystem);
    game.sceneManager->destroyEntity(laser.entity);
    game.sceneManager->destroyParticleSystem(laser.explosionSystem);
    removeShotNode(laser.name);
}

static void disposeMissile(Missile& missile) {
    if (missile.state <= 0) {
        game.sceneManager->destroyEntity(missile.entity);
        return;
    }
    if (missile.state == Missile::stateFlying) {
        missile.thrusterNode->detachObject(missile.trailSystem);
        game.sceneManager->destroyParticleSystem(missile.trailSystem);
        missile.node->removeAndDestroyAllChildren();
        missile.node->detachObject(missile.entity);
        removeShotNode(missile.name);
        game.sceneManager->destroyEntity(missile.entity);
        return;
    }
    missile.node->detachObject(missile.explosionSystem);
    game.sceneManager->destroyEntity(missile.entity);
    game.sceneManager->destroyParticleSystem(missile.explosionSystem);
    removeShotNode(missile.name);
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
