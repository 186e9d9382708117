#include "ships/MainShip.h"

#include "base/GameState.h"
#include "input/Keyboard.h"
#include "ships/PartnerShip.h"
#include "support/MissionFixtures.h"
#include "world/Level.h"

#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreKeyFrame.h>
#include <OgreOverlayElement.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const float FRAME = 0.05f;
const float TOLERANCE = 1e-3f;

void expectNear(const Ogre::Vector3& actual, const Ogre::Vector3& expected) {
    EXPECT_TRUE(actual.positionEquals(expected, TOLERANCE)) << actual << " != " << expected;
}

struct TypeCase {
    int mission;
    const char* type;
    int energy;
    size_t laserPool;
    const char* firstLaser;
    const char* lastLaser;
    const char* laserMaterial; // null: the mesh's own
    const char* lastMissile;
    const char* missileMesh;
    const char* nodeName;
    float nodeScale;
    const char* thrusterName;
    size_t thrusterQuota;
    unsigned short emitters;
    Ogre::Vector3 thrusterOffset;
    float thrusterScale;
    Ogre::Vector3 cameraOffset;
    Ogre::Vector3 spaceRunningOffset;
};

// clang-format off
const TypeCase typeCases[] = {
    {1, "raptor", 290, 40, "mainlase1_1", "mainlase1_40", nullptr, "mainmiss1_4", "missile1.mesh",
     "RaptorShipNode", 0.2f, "ParticleSys1", 130, 2, Ogre::Vector3(3, 0, 20), 1.0f,
     Ogre::Vector3(0, 5, 10), Ogre::Vector3(3, -7, -280)},
    {4, "dominion", 390, 40, "mainlase2_1", "mainlase2_40", "laser4", "mainmiss2_4", "missile1.mesh",
     "DominionShipNode", 1.0f, "Thrusters1", 60, 1, Ogre::Vector3(0, 1, 25), 1.0f,
     Ogre::Vector3(0, 3, 10), Ogre::Vector3(0, -52, -280)},
    {7, "jemcruiser", 500, 70, "mainlase3_1", "mainlase3_70", "laser3", "mainmiss2_4", "missile2.mesh",
     "JemCruiserShipNode", 1.0f, "ParticleSys1", 70, 2, Ogre::Vector3(3, 0, 20), 0.2f,
     Ogre::Vector3(-4, 20, 10), Ogre::Vector3(-4, -40, -280)},
};
// clang-format on

void expectHiddenAndLoose(const std::deque<Ogre::Entity*>& pool) {
    for (Ogre::Entity* entity : pool) {
        EXPECT_FALSE(entity->getVisible()) << entity->getName();
        EXPECT_FALSE(entity->isAttached()) << entity->getName();
    }
}

TEST(MainShip, EachTypeBuildsItsNamedPoolsNodesAndEffects) {
    for (const TypeCase& c : typeCases) {
        SCOPED_TRACE(c.type);
        HeadlessGame session;
        MainShip* ship = quietMission(session, c.mission)->mainShip;

        EXPECT_EQ(ship->shipType, c.type);
        EXPECT_EQ(ship->energy, c.energy);
        EXPECT_EQ(ship->lifeState, 1);
        EXPECT_EQ(ship->laserHeat, 0.0f);
        ASSERT_EQ(ship->laserPool.size(), c.laserPool);
        EXPECT_EQ(ship->laserPool.front()->getName(), c.firstLaser);
        EXPECT_EQ(ship->laserPool.back()->getName(), c.lastLaser);
        for (Ogre::Entity* laser : ship->laserPool) {
            EXPECT_EQ(laser->getMesh()->getName(), "laser1.mesh");
            EXPECT_EQ(laser->getSubEntity(0)->getMaterialName(), materialOf(laser, c.laserMaterial));
        }
        ASSERT_EQ(ship->missilePool.size(), 4u);
        EXPECT_EQ(ship->missilePool.back()->getName(), c.lastMissile);
        EXPECT_EQ(ship->missilePool.back()->getMesh()->getName(), c.missileMesh);
        expectHiddenAndLoose(ship->laserPool);
        expectHiddenAndLoose(ship->missilePool);

        EXPECT_EQ(ship->shipEntity->getName(), "mainship");
        EXPECT_EQ(ship->shipNode->getName(), c.nodeName);
        EXPECT_EQ(ship->shipNode->getParent(), game.sceneManager->getRootSceneNode());
        EXPECT_EQ(ship->shipNode->getScale(), Ogre::Vector3(c.nodeScale));
        EXPECT_EQ(ship->shipEntity->getParentSceneNode(), ship->shipNode);
        EXPECT_EQ(Ogre::any_cast<MainShip*>(ship->shipEntity->getUserObjectBindings().getUserAny()), ship);

        EXPECT_EQ(ship->thrusterSystem->getName(), c.thrusterName);
        EXPECT_EQ(ship->thrusterSystem->getParticleQuota(), c.thrusterQuota);
        EXPECT_EQ(ship->thrusterSystem->getNumEmitters(), c.emitters);
        EXPECT_EQ(ship->thrusterSystem->getMaterialName(), "Examples/Flare");
        EXPECT_EQ(ship->thrusterNode->getName(), "Thrusters");
        EXPECT_EQ(ship->thrusterSystem->getParentSceneNode(), ship->thrusterNode);
        expectNear(ship->thrusterNode->getPosition(), c.thrusterOffset);
        EXPECT_EQ(ship->thrusterNode->getScale(), Ogre::Vector3(c.thrusterScale));

        EXPECT_EQ(ship->cameraNode->getName(), "CameraNode");
        expectNear(ship->cameraNode->getPosition(), c.cameraOffset);
        EXPECT_EQ(game.camera->getParentSceneNode(), ship->cameraNode);
        EXPECT_EQ(ship->spaceRunningNode->getName(), "SpaceRunning");
        expectNear(ship->spaceRunningNode->getPosition(), c.spaceRunningOffset);
        EXPECT_EQ(ship->spaceRunningSystem->getName(), "MainShipSpaceRunning");
        EXPECT_FALSE(ship->spaceRunningSystem->getVisible());
        EXPECT_NE(ship->collisionModel, nullptr);
    }
}

