/*
 * Holds the flight steps that lasers and missiles share. nextShotStep turns a shot's state,
 * distance and explosion into one action per frame: fly until range, explode, count frames, or
 * finish. The remaining helpers create and destroy a shot's node, place it at a rotated muzzle
 * offset, and move it straight along its local Z.
 */
#include "combat/ShotFlight.h"

#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

ShotStep nextShotStep(int32_t state, float distance, float range, const Ogre::ParticleSystem* explosion) {
    // Owners retire finished shots; one that slips through has nothing left to release.
    if (state <= 0)
        return SHOT_STEP_NONE;
    if (state == SHOT_FLYING)
        return distance < range ? SHOT_STEP_FLY : SHOT_STEP_EXPLODE;
    // After the explosion starts, state counts frames upward. The shot finishes only when the
    // explosion has at most the release number of particles and the count has reached the
    // releasable state. Until then, the explosion pointer must be set.
    if (explosion->getNumParticles() > SHOT_EXPLOSION_RELEASE_PARTICLES || state < SHOT_EXPLOSION_RELEASABLE)
        return SHOT_STEP_COUNT;
    return SHOT_STEP_FINISH;
}

Ogre::SceneNode* createShotNode(Ogre::SceneManager* scene, Ogre::SceneNode* parent,
                                const Ogre::String& name) {
    if (!parent)
        parent = scene->getRootSceneNode();
    return parent->createChildSceneNode(name, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY);
}

void destroyShotNode(Ogre::SceneNode* node) {
    // Destruction goes through the parent, so the node must still be attached to one.
    node->getParentSceneNode()->removeAndDestroyChild(node);
}

void placeAtMuzzle(Ogre::SceneNode* node, const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                   const Ogre::Vector3& offset) {
    node->setOrientation(orientation);
    node->setPosition(position);
    // The offset is turned by the ship's orientation. With identity orientation and offset (1, 0,
    // 0), the node ends up at position + (1, 0, 0).
    node->translate(orientation * offset, Ogre::Node::TS_PARENT);
}

float flyStraight(Ogre::SceneNode* node, float dt, float speed, int direction) {
    // Example: dt 0.02 at speed 270 gives 5.4 units. With direction −1 the node moves 5.4 along
    // its local −Z, and 5.4 is added to its distance.
    const float step = dt * speed;
    node->translate(node->getOrientation() * Ogre::Vector3(0.0f, 0.0f, direction * step),
                    Ogre::Node::TS_PARENT);
    return step;
}
