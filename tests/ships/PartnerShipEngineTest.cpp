/*
 * Checks the wingman that each mission builds beside the player: its copied pools, hull, nodes and
 * formation for every ship type, then how it picks formation points, flies and banks along a leg,
 * fires, refuses a short salvo and burns out after exploding. Every test starts its own
 * HeadlessGame, builds a level with quietMission and then drives the PartnerShip directly, through
 * chooseFormationPoint, steer, fireLaser, fireMissile, the update calls and explode, reading its
 * public fields between calls. Positions are compared with a small tolerance wherever
 * floating-point motion is involved, and exactly where the code is expected to snap.
 */
#include "ships/PartnerShip.h"

#include "session/AppState.h"
#include "ships/MainShip.h"
#include "ships/ShipTesting.h"
#include "support/MissionFixtures.h"
#include "world/Level.h"

#include <OgreEntity.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Largest distance, in world units, at which expectNear still counts two positions as equal.
const float TOLERANCE = 1e-3f;

void expectNear(const Ogre::Vector3& actual, const Ogre::Vector3& expected) {
    EXPECT_TRUE(actual.positionEquals(expected, TOLERANCE)) << actual << " != " << expected;
}

// Turns a stored integer formation point into a vector, so rows can be compared with EXPECT_EQ and
// against formationTarget.
Ogre::Vector3 formationPoint(const int (&point)[3]) {
    return Ogre::Vector3(float(point[0]), float(point[1]), float(point[2]));
}

// Each ship type gets its own session, flying the first mission that uses it, so no state carries
// over from one type to the next.
TEST(PartnerShip, EachTypeHangsItsOwnNamedCopyUnderThePlayersNode) {
    for (size_t row = 0; row < shipTypeCount; ++row) {
        const ShipType& type = shipTypes[row];
        SCOPED_TRACE(type.name);
        HeadlessGame session;
        Level* level = quietMission(session, missionFlying(type));
        PartnerShip* wingman = level->partnerShip;

        EXPECT_EQ(wingman->type, &type);
        EXPECT_EQ(wingman->shipType, level->mainShip->shipType);
        EXPECT_EQ(wingman->energy, type.energy);
        EXPECT_EQ(wingman->lifeState, SHIP_FLYING);
        ASSERT_EQ(wingman->laserPool.size(), static_cast<size_t>(type.laserPoolSize));
        // Pooled shots are numbered from 1, so the last laser of a pool of 40 with class 1 is
        // "partlase1_40".
        EXPECT_EQ(wingman->laserPool.back()->getName(),
                  shotName("partlase", type.laserClass, type.laserPoolSize));
        Ogre::Entity* laser = wingman->laserPool.back();
        EXPECT_EQ(laser->getSubEntity(0)->getMaterialName(), materialOf(laser, type.laserMaterial));
        ASSERT_EQ(wingman->missilePool.size(), static_cast<size_t>(PLAYER_MISSILE_COUNT));
        EXPECT_EQ(wingman->missilePool.back()->getName(),
                  shotName("partmiss", type.missileClass, PLAYER_MISSILE_COUNT));
        EXPECT_EQ(wingman->missilePool.back()->getMesh()->getName(), type.missileMesh);
        for (Ogre::Entity* entity : wingman->laserPool) {
            // A pooled shot stays hidden and detached from the scene until it is fired.
            EXPECT_FALSE(entity->getVisible() || entity->isAttached()) << entity->getName();
            const BodyTag* tag = bodyTagOf(entity);
            ASSERT_NE(tag, nullptr) << entity->getName();
            EXPECT_EQ(tag->owner, wingman);
            EXPECT_EQ(tag->kind, BODY_LASER);
            EXPECT_EQ(tag->weaponClass, type.laserClass);
        }
        // Only the last missile's tag is checked; the lasers are each checked in the loop above.
        const BodyTag* missileTag = bodyTagOf(wingman->missilePool.back());
        ASSERT_NE(missileTag, nullptr);
        EXPECT_EQ(missileTag->owner, wingman);
        EXPECT_EQ(missileTag->kind, BODY_MISSILE);
        EXPECT_EQ(missileTag->weaponClass, type.missileClass);

        EXPECT_EQ(wingman->shipEntity->getName(), "partnership");
        EXPECT_EQ(wingman->shipEntity->getMesh(), level->mainShip->shipEntity->getMesh());
        const BodyTag* hull = bodyTagOf(wingman->shipEntity);
        ASSERT_NE(hull, nullptr);
        EXPECT_EQ(hull->owner, wingman);
        EXPECT_EQ(hull->kind, BODY_SHIP);
        EXPECT_EQ(wingman->shipNode->getName(), type.wingmanNodeName);
        // The wingman's node hangs under the player's node, so its position is an offset from the
        // player and follows the player's moves.
        EXPECT_EQ(wingman->shipNode->getParent(), level->mainShip->shipNode);
        EXPECT_EQ(wingman->shipNode->getScale(), Ogre::Vector3::UNIT_SCALE);
        expectNear(wingman->shipNode->getPosition(), type.wingmanNodeOffset);
        EXPECT_EQ(wingman->position, type.wingmanNodeOffset);
        EXPECT_EQ(wingman->thrusterSystem->getName(), type.wingmanThrusterSystemName);
        EXPECT_EQ(wingman->thrusterSystem->getParticleQuota(), static_cast<size_t>(type.thruster.quota));
        EXPECT_EQ(wingman->thrusterNode->getName(), "PartThrusters");
        EXPECT_EQ(wingman->thrusterNode->getParent(), wingman->shipNode);
        EXPECT_EQ(wingman->thrusterNode->getScale(), Ogre::Vector3(type.thrusterNodeScale));
        // A new wingman has no point yet, so the first steer must choose one.
        EXPECT_TRUE(wingman->retarget);
        EXPECT_EQ(wingman->formationIndex, 0);
        for (int point = 0; point < FORMATION_POINT_COUNT; ++point) {
            EXPECT_EQ(formationPoint(wingman->formationPoints[point]),
                      formationPoint(type.formationPoints[point]))
                << point;
        }
    }
}

