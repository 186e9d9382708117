/*
 * Drives Missile on a headless engine. Kinds 1 and 2 launch at the ship's position plus the
 * rotated offset, with a child thruster node, named after the entity plus Thruster, that carries a
 * trail particle system named after the entity. Each update moves the missile speed * dt along the
 * ship's Z and adds that to distance. The frame after distance reaches range, or an explode call,
 * removes trail and thruster and hangs an explosion on the missile node until its particles thin
 * out; then node and system are destroyed. Kind 2 recolours its trail, and any other kind builds
 * nothing and starts finished.
 */
#include "combat/Missile.h"

#include "combat/ShotTesting.h"
#include "support/HeadlessOgre.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MissileEngineTest : public ::testing::Test {
protected:
    // A hidden magazine entity, as the ships keep them.
    Ogre::Entity* magazineEntity(const std::string& name, const char* mesh) {
        Ogre::Entity* entity = engine.sceneManager->createEntity(name, mesh);
        entity->setVisible(false);
        return entity;
    }

    // Reads the node after the frames, so call it only while the missile still has one; an unknown
    // kind leaves the node null.
    Ogre::Vector3 fly(Missile& missile, int frames, float dt, int direction) {
        for (int i = 0; i < frames; ++i)
            missile.update(dt, direction);
        return missile.node->getPosition();
    }

    // Counts only the root's children, so a thruster node under the missile node is not counted
    // separately.
    size_t nodesInScene() { return engine.sceneManager->getRootSceneNode()->getChildren().size(); }

    HeadlessOgre engine;
};

struct FlightCase {
    const char* name;
    const char* mesh;
    Ogre::Vector3 launchOffset;
    int kind;
    // direction is the sign of travel along the ship's Z, and kind picks the trail set-up.
    int direction;
};

TEST_F(MissileEngineTest, LaunchesAtTheOffsetWithItsTrailAndFliesAlongItsOwnZ) {
    const Ogre::Vector3 shipPosition(30.0f, -8.0f, 120.0f);
    const Ogre::Quaternion shipOrientation(Ogre::Degree(-50.0f),
                                           Ogre::Vector3(0.1f, 1.0f, 0.4f).normalisedCopy());
    // A player missile flying toward -Z with kind 1 and an enemy one flying toward +Z with kind 2.
    const FlightCase cases[] = {
        {"mainmiss1_4", "missile1.mesh", Ogre::Vector3(0.0f, 2.3f, -1.0f), 1, -1},
        {"enemmiss2_enemship5Jalthi_4", "enemyMissile2.mesh", Ogre::Vector3(0.0f, -3.5f, -1.0f), 2, 1},
    };
    const float dt = 0.1f;
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        Missile missile(engine.sceneManager, shipPosition, shipOrientation, magazineEntity(c.name, c.mesh),
                        c.launchOffset, c.kind);

        const Ogre::Vector3 launch = shipPosition + shipOrientation * c.launchOffset;
        expectNear(missile.node->getPosition(), launch);
        EXPECT_EQ(missile.state, Missile::stateFlying);
        EXPECT_EQ(missile.entity->getParentSceneNode(), missile.node);
        EXPECT_TRUE(missile.entity->getVisible());
        ASSERT_NE(missile.thrusterNode, nullptr);
        EXPECT_EQ(missile.thrusterNode->getName(), std::string(c.name) + "Thruster");
        EXPECT_EQ(missile.thrusterNode->getParent(), missile.node);
        ASSERT_NE(missile.trailSystem, nullptr);
        EXPECT_EQ(missile.trailSystem->getName(), c.name);
        EXPECT_EQ(missile.trailSystem->getParentSceneNode(), missile.thrusterNode);

        const Ogre::Vector3 travel = shipOrientation * Ogre::Vector3(0.0f, 0.0f, float(c.direction));
        // One frame of 0.1 seconds moves it 0.1 * speed along the rotated travel axis.
        expectNear(fly(missile, 1, dt, c.direction), launch + travel * (dt * Missile::speed));
        EXPECT_FLOAT_EQ(missile.distance, dt * Missile::speed);
    }
}

