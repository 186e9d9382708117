/*
 * Launches, flies and explodes missiles, using a table of trail styles per kind. The constructor
 * looks up the kind's style; with none, it finishes at once. Otherwise launch builds the node, the
 * entity, and a trail on a child thruster node, then places the missile. update follows
 * nextShotStep exactly as a laser does. startExplosion tears down the trail and thruster before
 * reusing the missile's name for the explosion. The entity is never destroyed here, since its
 * owner does that after retirement.
 */
#include "combat/Missile.h"

#include "combat/ShotFlight.h"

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

// Kind 1 keeps the template colours with a thruster offset by 0.2 in x. Kind 2 recolours the first
// emitter from white to blue.
static const MissileTrailStyle trailStyles[] = {
    {1, Ogre::Vector3(0.2f, 0.0f, 3.0f), false, white, white},
    {2, Ogre::Vector3(0.0f, 0.0f, 3.0f), true, white, blue},
};

const MissileTrailStyle* Missile::findTrailStyle(int kind) {
    // Linear search that returns the first entry with a matching kind.
    for (const MissileTrailStyle& style : trailStyles) {
        if (style.kind == kind)
            return &style;
    }
    return nullptr;
}

Missile::Missile(Ogre::SceneManager* scene, const Ogre::Vector3& position,
                 const Ogre::Quaternion& orientation, Ogre::Entity* entity, const Ogre::Vector3& offset,
                 int kind, Ogre::SceneNode* parent)
    : scene(scene), entity(entity), name(entity->getName()), thrusterName(name + thrusterSuffix), kind(kind) {
    const MissileTrailStyle* style = findTrailStyle(kind);
    if (!style) {
        Ogre::LogManager::getSingleton().logWarning("missile " + name + " has unknown kind " +
                                                    Ogre::StringConverter::toString(kind) + ": not launched");
        // No node was made, so the entity is only hidden. Because the state is finished, the next
        // advanceMissiles pass destroys the entity.
        entity->setVisible(false);
        state = stateFinished;
        return;
    }
    launch(position, orientation, offset, *style, parent);
}

void Missile::launch(const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                     const Ogre::Vector3& offset, const MissileTrailStyle& style, Ogre::SceneNode* parent) {
    node = createShotNode(scene, parent, name);
    entity->setVisible(true);
    node->attachObject(entity);

    // The trail takes the missile's name; the explosion reuses it later, after the trail has been
    // destroyed.
    trailSystem = scene->createParticleSystem(name, trailTemplate);
    if (style.recoloured)
        trailSystem->getEmitter(0)->setColour(style.colourStart, style.colourEnd);
    // The thruster is a child, so placing and flying the missile's node carries the trail with it.
    thrusterNode = node->createChildSceneNode(thrusterName, style.thrusterOffset, Ogre::Quaternion::IDENTITY);
    thrusterNode->attachObject(trailSystem);

    // Placement comes last; everything attached above follows the node.
    placeAtMuzzle(node, position, orientation, offset);
}

void Missile::update(float dt, int direction) {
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

void Missile::explode() {
    // The trail is gone once the explosion has started: a second hit has nothing to take.
    if (state != stateFlying)
        return;
    startExplosion();
}

// Order matters here. The trail is destroyed before an explosion of the same name is created.
// removeAndDestroyAllChildren destroys the thruster node, so its pointer is cleared.
void Missile::startExplosion() {
    thrusterNode->detachObject(trailSystem);
    scene->destroyParticleSystem(trailSystem);
    trailSystem = nullptr;
    node->removeAndDestroyAllChildren();
    thrusterNode = nullptr;
    node->detachObject(entity);
    explosionSystem = scene->createParticleSystem(name, explosionTemplate);
    node->attachObject(explosionSystem);
    ++state;
}

// detachAllObjects frees the node of the explosion before it is destroyed. The entity was already
// detached and is left for advanceMissiles.
void Missile::finish() {
    state = stateFinished;
    explosionSystem->setVisible(false);
    explosionSystem->clear();
    node->detachAllObjects();
    scene->destroyParticleSystem(explosionSystem);
    destroyShotNode(node);
    node = nullptr;
    explosionSystem = nullptr;
}
