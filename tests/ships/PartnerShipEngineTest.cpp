#include "ships/PartnerShip.h"

#include "base/GameState.h"
#include "ships/MainShip.h"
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

const float TOLERANCE = 1e-3f;

void expectNear(const Ogre::Vector3& actual, const Ogre::Vector3& expected) {
    EXPECT_TRUE(actual.positionEquals(expected, TOLERANCE)) << actual << " != " << expected;
}

struct WingmanCase {
    int mission;
    const char* lastLaser;
    size_t laserPool;
    const char* laserMaterial;
    const char* lastMissile;
    const char* missileMesh;
    const char* nodeName;
    Ogre::Vector3 offset;
    const char* thrusters;
    size_t quota;
    float thrusterScale;
    Ogre::Vector3 point1;
    Ogre::Vector3 point9;
};

// clang-format off
const WingmanCase wingmanCases[] = {
    {1, "partlase1_40", 40, nullptr, "partmiss1_4", "missile1.mesh", "PartRaptorShipNode",
     Ogre::Vector3(300, 0, 0), "PartParticleSys1", 130, 1.0f,
     Ogre::Vector3(250, -130, -60), Ogre::Vector3(200, 270, 10)},
    {4, "partlase2_40", 40, "laser4", "partmiss2_4", "missile1.mesh", "PartDominionShipNode",
     Ogre::Vector3(-80, 0, 0), "PartThrusters1", 60, 1.0f,
     Ogre::Vector3(60, -24, -18), Ogre::Vector3(54, 54, 3)},
    {7, "partlase3_70", 70, "laser3", "partmiss2_4", "missile2.mesh", "PartJemCruiserShipNode",
     Ogre::Vector3(0, 0, 120), "PartParticleSys1", 70, 0.2f,
     Ogre::Vector3(60, -24, -18), Ogre::Vector3(54, 54, 3)},
};
// clang-format on

TEST(PartnerShip, EachTypeHangsItsOwnNamedCopyUnderThePlayersNode) {
    for (const WingmanCase& c : wingmanCases) {
        SCOPED_TRACE(c.nodeName);
        HeadlessGame session;
        Level* level = quietMission(session, c.mission);
        PartnerShip* wingman = level->partnerShip;

        EXPECT_EQ(wingman->shipType, level->mainShip->shipType);
        EXPECT_EQ(wingman->lifeState, 1);
        ASSERT_EQ(wingman->laserPool.size(), c.laserPool);
        EXPECT_EQ(wingman->laserPool.back()->getName(), c.lastLaser);
        Ogre::Entity* laser = wingman->laserPool.back();
        EXPECT_EQ(laser->getSubEntity(0)->getMaterialName(), materialOf(laser, c.laserMaterial));
        ASSERT_EQ(wingman->missilePool.size(), 4u);
        EXPECT_EQ(wingman->missilePool.back()->getName(), c.lastMissile);
        EXPECT_EQ(wingman->missilePool.back()->getMesh()->getName(), c.missileMesh);
        for (Ogre::Entity* entity : wingman->laserPool)
            EXPECT_FALSE(entity->getVisible() || entity->isAttached()) << entity->getName();

        EXPECT_EQ(wingman->shipEntity->getName(), "partnership");
        EXPECT_EQ(wingman->shipEntity->getMesh(), level->mainShip->shipEntity->getMesh());
        EXPECT_EQ(Ogre::any_cast<PartnerShip*>(wingman->shipEntity->getUserObjectBindings().getUserAny()), wingman);
        EXPECT_EQ(wingman->shipNode->getName(), c.nodeName);
        EXPECT_EQ(wingman->shipNode->getParent(), level->mainShip->shipNode);
        EXPECT_EQ(wingman->shipNode->getScale(), Ogre::Vector3::UNIT_SCALE);
        expectNear(wingman->shipNode->getPosition(), c.offset);
        EXPECT_EQ(wingman->position, c.offset);
        EXPECT_EQ(wingman->thrusterSystem->getName(), c.thrusters);
        EXPECT_EQ(wingman->thrusterSystem->getParticleQuota(), c.quota);
        EXPECT_EQ(wingman->thrusterNode->getName(), "PartThrusters");
        EXPECT_EQ(wingman->thrusterNode->getParent(), wingman->shipNode);
        EXPECT_EQ(wingman->thrusterNode->getScale(), Ogre::Vector3(c.thrusterScale));
        EXPECT_TRUE(wingman->retarget);
        EXPECT_EQ(wingman->formationIndex, 0);
        EXPECT_EQ(Ogre::Vector3(float(wingman->formationPoints[1][0]), float(wingman->formationPoints[1][1]),
                                float(wingman->formationPoints[1][2])),
                  c.point1);
        EXPECT_EQ(Ogre::Vector3(float(wingman->formationPoints[9][0]), float(wingman->formationPoints[9][1]),
                                float(wingman->formationPoints[9][2])),
                  c.point9);
    }
}