TEST(MainShip, ThrustersGlowFromTheTypesEmitters) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 4)->mainShip; // the dominion: one emitter at the node
    Ogre::ParticleEmitter* emitter = ship->thrusterSystem->getEmitter(0);
    EXPECT_EQ(emitter->getType(), "Point");
    EXPECT_EQ(emitter->getPosition(), Ogre::Vector3::ZERO);
    EXPECT_FLOAT_EQ(emitter->getAngle().valueDegrees(), 3.0f);
    EXPECT_FLOAT_EQ(emitter->getTimeToLive(), 0.17f);
    EXPECT_FLOAT_EQ(emitter->getEmissionRate(), 80.0f);
    EXPECT_FLOAT_EQ(emitter->getParticleVelocity(), 50.0f);
    EXPECT_EQ(emitter->getDirection(), Ogre::Vector3::UNIT_Z);
    EXPECT_EQ(emitter->getColourRangeStart(), Ogre::ColourValue::White);
    EXPECT_EQ(emitter->getColourRangeEnd(), Ogre::ColourValue::Blue);
    EXPECT_FLOAT_EQ(ship->thrusterSystem->getDefaultWidth(), 12.0f);
}

TEST(MainShip, AnUnknownTypeIsRefusedByNameBeforeAnythingIsMade) {
    HeadlessGame session;
    quietMission(session, 1);
    const size_t entities = entitiesNamed("").size();
    try {
        MainShip ship("xwing");
        FAIL() << "an unknown type was built";
    } catch (const Ogre::Exception& e) {
        EXPECT_NE(e.getFullDescription().find("'xwing'"), std::string::npos) << e.getFullDescription();
    }
    EXPECT_EQ(entitiesNamed("").size(), entities);
}

TEST(MainShip, HeldArrowKeysBuildUpTheRateWhichReturnsToCentreOnRelease) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 1)->mainShip;
    game.keyboard->leftKey = true;
    for (int frame = 0; frame < 10; ++frame)
        ship->move(FRAME, 0);
    EXPECT_NEAR(ship->keyYawRate, 0.1f, 1e-5f);
    EXPECT_EQ(ship->lastKeyYawRate, ship->keyYawRate);

    game.keyboard->leftKey = false;
    ship->move(FRAME, 0);
    EXPECT_NEAR(ship->keyYawRate, 0.075f, 1e-5f);
    ship->move(FRAME, 0);
    EXPECT_NEAR(ship->keyYawRate, 0.05f, 1e-5f);
    // Within one step of centre it snaps to exactly 0, not to a rounding crumb.
    ship->move(FRAME, 0);
    if (ship->keyYawRate != 0.0f)
        ship->move(FRAME, 0);
    EXPECT_EQ(ship->keyYawRate, 0.0f);

    // The pitch rate the same way from the other side; a held key has no upper bound.
    game.keyboard->upKey = true;
    for (int frame = 0; frame < 200; ++frame)
        ship->move(0.001f, 0);
    EXPECT_NEAR(ship->keyPitchRate, -2.0f, 1e-3f);
    game.keyboard->upKey = false;
    for (int frame = 0; frame < 80; ++frame)
        ship->move(0.001f, 0);
    EXPECT_EQ(ship->keyPitchRate, 0.0f);
}

