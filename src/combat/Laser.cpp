/*
 * Drives a laser bolt through its life. The constructor gives the pooled entity a node of its own
 * under the given parent and places it at the muzzle. Each frame, update asks nextShotStep what to
 * do. It flies the bolt until the range is covered, then swaps the entity for an explosion, counts
 * frames, and finally tears the explosion and node down. A hit enters the same explosion path
 * early through explode.
 */
#include "combat/Laser.h"

#include "combat/ShotFlight.h"

#include <OgreEntity.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

Laser::Laser(Ogre::SceneManager* scene, const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
             Ogre::Entity* entity, const Ogre::Vector3& offset, Ogre::SceneNode* parent)
    : scene(scene), entity(entity), name(entity->getName()) {
    // The node takes the entity's name, so each bolt's node name is unique as long as the pool's
    // entity names are.
    node = createShotNode(scene, parent, name);
    entity->setVisible(true);
    node->attachObject(entity);
    placeAtMuzzle(node, position, orientation, offset);
}

void Laser::update(float dt, int direction) {
    // The laser's own speed and range go in, and the step decides which branch runs this frame.
    switch (nextShotStep(state, distance, range, explosionSystem)) {
    case SHOT_STEP_FLY:
        distance += flyStraight(node, dt, speed, direction);
        return;
    case SHOT_STEP_EXPLODE:
        startExplosion();
        return;
    case SHOT_STEP_COUNT:
        ++state;
        return;
    case SHOT_STEP_FINISH:
        finish();
        return;
    case SHOT_STEP_NONE:
        return;
    }
}

void Laser::explode() {
    // A second hit on an exploding bolt would create a second system under the same name.
    if (state != stateFlying)
        return;
    startExplosion();
}

// The entity only leaves the node; it stays alive, so the owner can return it to the pool. Moving
// state off stateFlying starts the frame count.
void Laser::startExplosion() {
    node->detachObject(entity);
    explosionSystem = scene->createParticleSystem(name, explosionTemplate);
    node->attachObject(explosionSystem);
    ++state;
}

void Laser::finish() {
    // Stops and clears the explosion before destroying it and the node. The pointers are nulled so
    // this record holds no destroyed objects.
    state = stateFinished;
    explosionSystem->setVisible(false);
    explosionSystem->clear();
    explosionSystem->removeAllEmitters();
    node->detachObject(explosionSystem);
    scene->destroyParticleSystem(explosionSystem);
    destroyShotNode(node);
    node = nullptr;
    explosionSystem = nullptr;
}
