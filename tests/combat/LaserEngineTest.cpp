/*
 * Drives Laser on a headless engine through its whole life. Construction places the bolt at the
 * ship's position plus the rotated muzzle offset. Each update moves it speed * dt along the ship's
 * Z in the given direction and adds that to distance, and the frame after distance reaches range
 * turns the bolt into an explosion. Explode attaches a particle system named like the bolt to its
 * node and detaches the entity. Each later update counts the state up by one, and the bolt ends
 * once particles are at most explosionReleaseParticles, destroying node and system but never the
 * pooled entity.
 */
#include "combat/Laser.h"

#include "combat/ShotTesting.h"
#include "support/HeadlessOgre.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test gets a fresh fixture and so a fresh engine; the entity starts hidden and the tests
// expect the Laser to show it.
class LaserEngineTest : public ::testing::Test {
protected:
    LaserEngineTest() {
        entity = engine.sceneManager->createEntity("enemlase1_enemship3Razor_17", "laser1.mesh");
        entity->setVisible(false); // as the ships keep their pools
    }

    // Runs frames and returns the bolt's position after the last one.
    Ogre::Vector3 fly(Laser& laser, int frames, float dt, int direction) {
        for (int i = 0; i < frames; ++i)
            laser.update(dt, direction);
        // Reads the node, so call it only while the bolt has not finished.
        return laser.node->getPosition();
    }

    HeadlessOgre engine;
    Ogre::Entity* entity = nullptr;
};

struct FlightCase {
    const char* who;
    Ogre::Vector3 shipPosition;
    Ogre::Quaternion shipOrientation;
    Ogre::Vector3 muzzle;
    int direction;
    bool startsBehindShip; // along the way the bolt flies
};

TEST_F(LaserEngineTest, StartsAtTheMuzzleAndFliesAlongItsOwnZ) {
    const Ogre::Quaternion turned(Ogre::Degree(35.0f), Ogre::Vector3(0.3f, 1.0f, -0.2f).normalisedCopy());
    // The muzzle's z times direction tells where it sits. For the enemy, -17 * 1 < 0 puts it
    // behind the ship along its travel; for the player, -20 * -1 = 20 puts it ahead. Rotation
    // leaves this dot product unchanged.
    const FlightCase cases[] = {
        {"enemy", Ogre::Vector3(100.0f, -50.0f, 200.0f), turned, Ogre::Vector3(10.0f, 1.0f, -17.0f), 1, true},
        {"player", Ogre::Vector3(-40.0f, 12.0f, 5.0f), turned, Ogre::Vector3(10.0f, 4.0f, -20.0f), -1, false},
    };
    const float dt = 0.1f;
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.who);
        Laser laser(engine.sceneManager, c.shipPosition, c.shipOrientation, entity, c.muzzle);

        const Ogre::Vector3 muzzle = c.shipPosition + c.shipOrientation * c.muzzle;
        expectNear(laser.node->getPosition(), muzzle);
        EXPECT_EQ(laser.entity->getParentSceneNode(), laser.node);
        EXPECT_TRUE(laser.entity->getVisible());
        const Ogre::Vector3 travel = c.shipOrientation * Ogre::Vector3(0.0f, 0.0f, float(c.direction));
        EXPECT_EQ((muzzle - c.shipPosition).dotProduct(travel) < 0.0f, c.startsBehindShip);

        const Ogre::Vector3 after = fly(laser, 1, dt, c.direction);
        expectNear(after, muzzle + travel * (dt * Laser::speed));
        EXPECT_FLOAT_EQ(laser.distance, dt * Laser::speed);

        // Tear this case down by hand so the next one can reuse the entity and name.
        laser.node->detachAllObjects();
        engine.sceneManager->getRootSceneNode()->removeAndDestroyChild(laser.name);
    }
}

TEST_F(LaserEngineTest, FlightCrossesTheRangeOnFrame334AndExplodesOnFrame335) {
    // 333 frames give 1798.2 units, still under range, and 334 give 1803.6, over it.
    const float dt = 0.02f; // 5.4 units a frame
    Laser laser(engine.sceneManager, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY, entity,
                Ogre::Vector3::ZERO);

    const Ogre::Vector3 after333 = fly(laser, 333, dt, -1);
    EXPECT_LT(laser.distance, Laser::range);
    const Ogre::Vector3 after334 = fly(laser, 1, dt, -1);
    EXPECT_GE(laser.distance, Laser::range);
    // Crossing the range does not end the flight in that frame: the bolt moves and stays flying.
    EXPECT_EQ(laser.state, Laser::stateFlying);
    EXPECT_LT(after334.z, after333.z) << "the frame that crosses the range still moves the bolt";
    EXPECT_EQ(laser.explosionSystem, nullptr);

    const Ogre::Vector3 after335 = fly(laser, 1, dt, -1);
    // One frame later the bolt explodes in place, with its explosion named like the bolt and hung
    // on the bolt's node.
    EXPECT_EQ(laser.state, 2);
    expectNear(after335, after334);
    ASSERT_NE(laser.explosionSystem, nullptr);
    EXPECT_EQ(laser.explosionSystem->getParentSceneNode(), laser.node);
    EXPECT_EQ(laser.explosionSystem->getName(), laser.name);
    EXPECT_FALSE(laser.entity->isAttached());
}