// Over 500 choices, every step must go to a neighbouring point on the ring of 10, every point must
// be reached, and forward steps must outnumber back steps more than three to one while back steps
// still happen.
TEST(PartnerShip, TheFormationIsWalkedMostlyForwardsSometimesBackWrappingBothWays) {
    HeadlessGame session;
    PartnerShip* wingman = quietMission(session, 1)->partnerShip;
    int forwards = 0, backwards = 0;
    std::set<int> visited;
    for (int choice = 0; choice < 500; ++choice) {
        const int before = wingman->formationIndex;
        wingman->chooseFormationPoint();
        const int after = wingman->formationIndex;
        // (before + 9) % 10 is one step back without a negative result: from 0 it gives 9, and (9
        // + 1) % 10 gives 0 going forwards.
        ASSERT_TRUE(after == (before + 1) % 10 || after == (before + 9) % 10) << before << " -> " << after;
        (after == (before + 1) % 10 ? forwards : backwards)++;
        visited.insert(after);
        EXPECT_EQ(wingman->formationTarget, formationPoint(wingman->formationPoints[after]));
    }
    EXPECT_EQ(visited.size(), 10u);
    EXPECT_GT(forwards, 3 * backwards) << "about four steps forward for one back";
    EXPECT_GT(backwards, 0);
}