TEST(MainShip, RatesTurnTheShipAtFiftyDegreesPerSecondAndMouseRatesStay) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 1)->mainShip;
    ship->mouseYawRate = 1.0f;
    ship->move(0.1f, 0); // 5 degrees of yaw
    const Ogre::Quaternion expected(Ogre::Degree(5), Ogre::Vector3::UNIT_Y);
    EXPECT_TRUE(ship->shipNode->getOrientation().equals(expected, Ogre::Degree(0.01f)));
    EXPECT_EQ(ship->mouseYawRate, 1.0f);

    ship->shipNode->setOrientation(Ogre::Quaternion::IDENTITY);
    ship->mouseYawRate = 0;
    game.keyboard->rollLeftKey = true;
    game.keyboard->rollRightKey = true; // A wins
    ship->move(1.0f, 0);
    EXPECT_NEAR(ship->shipNode->getOrientation().getRoll().valueDegrees(), 32.5f, 0.01f);
}

TEST(MainShip, AKnockBackFrameMovesTheShipBackAndNothingElse) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 1)->mainShip;
    game.keyboard->leftKey = true;
    ship->knockedBack = true;
    ship->move(0.1f, -70);
    expectNear(ship->shipNode->getPosition(), Ogre::Vector3(0, 0, 13));
    EXPECT_EQ(ship->keyYawRate, 0.0f);
    EXPECT_EQ(ship->position, Ogre::Vector3::ZERO) << "the knock-back frame does not refresh the position";
    EXPECT_FALSE(ship->knockedBack);
    EXPECT_FALSE(ship->spaceRunningSystem->getVisible());

    ship->move(0.1f, 0);
    EXPECT_NEAR(ship->keyYawRate, 0.01f, 1e-6f);
    expectNear(ship->position, Ogre::Vector3(0, 0, 13));
}

TEST(MainShip, ThrustMovesAlongTheNoseAndShowsTheStreakOnlyWhileItLasts) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 1)->mainShip;
    ship->move(0.5f, -70);
    expectNear(ship->position, Ogre::Vector3(0, 0, -35));
    EXPECT_TRUE(ship->spaceRunningSystem->getVisible());
    ship->move(0.5f, 0);
    expectNear(ship->position, Ogre::Vector3(0, 0, -35));
    EXPECT_FALSE(ship->spaceRunningSystem->getVisible());
}

TEST(MainShip, ASalvoWaitsForTheNewestBoltToFlyClearOfTheHeat) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 1)->mainShip;
    ship->fireLaser();
    ASSERT_EQ(ship->activeLasers.size(), 2u);
    EXPECT_EQ(ship->laserHeat, 19.5f);
    ship->fireLaser(); // the newest bolt has flown 0 of 108.25
    EXPECT_EQ(ship->activeLasers.size(), 2u);
    EXPECT_EQ(effectsPlayed(session), std::vector<std::string>{"laser1"});

    ship->updateLasers(frameEvent(100.0f / 270.0f)); // 100 units out
    ship->laserHeat = 17.2f;                         // needs 100.2
    ship->fireLaser();
    EXPECT_EQ(ship->activeLasers.size(), 2u);
    ship->laserHeat = 17.1f; // needs 99.85
    ship->fireLaser();
    EXPECT_EQ(ship->activeLasers.size(), 4u);
    EXPECT_FLOAT_EQ(ship->laserHeat, 17.1f + 19.5f);
}

TEST(MainShip, CoolingTakesTheFrameOffAndResetsANegativeHeatOnTheNextFrame) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 1)->mainShip;
    ship->laserHeat = 10;
    ship->updateLasers(frameEvent(1.0f));
    EXPECT_NEAR(ship->laserHeat, -5.8f, 1e-5f);
    ship->updateLasers(frameEvent(1.0f));
    EXPECT_EQ(ship->laserHeat, 0.0f);
}

TEST(MainShip, ASalvoTakesThePoolFromTheBackAndFinishedBoltsGoBackOnTop) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 7)->mainShip;
    ship->shipNode->setPosition(10, 20, 30);
    ship->fireLaser();
    ASSERT_EQ(ship->activeLasers.size(), 3u);
    const char* fired[] = {"mainlase3_70", "mainlase3_69", "mainlase3_68"};
    const Ogre::Vector3 muzzles[] = {Ogre::Vector3(-4, 8, -50), Ogre::Vector3(20, 2, -45),
                                     Ogre::Vector3(-29, 2, -45)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ship->activeLasers[i].name, fired[i]);
        expectNear(ship->activeLasers[i].node->getPosition(), Ogre::Vector3(10, 20, 30) + muzzles[i]);
    }
    EXPECT_EQ(ship->laserPool.size(), 67u);
    EXPECT_EQ(effectsPlayed(session), std::vector<std::string>{"laser3"});

    // Past the range, then the explosion's five states: the bolts finish and are retired.
    for (int frame = 0; frame < 8 && !ship->activeLasers.empty(); ++frame)
        ship->updateLasers(frameEvent(7.0f));
    EXPECT_TRUE(ship->activeLasers.empty());
    ASSERT_EQ(ship->laserPool.size(), 70u);
    EXPECT_EQ(ship->laserPool.back()->getName(), "mainlase3_68");
    EXPECT_FALSE(ship->laserPool.back()->isAttached());
    EXPECT_TRUE(nodesNamed("mainlase").empty());
}

