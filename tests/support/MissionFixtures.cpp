/*
 * Helpers for the ship and collision tests, built on the headless game and its Ogre scene. They
 * start a mission with an empty trace, place invaders by hand, count shots in flight, build frame
 * events, step particle systems by hand, and list scene objects whose names start with a prefix.
 * addEnemy and the name queries read the scene manager of the global `game`, so they see whatever
 * the running mission has created.
 */
#include "support/MissionFixtures.h"

#include "session/AppState.h"
#include "ships/EnemyShip.h"
#include "ships/EnemyTypes.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "world/Level.h"

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>
#include <SDL_mixer.h>

#include <algorithm>

// A 60 Hz step; runParticles(system, 0.5f) makes about 30 updates of this length.
static const float PARTICLE_FRAME = 1.0f / 60.0f;

Level* quietMission(HeadlessGame& session, int missionNumber) {
    Level* level = session.startMission(missionNumber);
    // Cleared after the start, so effectsPlayed reports only what the test itself brings about,
    // not the mission's start-up effects.
    session.clearTrace();
    return level;
}

EnemyShip& addEnemy(Level* level, const std::string& type, const Ogre::Vector3& at, int index) {
    const EnemyType* row = findEnemyType(type.c_str());
    // One entity name per index and type, e.g. index 3 and "razor" give "testTemplate3razor"; a
    // repeated pair reuses the entity, since Ogre refuses a second entity with the same name.
    const std::string templateName = "testTemplate" + std::to_string(index) + type;
    Ogre::SceneManager* scene = game.sceneManager;
    Ogre::Entity* preloaded = scene->hasEntity(templateName)
                                  ? scene->getEntity(templateName)
                                  : scene->createEntity(templateName, row ? row->templateMesh : "razor.mesh");
    level->enemies.emplace_back(new EnemyShip(game, type, at, index, preloaded, level));
    return *level->enemies.back();
}

size_t shotsInFlight(const Level& level) {
    // Both the main ship and the partner ship must exist, since both are read without a check.
    size_t shots = level.mainShip->activeLasers.size() + level.mainShip->activeMissiles.size() +
                   level.partnerShip->activeLasers.size() + level.partnerShip->activeMissiles.size();
    for (const auto& enemy : level.enemies)
        shots += enemy->activeLasers.size() + enemy->activeMissiles.size();
    return shots;
}

void keepEveryoneAlive(Level& level, int playerEnergy, int enemyEnergy) {
    level.mainShip->energy = playerEnergy;
    for (const auto& enemy : level.enemies)
        enemy->energy = enemyEnergy;
    // -1 stands for every mixer channel, not one.
    Mix_HaltChannel(-1);
}

Ogre::FrameEvent frameEvent(float dt) {
    Ogre::FrameEvent event;
    event.timeSinceLastEvent = dt;
    // Both fields carry the same length, so a listener reading either one sees the same step.
    event.timeSinceLastFrame = dt;
    return event;
}

static std::vector<std::string> movablesNamed(const char* kind, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : game.sceneManager->getMovableObjects(kind)) {
        // An empty prefix matches every name.
        if (entry.first.compare(0, prefix.size(), prefix) == 0)
            names.push_back(entry.first);
    }
    // Sorted so that a test can compare the whole list with a fixed one.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> entitiesNamed(const std::string& prefix) {
    return movablesNamed("Entity", prefix);
}

std::vector<std::string> particleSystemsNamed(const std::string& prefix) {
    return movablesNamed("ParticleSystem", prefix);
}

// Walks depth-first, parent before children; the root itself is never matched, and nodesNamed
// returns names in walk order, unsorted.
static void collectNodes(Ogre::Node* node, const std::string& prefix, std::vector<std::string>& names) {
    for (Ogre::Node* child : node->getChildren()) {
        if (child->getName().compare(0, prefix.size(), prefix) == 0)
            names.push_back(child->getName());
        collectNodes(child, prefix, names);
    }
}

std::vector<std::string> nodesNamed(const std::string& prefix) {
    std::vector<std::string> names;
    collectNodes(game.sceneManager->getRootSceneNode(), prefix, names);
    return names;
}

std::vector<std::string> effectsPlayed(const HeadlessGame& session) {
    std::vector<std::string> names;
    for (const TraceRecord& record : session.traced("effect"))
        names.push_back(record.at("name"));
    return names;
}

std::string materialOf(Ogre::Entity* entity, const char* material) {
    // With null, the mesh must have at least one submesh, since submesh 0 is read unchecked.
    return material ? material : entity->getMesh()->getSubMesh(0)->getMaterialName();
}

void runParticles(Ogre::ParticleSystem* system, float seconds) {
    for (float t = 0; t < seconds; t += PARTICLE_FRAME)
        system->_update(PARTICLE_FRAME);
}