// The wingman starts at (300, 0, 0); the first steer picks point 1 or 9, stores the whole way as
// legDelta and moves a quarter of it, since a leg lasts one second.
TEST(PartnerShip, ALegCoversTheWayInOneSecondThenSitsExactlyOnThePoint) {
    HeadlessGame session;
    PartnerShip* wingman = quietMission(session, 1)->partnerShip;
    const Ogre::Vector3 start(300, 0, 0);
    wingman->steer(0.25f);
    ASSERT_TRUE(wingman->formationIndex == 1 || wingman->formationIndex == 9);
    const Ogre::Vector3 target = wingman->formationTarget;
    EXPECT_EQ(wingman->legDelta, target - start);
    EXPECT_TRUE(wingman->legActive);
    EXPECT_FALSE(wingman->retarget);
    expectNear(wingman->position, start + 0.25f * (target - start));
    wingman->steer(0.25f);
    wingman->steer(0.25f);
    wingman->steer(0.25f);
    // After four quarter steps the ship is within tolerance of the point, though the float sum may
    // not land on it exactly.
    expectNear(wingman->position, target);
    // The fifth step ends the leg: the position is set to the target itself and legDelta is
    // cleared.
    wingman->steer(0.25f);
    EXPECT_EQ(wingman->position, target) << "exactly on the point";
    EXPECT_FALSE(wingman->legActive);
    EXPECT_EQ(wingman->legDelta, Ogre::Vector3::ZERO);
    wingman->steer(0.25f);
    EXPECT_EQ(wingman->position, target) << "nothing moves until the next retarget";
}

// Eight steps of 0.125 s make one second: after the first four the ship has rolled 12.5 degrees
// towards the side of its points, and after the last four it is level again.
TEST(PartnerShip, ItBanksIntoTheLegForHalfASecondAndOutOfItAfter) {
    // The raptor's first points both lie to the left of its start, the dominion's to the right.
    struct BankCase {
        int mission;
        float firstHalfRoll; // degrees
    };
    for (const BankCase& c : {BankCase{1, 12.5f}, BankCase{4, -12.5f}}) {
        SCOPED_TRACE(c.mission);
        HeadlessGame session;
        PartnerShip* wingman = quietMission(session, c.mission)->partnerShip;
        for (int step = 0; step < 4; ++step)
            wingman->steer(0.125f);
        EXPECT_NEAR(wingman->shipNode->getOrientation().getRoll().valueDegrees(), c.firstHalfRoll, 1e-3f);
        for (int step = 0; step < 4; ++step)
            wingman->steer(0.125f);
        EXPECT_NEAR(wingman->shipNode->getOrientation().getRoll().valueDegrees(), 0.0f, 1e-3f);
    }
}

// One step of 1.5 s is longer than the whole one-second leg, so the ship arrives in that step
// without any roll being applied.
TEST(PartnerShip, AStepLongerThanTheLegLandsOnThePointAtOnceWithoutBanking) {
    HeadlessGame session;
    PartnerShip* wingman = quietMission(session, 1)->partnerShip;
    wingman->steer(1.5f);
    EXPECT_EQ(wingman->position, wingman->formationTarget);
    EXPECT_EQ(wingman->shipNode->getOrientation(), Ogre::Quaternion::IDENTITY);
    EXPECT_FALSE(wingman->legActive);
}

// Checks that shots leave from the wingman's world position, that heat is added once per salvo,
// and that none of the firing or empty-magazine calls plays a sound.
TEST(PartnerShip, ItFiresSilentlyFromWhereItReallyIs) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    PartnerShip* wingman = level->partnerShip;
    // Moving the player moves the wingman with it, which is what makes the expected muzzle
    // positions depend on z = -500.
    level->mainShip->shipNode->setPosition(0, 0, -500);
    wingman->fireLaser();
    // A salvo puts two lasers in flight.
    ASSERT_EQ(wingman->activeLasers.size(), 2u);
    EXPECT_EQ(wingman->activeLasers[0].name, "partlase1_40");
    // The wingman's node sits 300 * 0.2 to the side; the muzzles are in world units.
    expectNear(wingman->activeLasers[0].node->getPosition(),
               Ogre::Vector3(60, 0, -500) + Ogre::Vector3(10, 4, -20));
    EXPECT_EQ(wingman->laserHeat, HEAT_PER_SALVO);
    wingman->fireMissile();
    ASSERT_EQ(wingman->activeMissiles.size(), 1u);
    expectNear(wingman->activeMissiles[0].node->getPosition(), Ogre::Vector3(60, 2.3f, -501));

    // In one second the laser travels from z -520 to -790, 270 units straight ahead, with x and y
    // unchanged.
    wingman->updateLasers(1.0f);
    expectNear(wingman->activeLasers[0].node->getPosition(), Ogre::Vector3(70, 4, -790));
    // Drains the missile pool by firing repeatedly, letting the missiles already in flight advance
    // one second between shots; the call after the loop fires on an empty magazine.
    while (!wingman->missilePool.empty()) {
        wingman->updateMissiles(1.0f);
        wingman->fireMissile();
    }
    wingman->fireMissile();
    EXPECT_TRUE(effectsPlayed(session).empty()) << "no laser, missile or empty-magazine sound";
}