TEST(MainShip, AShortPoolFiresNoSalvo) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 7)->mainShip; // three muzzles
    std::deque<Ogre::Entity*> keep;
    while (ship->laserPool.size() > 2) {
        keep.push_back(ship->laserPool.front());
        ship->laserPool.pop_front();
    }
    ship->fireLaser();
    EXPECT_TRUE(ship->activeLasers.empty());
    EXPECT_EQ(ship->laserPool.size(), 2u);
    EXPECT_EQ(ship->laserHeat, 0.0f);
    EXPECT_TRUE(effectsPlayed(session).empty());
    ship->laserPool.insert(ship->laserPool.begin(), keep.begin(), keep.end());
}

TEST(MainShip, MissilesAreSpacedAndAnEmptyMagazineSaysSoOnEveryPress) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 1)->mainShip;
    ship->fireMissile();
    ASSERT_EQ(ship->activeMissiles.size(), 1u);
    EXPECT_EQ(ship->activeMissiles[0].name, "mainmiss1_4");
    EXPECT_EQ(ship->activeMissiles[0].kind, 1);
    ship->updateMissiles(frameEvent(30.0f / 179.0f));
    ship->fireMissile(); // 30 units out: silence
    EXPECT_EQ(ship->activeMissiles.size(), 1u);
    EXPECT_EQ(effectsPlayed(session), std::vector<std::string>{"missile"});

    while (!ship->missilePool.empty()) {
        ship->updateMissiles(frameEvent(50.0f / 179.0f));
        ship->fireMissile();
    }
    session.clearTrace();
    ship->fireMissile();
    ship->fireMissile();
    EXPECT_EQ(effectsPlayed(session), (std::vector<std::string>{"noMissiles", "noMissiles"}));

    // A finished missile takes its entity with it: the magazine never refills.
    for (int frame = 0; frame < 12 && !ship->activeMissiles.empty(); ++frame)
        ship->updateMissiles(frameEvent(9.0f));
    EXPECT_TRUE(ship->activeMissiles.empty());
    EXPECT_TRUE(entitiesNamed("mainmiss").empty());
}

TEST(MainShip, DamageLowersEnergyAndShowsTheWorstPictureReached) {
    struct DamageCase {
        int energy;
        int delta;
        int left;
        const char* picture; // null: unchanged
    };
    struct TypeDamage {
        int mission;
        const char* intact;
        std::vector<DamageCase> cases;
    };
    const TypeDamage types[] = {
        {1,
         "Tholm/Raptor100",
         {{290, -27, 263, nullptr},
          {244, -27, 217, nullptr},
          {243, -27, 216, "Tholm/Raptor70"},
          {163, -1, 162, "Tholm/Raptor50"},
          {109, -1, 108, "Tholm/Raptor30"},
          {55, -1, 54, "Tholm/Raptor10"},
          {5, -27, -22, "Tholm/Raptor10"},
          {0, -27, 0, "Tholm/Raptor10"},
          {-22, -4, 0, "Tholm/Raptor10"}}},
        {4,
         "Tholm/Dominion100",
         {{297, -1, 296, "Tholm/Dominion70"},
          {223, -1, 222, "Tholm/Dominion50"},
          {149, -1, 148, "Tholm/Dominion30"},
          {75, -1, 74, "Tholm/Dominion10"}}},
        {7,
         "Tholm/Jemcruiser100",
         {{378, -1, 377, nullptr},
          {377, -1, 376, "Tholm/Jemcruiser70"},
          {283, -1, 282, "Tholm/Jemcruiser50"},
          {189, -1, 188, "Tholm/Jemcruiser30"},
          {95, -1, 94, "Tholm/Jemcruiser10"}}},
    };
    for (const TypeDamage& type : types) {
        HeadlessGame session;
        Level* level = quietMission(session, type.mission);
        for (const DamageCase& c : type.cases) {
            SCOPED_TRACE(std::to_string(c.energy) + " " + std::to_string(c.delta));
            level->energyElement->setMaterialName(type.intact);
            level->mainShip->energy = c.energy;
            EXPECT_EQ(level->mainShip->applyDamage(c.delta), c.left);
            EXPECT_EQ(level->mainShip->energy, c.left);
            EXPECT_EQ(level->energyElement->getMaterialName(), c.picture ? c.picture : type.intact);
        }
    }
}

} // namespace
