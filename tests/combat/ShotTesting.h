#pragma once
// What the laser bolt and missile tests share: the scene's particle systems, positions compared
// with a tolerance, and particles run forward by hand (nothing drives them without a renderer).
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <gtest/gtest.h>

const float SHOT_POSITION_TOLERANCE = 1e-3f;
const float PARTICLE_STEP = 1.0f / 60.0f;

inline size_t particleSystemsInScene(Ogre::SceneManager* sceneManager) {
    return sceneManager->getMovableObjects("ParticleSystem").size();
}

inline void expectNear(const Ogre::Vector3& actual, const Ogre::Vector3& expected) {
    EXPECT_TRUE(actual.positionEquals(expected, SHOT_POSITION_TOLERANCE)) << actual << " != " << expected;
}

inline void advanceParticles(Ogre::ParticleSystem* system, float seconds) {
    for (float t = 0.0f; t < seconds; t += PARTICLE_STEP)
        system->_update(PARTICLE_STEP);
}