TEST(PartnerShip, TheFormationIsWalkedMostlyForwardsSometimesBackWrappingBothWays) {
    HeadlessGame session;
    PartnerShip* wingman = quietMission(session, 1)->partnerShip;
    int forwards = 0, backwards = 0;
    std::set<int> visited;
    for (int choice = 0; choice < 500; ++choice) {
        const int before = wingman->formationIndex;
        wingman->chooseFormationPoint();
        const int after = wingman->formationIndex;
        ASSERT_TRUE(after == (before + 1) % 10 || after == (before + 9) % 10) << before << " -> " << after;
        (after == (before + 1) % 10 ? forwards : backwards)++;
        visited.insert(after);
        const int32_t* point = wingman->formationPoints[after];
        EXPECT_EQ(wingman->formationTarget, Ogre::Vector3(float(point[0]), float(point[1]), float(point[2])));
    }
    EXPECT_EQ(visited.size(), 10u);
    EXPECT_GT(forwards, 3 * backwards) << "about four steps forward for one back";
    EXPECT_GT(backwards, 0);
}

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
    expectNear(wingman->position, target);
    wingman->steer(0.25f);
    EXPECT_EQ(wingman->position, target) << "exactly on the point";
    EXPECT_FALSE(wingman->legActive);
    EXPECT_EQ(wingman->legDelta, Ogre::Vector3::ZERO);
    wingman->steer(0.25f);
    EXPECT_EQ(wingman->position, target) << "nothing moves until the next retarget";
}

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

TEST(PartnerShip, AStepLongerThanTheLegLandsOnThePointAtOnceWithoutBanking) {
    HeadlessGame session;
    PartnerShip* wingman = quietMission(session, 1)->partnerShip;
    wingman->steer(1.5f);
    EXPECT_EQ(wingman->position, wingman->formationTarget);
    EXPECT_EQ(wingman->shipNode->getOrientation(), Ogre::Quaternion::IDENTITY);
    EXPECT_FALSE(wingman->legActive);
}

TEST(PartnerShip, ItFiresSilentlyFromWhereItReallyIs) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    PartnerShip* wingman = level->partnerShip;
    level->mainShip->shipNode->setPosition(0, 0, -500);
    wingman->fireLaser();
    ASSERT_EQ(wingman->activeLasers.size(), 2u);
    EXPECT_EQ(wingman->activeLasers[0].name, "partlase1_40");
    // The wingman's node sits 300 * 0.2 to the side; the muzzles are in world units.
    expectNear(wingman->activeLasers[0].node->getPosition(),
               Ogre::Vector3(60, 0, -500) + Ogre::Vector3(10, 4, -20));
    EXPECT_EQ(wingman->laserHeat, 19.5f);
    wingman->fireMissile();
    ASSERT_EQ(wingman->activeMissiles.size(), 1u);
    expectNear(wingman->activeMissiles[0].node->getPosition(), Ogre::Vector3(60, 2.3f, -501));

    wingman->updateLasers(frameEvent(1.0f));
    expectNear(wingman->activeLasers[0].node->getPosition(), Ogre::Vector3(70, 4, -790));
    while (!wingman->missilePool.empty()) {
        wingman->updateMissiles(frameEvent(1.0f));
        wingman->fireMissile();
    }
    wingman->fireMissile();
    EXPECT_TRUE(effectsPlayed(session).empty()) << "no laser, missile or empty-magazine sound";
}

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
    wingman->laserPool.insert(wingman->laserPool.begin(), keep.begin(), keep.end());
}

TEST(PartnerShip, ItsWreckBurnsForNineStepsAndTakesItsEntitiesWithIt) {
    HeadlessGame session;
    PartnerShip* wingman = quietMission(session, 1)->partnerShip;
    wingman->fireLaser();
    wingman->explode();
    EXPECT_EQ(effectsPlayed(session), std::vector<std::string>{"esplosioneBoss"});
    EXPECT_EQ(wingman->lifeState, 2);
    EXPECT_TRUE(wingman->activeLasers.empty());
    EXPECT_TRUE(nodesNamed("partlase").empty());
    EXPECT_FALSE(wingman->shipEntity->isAttached());
    EXPECT_EQ(wingman->thrusterSystem, nullptr);
    EXPECT_FALSE(game.sceneManager->hasParticleSystem("PartParticleSys1"));
    EXPECT_TRUE(nodesNamed("PartThrusters").empty());
    ASSERT_NE(wingman->explosionSystem, nullptr);
    EXPECT_EQ(wingman->explosionSystem->getName(), "PartRaptorShipNode");
    EXPECT_EQ(wingman->explosionSystem->getParentSceneNode(), wingman->shipNode);

    for (int step = 1; step <= 8; ++step) {
        wingman->steer(0.05f);
        EXPECT_EQ(wingman->lifeState, 2 + step);
    }
    wingman->steer(0.05f);
    EXPECT_EQ(wingman->lifeState, -1);
    EXPECT_EQ(wingman->shipEntity, nullptr);
    EXPECT_EQ(wingman->explosionSystem, nullptr);
    EXPECT_TRUE(entitiesNamed("part").empty());
    EXPECT_FALSE(game.sceneManager->hasParticleSystem("PartRaptorShipNode"));
}

} // namespace
