// The ships' particle effects as the game creates them: both explosions burst and thin out in
// time for the ships' count-downs, the space dust streams past a thrusting ship, and the engine
// glow and the blast add light without square edges.
#include "ships/ShipTypes.h"
#include "support/HeadlessOgre.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

const std::string kGeneratedDir = THOLM_GAME_DIR "/media/generated/";

// A ship's count-down ends in the first frame with at most this many particles left; the game
// never waits longer than this for its explosion.
const size_t kReleaseParticles = 5;
const float kReleaseSeconds = 3.0f;
// Still burning a second in, so the burst is seen.
const float kStillBurningAt = 1.0f;
// Enough to read as an explosion, few enough for the software renderer.
const size_t kLeastPeak = 40;
const size_t kMostPeak = 150;

struct ExplosionCase {
    const char* templateName;
    bool blue;
};

const ExplosionCase kExplosions[] = {{"explosion", false}, {"explosionBlu", true}};
// A fast machine, the game's budget, and a struggling one.
const float kFrameTimes[] = {1.0f / 60, 1.0f / 30, 1.0f / 15};

class EffectsEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = new HeadlessOgre();
        engine->root->loadPlugin(THOLM_PLUGIN_DIR "/Codec_STBI");
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    void TearDown() override {
        engine->sceneManager->destroyAllParticleSystems();
        engine->sceneManager->getRootSceneNode()->removeAndDestroyAllChildren();
    }

    static Ogre::ParticleSystem* create(const char* templateName, Ogre::SceneNode* node) {
        static int serial = 0;
        Ogre::ParticleSystem* system =
            engine->sceneManager->createParticleSystem(templateName + std::to_string(++serial), templateName);
        node->attachObject(system);
        return system;
    }

    static Ogre::SceneNode* rootNode() { return engine->sceneManager->getRootSceneNode(); }

    static HeadlessOgre* engine;
};

HeadlessOgre* EffectsEngineTest::engine = nullptr;

Ogre::ColourValue meanColour(Ogre::ParticleSystem* system) {
    Ogre::ColourValue sum(0, 0, 0, 0);
    for (size_t i = 0; i < system->getNumParticles(); ++i)
        sum += system->getParticle(i)->mColour;
    return sum / static_cast<float>(std::max<size_t>(1, system->getNumParticles()));
}

