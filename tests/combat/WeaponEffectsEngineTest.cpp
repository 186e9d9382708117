// The particle templates of the shots, as the game's scripts define them.
#include "combat/Laser.h"
#include "combat/Missile.h"

#include "support/HeadlessOgre.h"

#include <gtest/gtest.h>

namespace {

const float frameTime = 1.0f / 60.0f;
// A burst of 0.1 s is about six frames of 1/60 s; by then every template must have at least one
// particle alive.
const float burstTime = 0.1f;
// Counted on from the end of the burst, not from zero: both loops share one elapsed time, so
// together they step to two seconds, about 120 frames.
const float explosionLifetime = 2.0f; // simulated seconds

struct EffectCase {
    const char* templateName;
    bool ends; // an explosion dies out by itself; a trail goes on while its missile flies
    // The most particles an ending effect may still hold at explosionLifetime; the trail's zero is
    // never compared, since its checks take the other branch.
    size_t releaseParticles;
};

const EffectCase effects[] = {
    {Laser::explosionTemplate, true, Laser::explosionReleaseParticles},
    {Missile::explosionTemplate, true, Missile::explosionReleaseParticles},
    {Missile::trailTemplate, false, 0},
};

// Counts the emitters still switched on; an explosion is expected to have switched all of its own
// off by the end.
size_t enabledEmitters(const Ogre::ParticleSystem* system) {
    size_t enabled = 0;
    for (unsigned short i = 0; i < system->getNumEmitters(); ++i)
        enabled += system->getEmitter(i)->getEnabled() ? 1 : 0;
    return enabled;
}

TEST(WeaponEffectsEngineTest, EveryTemplateEmitsAndTheExplosionsDieOutWithinTwoSeconds) {
    HeadlessOgre engine;
    for (const EffectCase& effect : effects) {
        SCOPED_TRACE(effect.templateName);
        // The template's name is also the instance's name; the table's three names differ, so no
        // two systems in the one engine share a name.
        Ogre::ParticleSystem* system =
            engine.sceneManager->createParticleSystem(effect.templateName, effect.templateName);
        engine.sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(system);
        ASSERT_GT(system->getNumEmitters(), 0u);

        float elapsed = 0.0f;
        for (; elapsed < burstTime; elapsed += frameTime)
            system->_update(frameTime);
        EXPECT_GT(system->getNumParticles(), 0u);

        for (; elapsed < explosionLifetime; elapsed += frameTime)
            system->_update(frameTime);
        // An ending effect may keep up to its release count of particles but no enabled emitter; a
        // trail must still have both.
        if (effect.ends) {
            EXPECT_LE(system->getNumParticles(), effect.releaseParticles);
            EXPECT_EQ(enabledEmitters(system), 0u) << "the burst stops by itself";
            continue;
        }
        EXPECT_GT(system->getNumParticles(), 0u);
        EXPECT_GT(enabledEmitters(system), 0u);
    }
}

} // namespace
