// Particle effects and the game's chances draw from different generators, and the blasts whose
// end the game waits for thin out on the same frame whatever the effects drew before them: a
// recorded run replays to the same battle.
#include "flow/EffectsRandom.h"
#include "support/HeadlessOgre.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const float kFrameTime = 0.02f;
const float kRunSeconds = 3.0f;
const unsigned kSeed = 12345;
const int kGameDraws = 8;

// Shot and ship explosions: the shots and the ships are released once these thin out.
const char* const kCountedBlasts[] = {"laserExplosion", "missileExplosion", "explosion", "explosionBlu"};
const char* const kEveryTemplate[] = {"laserExplosion", "missileExplosion", "explosion",
                                      "explosionBlu",   "missile",          "runningspace"};

class EffectsRandomEngineTest : public ::testing::Test {
protected:
    void SetUp() override { separateEffectsRandom(); }

    std::vector<size_t> burn(const char* templateName) {
        Ogre::ParticleSystem* system =
            engine.sceneManager->createParticleSystem(templateName + std::to_string(++serial), templateName);
        engine.sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(system);
        std::vector<size_t> counts;
        for (float elapsed = 0; elapsed < kRunSeconds; elapsed += kFrameTime) {
            system->_update(kFrameTime);
            counts.push_back(system->getNumParticles());
        }
        return counts;
    }

    static std::vector<int> gameDraws() {
        std::vector<int> draws;
        for (int i = 0; i < kGameDraws; ++i)
            draws.push_back(std::rand());
        return draws;
    }

    HeadlessOgre engine;
    int serial = 0;
};

TEST_F(EffectsRandomEngineTest, ParticleEffectsLeaveTheGamesDrawsAlone) {
    for (const char* name : kEveryTemplate) {
        SCOPED_TRACE(name);
        std::srand(kSeed);
        const std::vector<int> untouched = gameDraws();
        std::srand(kSeed);
        const std::vector<size_t> counts = burn(name);
        ASSERT_GT(counts[counts.size() / 2] + counts.front(), 0u) << "the effect never burned";
        EXPECT_EQ(gameDraws(), untouched);
    }
}

TEST_F(EffectsRandomEngineTest, BlastsThinOutOnTheSameFrameWhateverTheEffectsDrewBefore) {
    // Other particle systems, updated before this one in an order that varies between runs.
    const int kEarlierDraws[] = {1, 7, 1000};
    for (const char* name : kCountedBlasts) {
        SCOPED_TRACE(name);
        const std::vector<size_t> reference = burn(name);
        for (int draws : kEarlierDraws) {
            for (int i = 0; i < draws; ++i)
                Ogre::Math::UnitRandom();
            EXPECT_EQ(burn(name), reference) << "after " << draws << " other draws";
        }
    }
}

} // namespace