Ogre::Pass* firstPass(const std::string& material) {
    Ogre::MaterialPtr found = Ogre::MaterialManager::getSingleton().getByName(material);
    if (!found || found->getNumTechniques() == 0 || found->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return found->getTechnique(0)->getPass(0);
}

Ogre::Image textureOf(const std::string& material) {
    Ogre::Image image;
    Ogre::Pass* pass = firstPass(material);
    if (!pass || pass->getNumTextureUnitStates() == 0)
        return image;
    std::ifstream stream(kGeneratedDir + pass->getTextureUnitState(0)->getTextureName(), std::ios::binary);
    if (!stream)
        return image;
    Ogre::DataStreamPtr data(new Ogre::FileStreamDataStream(&stream, false));
    image.load(data, "png");
    return image;
}

TEST_F(EffectsEngineTest, ExplosionsBurstAndThinOutBeforeTheShipsCountDownGivesUp) {
    for (const ExplosionCase& explosion : kExplosions)
        for (float frameTime : kFrameTimes) {
            SCOPED_TRACE(std::string(explosion.templateName) + " at " + std::to_string(frameTime) +
                         " s a frame");
            Ogre::ParticleSystem* system = create(explosion.templateName, rootNode()->createChildSceneNode());
            size_t peak = 0;
            size_t burningAtOneSecond = 0;
            float released = -1;
            for (float elapsed = 0; elapsed < kReleaseSeconds;) {
                system->_update(frameTime);
                elapsed += frameTime;
                const size_t alive = system->getNumParticles();
                peak = std::max(peak, alive);
                if (burningAtOneSecond == 0 && elapsed >= kStillBurningAt)
                    burningAtOneSecond = alive;
                if (released < 0 && peak > kReleaseParticles && alive <= kReleaseParticles)
                    released = elapsed;
            }
            EXPECT_GE(peak, kLeastPeak);
            EXPECT_LE(peak, kMostPeak);
            EXPECT_GT(burningAtOneSecond, kReleaseParticles);
            EXPECT_GT(released, 0.0f)
                << "still more than " << kReleaseParticles << " particles after " << kReleaseSeconds << " s";
        }
}

// The enemy burns orange, the player's ship and the wingman blue.
TEST_F(EffectsEngineTest, TheEnemyExplosionBurnsOrangeAndThePlayersBlue) {
    const float kFlareTime = 0.3f;
    const float kStep = 1.0f / 60;
    for (const ExplosionCase& explosion : kExplosions) {
        SCOPED_TRACE(explosion.templateName);
        Ogre::ParticleSystem* system = create(explosion.templateName, rootNode()->createChildSceneNode());
        for (float elapsed = 0; elapsed < kFlareTime; elapsed += kStep)
            system->_update(kStep);
        const Ogre::ColourValue colour = meanColour(system);
        if (explosion.blue)
            EXPECT_GT(colour.b, colour.r + 0.2f);
        else
            EXPECT_GT(colour.r, colour.b + 0.2f);
    }
}

// The dust hangs ahead of each fighter where the ship table puts it, hidden as the game leaves
// it until the ship thrusts; it keeps flowing while hidden, flies at the ship, and streams on
// past it.
TEST_F(EffectsEngineTest, SpaceDustStreamsPastEveryFighterFromAheadOfIt) {
    const float kRun = 3.0f;
    const float kStep = 1.0f / 60;
    const size_t kLeastDust = 60;
    for (size_t i = 0; i < shipTypeCount; ++i) {
        const ShipType& type = shipTypes[i];
        SCOPED_TRACE(type.name);
        Ogre::SceneNode* ship = rootNode()->createChildSceneNode();
        ship->setScale(Ogre::Vector3(type.nodeScale));
        Ogre::SceneNode* ahead = ship->createChildSceneNode(type.spaceRunningOffset);
        Ogre::ParticleSystem* dust = create(SPACE_RUNNING_TEMPLATE, ahead);
        dust->setVisible(false);
        engine->updateSceneGraph();
        for (float elapsed = 0; elapsed < kRun; elapsed += kStep)
            dust->_update(kStep);

        ASSERT_GE(dust->getNumParticles(), kLeastDust);
        size_t pastTheShip = 0;
        for (size_t p = 0; p < dust->getNumParticles(); ++p) {
            const Ogre::Particle* grain = dust->getParticle(p);
            EXPECT_GT(grain->mDirection.normalisedCopy().z, 0.99f) << "not flying at the ship";
            pastTheShip += grain->mPosition.z > 0 ? 1 : 0;
        }
        EXPECT_GT(pastTheShip, 0u);
        EXPECT_LT(pastTheShip, dust->getNumParticles()) << "nothing left ahead of the ship";
        rootNode()->removeAndDestroyChild(ship);
    }
}

// The thruster glow is light: added to the scene, unlit, hiding nothing; its picture is black
// at the border, or every spark would show a square.
TEST_F(EffectsEngineTest, TheThrusterGlowIsAddedLightThatFadesToBlackAtItsBorder) {
    Ogre::Pass* pass = firstPass(THRUSTER_MATERIAL);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->getSourceBlendFactor(), Ogre::SBF_ONE);
    EXPECT_EQ(pass->getDestBlendFactor(), Ogre::SBF_ONE);
    EXPECT_FALSE(pass->getLightingEnabled());
    EXPECT_FALSE(pass->getDepthWriteEnabled());
    const Ogre::Image glow = textureOf(THRUSTER_MATERIAL);
    ASSERT_GT(glow.getWidth(), 0u);
    const size_t w = glow.getWidth(), h = glow.getHeight();
    for (size_t i = 0; i < w; ++i) {
        EXPECT_LT(glow.getColourAt(i, 0, 0).r, 0.02f);
        EXPECT_LT(glow.getColourAt(i, h - 1, 0).g, 0.02f);
    }
    EXPECT_GT(glow.getColourAt(w / 2, h / 2, 0).r, 0.5f) << "a glow without a core";
}

// Every template's material exists, and its picture fades out at the border: the blast puff is
// premultiplied, so no colour may remain where it is transparent.
TEST_F(EffectsEngineTest, EveryTemplatesPictureFadesOutAtItsBorder) {
    const char* const kTemplates[] = {SPACE_RUNNING_TEMPLATE, "explosion", "explosionBlu"};
    for (const char* name : kTemplates) {
        SCOPED_TRACE(name);
        Ogre::ParticleSystem* system = create(name, rootNode()->createChildSceneNode());
        const Ogre::Image picture = textureOf(system->getMaterialName());
        ASSERT_GT(picture.getWidth(), 0u) << system->getMaterialName();
        const size_t w = picture.getWidth(), h = picture.getHeight();
        for (size_t y = 0; y < h; ++y)
            for (size_t x = 0; x < w; ++x) {
                const Ogre::ColourValue c = picture.getColourAt(x, y, 0);
                const float brightest = std::max(c.r, std::max(c.g, c.b));
                if (Ogre::PixelUtil::hasAlpha(picture.getFormat())) {
                    ASSERT_LE(brightest, c.a + 0.01f) << "at " << x << "," << y;
                }
                if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
                    ASSERT_LT(brightest, 0.02f) << "at " << x << "," << y;
                }
            }
    }
}

} // namespace
