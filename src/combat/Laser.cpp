#include "combat/Laser.h"

#include "app/GameApplication.h"

#include <OgreEntity.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

Laser::Laser(const Ogre::Vector3& position, const Ogre::Quaternion& orientation, Ogre::Entity* entity,
             const Ogre::Vector3& offset)
    : entity(entity), name(entity->getName()) {
    node = game.sceneManager->getRootSceneNode()->createChildSceneNode(name, Ogre::Vector3::ZERO,
                                                                       Ogre::Quaternion::IDENTITY);
    entity->setVisible(true);
    node->attachObject(entity);
    node->setOrientation(orientation);
    node->setPosition(position);
    node->translate(orientation * offset, Ogre::Node::TS_PARENT);
}

void Laser::update(const Ogre::FrameEvent& event, int direction) {
    // Owners retire finished bolts; one that slips through has nothing left to release.
    if (state <= 0)
        return;
    if (state == stateFlying && distance < range) {
        fly(event.timeSinceLastFrame, direction);
        return;
    }
    if (state == stateFlying) {
        startExplosion();
        return;
    }
    if (explosionSystem->getNumParticles() > explosionReleaseParticles || state < stateExplosionReleasable) {
        ++state;
        return;
    }
    finish();
}

void Laser::explode() {
    // A second hit on an exploding bolt would create a second system under the same name.
    if (state != stateFlying)
        return;
    startExplosion();
}

void Laser::fly(float dt, int direction) {
    const float step = dt * speed;
    node->translate(node->getOrientation() * Ogre::Vector3(0.0f, 0.0f, direction * step),
                    Ogre::Node::TS_PARENT);
    distance += step;
}

void Laser::startExplosion() {
    node->detachObject(entity);
    explosionSystem = game.sceneManager->createParticleSystem(name, explosionTemplate);
    node->attachObject(explosionSystem);
    ++state;
}

void Laser::finish() {
    state = stateFinished;
    explosionSystem->setVisible(false);
    explosionSystem->clear();
    explosionSystem->removeAllEmitters();
    node->detachObject(explosionSystem);
    game.sceneManager->destroyParticleSystem(explosionSystem);
    game.sceneManager->getRootSceneNode()->removeAndDestroyChild(name);
    node = nullptr;
    explosionSystem = nullptr;
}