TEST_F(LaserEngineTest, HitWhenTheRangeWouldBeReachedExplodesWhereTheBoltIs) {
    // The collision pass runs before the bolts move: a hit comes before the update of its frame.
    const float dt = 0.02f;
    // Either way the hit comes before the update, so the update that would cross the range or end
    // the flight instead advances the explosion to state 3, with the bolt where it was hit.
    const int framesBeforeHit[] = {333, 334}; // hit in the frame that crosses, or that would end the flight
    for (int frames : framesBeforeHit) {
        SCOPED_TRACE(frames);
        Ogre::Entity* bolt =
            engine.sceneManager->createEntity("mainlase1_" + std::to_string(frames), "laser1.mesh");
        Laser laser(engine.sceneManager, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY, bolt,
                    Ogre::Vector3::ZERO);
        const Ogre::Vector3 hitAt = fly(laser, frames, dt, -1);

        laser.explode();
        laser.update(dt, -1);

        EXPECT_EQ(laser.state, 3);
        expectNear(laser.node->getPosition(), hitAt);
        EXPECT_EQ(particleSystemsInScene(engine.sceneManager), 1u);
        EXPECT_FALSE(bolt->isAttached());

        fly(laser, 2, dt, -1); // no particles were ever advanced: the explosion ends at once
        // With no particles ever alive, the fourth update after explode finishes the bolt.
        laser.update(dt, -1);
        ASSERT_EQ(laser.state, Laser::stateFinished);
    }
}

TEST_F(LaserEngineTest, SecondHitOnAnExplodingBoltChangesNothing) {
    Laser laser(engine.sceneManager, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY, entity,
                Ogre::Vector3::ZERO);
    laser.explode();
    Ogre::ParticleSystem* explosion = laser.explosionSystem;

    laser.explode();

    EXPECT_EQ(laser.state, 2);
    EXPECT_EQ(laser.explosionSystem, explosion);
    EXPECT_EQ(particleSystemsInScene(engine.sceneManager), 1u);
}

TEST_F(LaserEngineTest, ExplosionWithoutParticlesIsReleasedOnTheFourthUpdate) {
    Laser laser(engine.sceneManager, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY, entity,
                Ogre::Vector3::ZERO);
    laser.explode();

    // Explode sets state 2; three updates count 3, 4 and 5 with the node kept, and the fourth
    // releases it.
    for (int expected : {3, 4, 5}) {
        laser.update(0.02f, -1);
        EXPECT_EQ(laser.state, expected);
        EXPECT_NE(laser.node, nullptr);
    }
    laser.update(0.02f, -1);
    EXPECT_EQ(laser.state, Laser::stateFinished);
}

TEST_F(LaserEngineTest, ExplosionHoldsTheBoltUntilItsParticlesDieThenLeavesNothingBehind) {
    Laser laser(engine.sceneManager, Ogre::Vector3(5.0f, 6.0f, 7.0f), Ogre::Quaternion::IDENTITY, entity,
                Ogre::Vector3::ZERO);
    laser.explode();
    // Advancing the particle system by hand gives it more live particles than the release
    // threshold.
    advanceParticles(laser.explosionSystem, 0.1f);
    ASSERT_GT(laser.explosionSystem->getNumParticles(), Laser::explosionReleaseParticles);

    // The particles are not advanced here, so they stay alive however many frames go by.
    for (int frame = 0; frame < 20; ++frame)
        laser.update(0.02f, -1);
    // Twenty updates from state 2 reach 22 while the explosion holds the node.
    EXPECT_EQ(laser.state, 22);
    EXPECT_TRUE(engine.sceneManager->hasSceneNode(laser.name));
    EXPECT_TRUE(engine.sceneManager->hasParticleSystem(laser.name));

    // Two more seconds let the particles die down to the threshold, so the next update releases
    // everything.
    advanceParticles(laser.explosionSystem, 2.0f);
    ASSERT_LE(laser.explosionSystem->getNumParticles(), Laser::explosionReleaseParticles);
    laser.update(0.02f, -1);

    EXPECT_EQ(laser.state, Laser::stateFinished);
    EXPECT_EQ(laser.node, nullptr);
    EXPECT_EQ(laser.explosionSystem, nullptr);
    EXPECT_FALSE(engine.sceneManager->hasSceneNode(laser.name));
    EXPECT_EQ(engine.sceneManager->getRootSceneNode()->getChildren().size(), 0u);
    EXPECT_EQ(particleSystemsInScene(engine.sceneManager), 0u);
    EXPECT_FALSE(entity->isAttached());
    EXPECT_TRUE(engine.sceneManager->hasEntity(laser.name)) << "the entity belongs to the ship's pool";

    laser.update(0.02f, -1); // an owner that updates a finished bolt finds nothing to do
    EXPECT_EQ(laser.state, Laser::stateFinished);
}

TEST_F(LaserEngineTest, CopiesShareTheBoltAndDroppingOneLeavesItFlying) {
    Laser original(engine.sceneManager, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY, entity,
                   Ogre::Vector3::ZERO);
    std::vector<Laser> activeLasers;
    // Laser copies hold the same node pointer, so destroying the popped copy must leave the node
    // and its entity in place.
    activeLasers.push_back(original);
    activeLasers.push_back(original);
    activeLasers.pop_back();

    // Updating the copy moves the shared node 0.1 * speed along -Z from the origin.
    activeLasers.front().update(0.1f, -1);

    EXPECT_EQ(activeLasers.front().node, original.node);
    expectNear(original.node->getPosition(), Ogre::Vector3(0.0f, 0.0f, -0.1f * Laser::speed));
    EXPECT_EQ(entity->getParentSceneNode(), original.node);
}

} // namespace