// A pool left with one laser cannot fill a two-laser salvo, so nothing is taken from it and no
// heat is added.
TEST(PartnerShip, AShortPoolFiresNoSalvo) {
    HeadlessGame session;
    PartnerShip* wingman = quietMission(session, 1)->partnerShip;
    std::deque<Ogre::Entity*> keep;
    while (wingman->laserPool.size() > 1) {
        keep.push_back(wingman->laserPool.front());
        wingman->laserPool.pop_front();
    }
    wingman->fireLaser();
    EXPECT_TRUE(wingman->activeLasers.empty());
    EXPECT_EQ(wingman->laserHeat, 0.0f);
    // Puts the removed lasers back at the front in their original order, leaving the pool whole
    // again.
    wingman->laserPool.insert(wingman->laserPool.begin(), keep.begin(), keep.end());
}

// explode plays one effect, enters the first explosion frame and clears the lasers in flight, the
// hull attachment and the thrusters, then burns a particle system on the ship node; each steer
// moves the wreck on one frame, and the ninth reaches SHIP_GONE, destroying the hull and the
// explosion.
TEST(PartnerShip, ItsWreckBurnsForNineStepsAndTakesItsEntitiesWithIt) {
    HeadlessGame session;
    PartnerShip* wingman = quietMission(session, 1)->partnerShip;
    wingman->fireLaser();
    wingman->explode();
    EXPECT_EQ(effectsPlayed(session), std::vector<std::string>{"esplosioneBoss"});
    EXPECT_EQ(wingman->lifeState, SHIP_FIRST_EXPLOSION_FRAME);
    EXPECT_TRUE(wingman->activeLasers.empty());
    EXPECT_TRUE(nodesNamed("partlase").empty());
    EXPECT_FALSE(wingman->shipEntity->isAttached());
    EXPECT_EQ(wingman->thrusterSystem, nullptr);
    // The thruster particle system must be gone from the scene manager, not just detached.
    EXPECT_FALSE(game.sceneManager->hasParticleSystem("PartParticleSys1"));
    EXPECT_TRUE(nodesNamed("PartThrusters").empty());
    ASSERT_NE(wingman->explosionSystem, nullptr);
    EXPECT_EQ(wingman->explosionSystem->getName(), "PartRaptorShipNode");
    EXPECT_EQ(wingman->explosionSystem->getParentSceneNode(), wingman->shipNode);

    for (int step = 1; step <= 8; ++step) {
        wingman->steer(0.05f);
        EXPECT_EQ(wingman->lifeState, SHIP_FIRST_EXPLOSION_FRAME + step);
    }
    wingman->steer(0.05f);
    EXPECT_EQ(wingman->lifeState, SHIP_GONE);
    EXPECT_EQ(wingman->shipEntity, nullptr);
    EXPECT_EQ(wingman->explosionSystem, nullptr);
    // No entity whose name starts with "part" is left in the scene once the wreck is gone.
    EXPECT_TRUE(entitiesNamed("part").empty());
    EXPECT_FALSE(game.sceneManager->hasParticleSystem("PartRaptorShipNode"));
}

} // namespace
