#include "combat/Missile.h"

#include "app/GameApplication.h"

#include <OgreEntity.h>
#include <OgreLogManager.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

// Spelled out rather than ColourValue::White and ::Blue, which live in the engine library and
// need not be initialised before this table.
static const Ogre::ColourValue white(1.0f, 1.0f, 1.0f);
static const Ogre::ColourValue blue(0.0f, 0.0f, 1.0f);

static const MissileTrailStyle trailStyles[] = {
    {1, Ogre::Vector3(0.2f, 0.0f, 3.0f), false, white, white},
    {2, Ogre::Vector3(0.0f, 0.0f, 3.0f), true, white, blue},
};

const MissileTrailStyle* Missile::findTrailStyle(int kind) {
    for (const MissileTrailStyle& style : trailStyles) {
        if (style.kind == kind)
            return &style;
    }
    return nullptr;
}

Missile::Missile(const Ogre::Vector3& position, const Ogre::Quaternion& orientation, Ogre::Entity* entity,
                 const Ogre::Vector3& offset, int kind)
    : entity(entity), name(entity->getName()), thrusterName(name + thrusterSuffix), kind(kind) {
    const MissileTrailStyle* style = findTrailStyle(kind);
    if (!style) {
        Ogre::LogManager::getSingleton().logWarning("missile " + name + " has unknown kind " +
                                                    Ogre::StringConverter::toString(kind) + ": not launched");
        entity->setVisible(false);
        state = stateFinished;
        return;
    }
    launch(position, orientation, offset, *style);
}

void Missile::launch(const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                     const Ogre::Vector3& offset, const MissileTrailStyle& style) {
    node = game.sceneManager->getRootSceneNode()->createChildSceneNode(name, Ogre::Vector3::ZERO,
                                                                       Ogre::Quaternion::IDENTITY);
    entity->setVisible(true);
    node->attachObject(entity);

    trailSystem = game.sceneManager->createParticleSystem(name, trailTemplate);
    if (style.recoloured)
        trailSystem->getEmitter(0)->setColour(style.colourStart, style.colourEnd);
    thrusterNode = node->createChildSceneNode(thrusterName, style.thrusterOffset, Ogre::Quaternion::IDENTITY);
    thrusterNode->attachObject(trailSystem);

    node->setOrientation(orientation);
    node->setPosition(position);
    node->translate(orientation * offset, Ogre::Node::TS_PARENT);
}

void Missile::update(const Ogre::FrameEvent& event, int direction) {
    // Owners retire finished missiles; one that slips through has nothing left to release.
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

void Missile::explode() {
    // The trail is gone once the explosion has started: a second hit has nothing to take.
    if (state != stateFlying)
        return;
    startExplosion();
}

void Missile::fly(float dt, int direction) {
    const float step = dt * speed;
    node->translate(node->getOrientation() * Ogre::Vector3(0.0f, 0.0f, direction * step),
                    Ogre::Node::TS_PARENT);
    distance += step;
}

void Missile::startExplosion() {
    thrusterNode->detachObject(trailSystem);
    game.sceneManager->destroyParticleSystem(trailSystem);
    trailSystem = nullptr;
    node->removeAndDestroyAllChildren();
    thrusterNode = nullptr;
    node->detachObject(entity);
    explosionSystem = game.sceneManager->createParticleSystem(name, explosionTemplate);
    node->attachObject(explosionSystem);
    ++state;
}

void Missile::finish() {
    state = stateFinished;
    explosionSystem->setVisible(false);
    explosionSystem->clear();
    node->detachAllObjects();
    game.sceneManager->destroyParticleSystem(explosionSystem);
    game.sceneManager->getRootSceneNode()->removeAndDestroyChild(name);
    node = nullptr;
    explosionSystem = nullptr;
}