TEST_F(MissileEngineTest, FlightCrossesTheRangeOnFrame336AndExplodesOnFrame337) {
    // 335 frames give 1499.125 units, under range, and 336 give 1503.6, over it.
    const float dt = 0.025f; // 4.475 units a frame
    Missile missile(engine.sceneManager, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY,
                    magazineEntity("mainmiss1_1", "missile1.mesh"), Ogre::Vector3::ZERO, 1);

    const Ogre::Vector3 after335 = fly(missile, 335, dt, -1);
    EXPECT_LT(missile.distance, Missile::range);
    const Ogre::Vector3 after336 = fly(missile, 1, dt, -1);
    EXPECT_GE(missile.distance, Missile::range);
    // As with lasers, the crossing frame still moves the missile and keeps its trail.
    EXPECT_EQ(missile.state, Missile::stateFlying);
    EXPECT_LT(after336.z, after335.z) << "the frame that crosses the range still moves the missile";
    EXPECT_NE(missile.trailSystem, nullptr);

    const Ogre::Vector3 after337 = fly(missile, 1, dt, -1);
    // The next frame explodes it where it stands and takes away trail and thruster.
    EXPECT_EQ(missile.state, 2);
    expectNear(after337, after336);
    EXPECT_EQ(missile.trailSystem, nullptr);
    EXPECT_EQ(missile.thrusterNode, nullptr);
    ASSERT_NE(missile.explosionSystem, nullptr);
    EXPECT_EQ(missile.explosionSystem->getParentSceneNode(), missile.node);
}

TEST_F(MissileEngineTest, KindOneKeepsTheTrailColoursBesideTheAxisAndKindTwoTurnsThemWhiteToBlue) {
    // The template's first emitter is the reference, and it must be left unchanged after kind 2's
    // trail is recoloured.
    const Ogre::ParticleEmitter* templateEmitter =
        Ogre::ParticleSystemManager::getSingleton().getTemplate(Missile::trailTemplate)->getEmitter(0);
    Missile kindOne(engine.sceneManager, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY,
                    magazineEntity("mainmiss1_1", "missile1.mesh"), Ogre::Vector3::ZERO, 1);
    Missile kindTwo(engine.sceneManager, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY,
                    magazineEntity("mainmiss2_1", "missile2.mesh"), Ogre::Vector3::ZERO, 2);

    // Kind 1's thruster sits 0.2 off the axis and kind 2's sits on it, both at z = 3.
    expectNear(kindOne.thrusterNode->getPosition(), Ogre::Vector3(0.2f, 0.0f, 3.0f));
    expectNear(kindTwo.thrusterNode->getPosition(), Ogre::Vector3(0.0f, 0.0f, 3.0f));

    const Ogre::ParticleEmitter* one = kindOne.trailSystem->getEmitter(0);
    EXPECT_EQ(one->getColourRangeStart(), templateEmitter->getColourRangeStart());
    EXPECT_EQ(one->getColourRangeEnd(), templateEmitter->getColourRangeEnd());
    const Ogre::ParticleEmitter* two = kindTwo.trailSystem->getEmitter(0);
    EXPECT_EQ(two->getColourRangeStart(), Ogre::ColourValue::White);
    EXPECT_EQ(two->getColourRangeEnd(), Ogre::ColourValue::Blue);
    EXPECT_NE(templateEmitter->getColourRangeStart(), Ogre::ColourValue::White)
        << "the template was left alone";

    // What is emitted: the engine draws each channel of a kind 2 particle between white's and
    // blue's, so blue is always the fullest; kind 1 keeps the template's warmer exhaust.
    advanceParticles(kindOne.trailSystem, 0.1f);
    advanceParticles(kindTwo.trailSystem, 0.1f);
    ASSERT_GT(kindTwo.trailSystem->getNumParticles(), 0u);
    for (size_t i = 0; i < kindTwo.trailSystem->getNumParticles(); ++i) {
        const Ogre::ColourValue c = kindTwo.trailSystem->getParticle(i)->mColour;
        EXPECT_GE(c.b, c.r);
        EXPECT_GE(c.b, c.g);
    }
    ASSERT_GT(kindOne.trailSystem->getNumParticles(), 0u);
    for (size_t i = 0; i < kindOne.trailSystem->getNumParticles(); ++i) {
        const Ogre::ColourValue c = kindOne.trailSystem->getParticle(i)->mColour;
        EXPECT_GE(c.r, c.g);
        EXPECT_GT(c.g, c.b);
    }
}

TEST_F(MissileEngineTest, HitWhileFlyingDropsTrailAndThrusterAtOnceAndExplodesAtTheNode) {
    Missile missile(engine.sceneManager, Ogre::Vector3(1.0f, 2.0f, 3.0f), Ogre::Quaternion::IDENTITY,
                    magazineEntity("enemmiss1_enemship2Razor_3", "enemyMissile1.mesh"), Ogre::Vector3::ZERO,
                    1);
    // Ten frames toward +Z at 0.02 seconds each; the hit point is where the node stands then.
    const Ogre::Vector3 hitAt = fly(missile, 10, 0.02f, 1);

    missile.explode();

    EXPECT_EQ(missile.state, 2);
    EXPECT_EQ(missile.trailSystem, nullptr);
    EXPECT_EQ(missile.thrusterNode, nullptr);
    // The thruster node is destroyed, not just detached, so its name no longer exists in the
    // scene.
    EXPECT_FALSE(engine.sceneManager->hasSceneNode(missile.thrusterName));
    EXPECT_EQ(missile.node->getChildren().size(), 0u);
    EXPECT_FALSE(missile.entity->isAttached());
    ASSERT_NE(missile.explosionSystem, nullptr);
    EXPECT_EQ(particleSystemsInScene(engine.sceneManager), 1u) << "only the explosion is left";
    EXPECT_EQ(engine.sceneManager->getParticleSystem(missile.name), missile.explosionSystem);
    EXPECT_EQ(missile.explosionSystem->getParentSceneNode(), missile.node);
    expectNear(missile.node->getPosition(), hitAt);

    missile.explode(); // a second hit on an exploding missile finds nothing to take
    // The update that follows only counts the explosion on to state 3, without moving the node.
    missile.update(0.02f, 1);
    EXPECT_EQ(missile.state, 3);
    expectNear(missile.node->getPosition(), hitAt);
    EXPECT_EQ(particleSystemsInScene(engine.sceneManager), 1u);
}

TEST_F(MissileEngineTest, ExplosionHoldsTheMissileUntilItsParticlesDieThenLeavesNothingBehind) {
    Missile missile(engine.sceneManager, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY,
                    magazineEntity("partmiss1_2", "missile1.mesh"), Ogre::Vector3::ZERO, 2);
    missile.explode();
    advanceParticles(missile.explosionSystem, 0.1f);
    // Advancing the particles by hand yields more live particles than the release threshold.
    ASSERT_GT(missile.explosionSystem->getNumParticles(), Missile::explosionReleaseParticles);

    // The particles are not advanced here, so they stay alive however many frames go by.
    for (int frame = 0; frame < 20; ++frame)
        missile.update(0.02f, -1);
    // Twenty updates from state 2 reach 22, with the node and explosion still in the scene.
    EXPECT_EQ(missile.state, 22);
    EXPECT_TRUE(engine.sceneManager->hasSceneNode(missile.name));
    EXPECT_TRUE(engine.sceneManager->hasParticleSystem(missile.name));

    // Two seconds more let the particles die down, so the next update releases node and system.
    advanceParticles(missile.explosionSystem, 2.0f);
    ASSERT_LE(missile.explosionSystem->getNumParticles(), Missile::explosionReleaseParticles);
    missile.update(0.02f, -1);

    EXPECT_EQ(missile.state, Missile::stateFinished);
    EXPECT_EQ(missile.node, nullptr);
    EXPECT_EQ(missile.explosionSystem, nullptr);
    EXPECT_EQ(nodesInScene(), 0u);
    EXPECT_EQ(particleSystemsInScene(engine.sceneManager), 0u);
    EXPECT_FALSE(missile.entity->isAttached());
    EXPECT_TRUE(engine.sceneManager->hasEntity(missile.name)) << "the owner destroys the entity";
}

TEST_F(MissileEngineTest, UnknownKindLaunchesNothingAndComesOutFinished) {
    // Kinds on both sides of 1 and 2, including a negative one.
    for (int kind : {0, 3, -1}) {
        SCOPED_TRACE(kind);
        // Entity names built from kind + 10 (10, 13 and 9) keep each iteration's entity distinct.
        Ogre::Entity* entity = magazineEntity("mainmiss1_" + std::to_string(kind + 10), "missile1.mesh");
        Missile missile(engine.sceneManager, Ogre::Vector3(4.0f, 5.0f, 6.0f), Ogre::Quaternion::IDENTITY,
                        entity, Ogre::Vector3(0.0f, 2.3f, -1.0f), kind);

        // The kind is stored as given, yet construction leaves the entity hidden and unattached
        // and creates no node, thruster or particle system.
        EXPECT_EQ(missile.state, Missile::stateFinished);
        EXPECT_EQ(missile.kind, kind);
        EXPECT_EQ(missile.node, nullptr);
        EXPECT_EQ(missile.thrusterNode, nullptr);
        EXPECT_EQ(missile.trailSystem, nullptr);
        EXPECT_EQ(missile.explosionSystem, nullptr);
        EXPECT_FALSE(entity->isAttached());
        EXPECT_FALSE(entity->getVisible());
        EXPECT_EQ(nodesInScene(), 0u);
        EXPECT_EQ(particleSystemsInScene(engine.sceneManager), 0u);

        // An owner that does not retire it at once still finds nothing to move or explode.
        missile.update(0.02f, -1);
        missile.explode();
        EXPECT_EQ(missile.state, Missile::stateFinished);
        EXPECT_EQ(nodesInScene(), 0u);
        EXPECT_EQ(particleSystemsInScene(engine.sceneManager), 0u);
    }
}

} // namespace
