#include "ships/EnemyShip.h"

#include "base/GameState.h"
#include "support/MissionFixtures.h"
#include "world/Level.h"

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreOverlayElement.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

const float FRAME = 0.05f;
const float TOLERANCE = 1e-3f;

void expectNear(const Ogre::Vector3& actual, const Ogre::Vector3& expected) {
    EXPECT_TRUE(actual.positionEquals(expected, TOLERANCE)) << actual << " != " << expected;
}

// Gone, and every engine object it had given back: the names are free for the next ship.
void expectReleased(const EnemyShip& ship) {
    EXPECT_EQ(ship.lifeState, -1);
    EXPECT_EQ(ship.shipNode, nullptr);
    EXPECT_EQ(ship.shipEntity, nullptr);
    EXPECT_EQ(ship.collisionModel, nullptr);
    EXPECT_TRUE(ship.laserPool.empty());
    EXPECT_TRUE(ship.missilePool.empty());
    EXPECT_TRUE(entitiesNamed("enem").empty());
    EXPECT_TRUE(nodesNamed("enem").empty());
    EXPECT_TRUE(particleSystemsNamed("enem").empty());
}

std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k)
        names.push_back(prefix + "_" + std::to_string(k));
    std::sort(names.begin(), names.end());
    return names;
}

struct TypeCase {
    const char* type;
    const char* ship; // with index 12
    int energy;
    const char* laserPrefix;
    const char* laserMaterial; // null: the mesh's own
    const char* missilePrefix;
    const char* missileMesh;
    float scale;
    size_t quota;
    unsigned short emitters;
    Ogre::Vector3 thrusterNode;
};

// clang-format off
const TypeCase typeCases[] = {
    {"razor", "enemship12Razor", 90, "enemlase1_enemship12Razor", nullptr,
     "enemmiss1_enemship12Razor", "enemyMissile1.mesh", 0.3f, 70, 2, Ogre::Vector3(0, 6, -55)},
    {"demineship", "enemship12Demine", 200, "enemlase2_enemship12Demine", "laser4",
     "enemmiss1_enemship12Demine", "enemyMissile1.mesh", 1.0f, 60, 1, Ogre::Vector3(0, 1, -10)},
    {"ewing", "enemship12Ewing", 250, "enemlase2_enemship12Ewing", "laser4",
     "enemmiss1_enemship12Ewing", "enemyMissile1.mesh", 1.0f, 50, 2, Ogre::Vector3(0, 0.5f, -8.5f)},
    {"jalthi", "enemship12Jalthi", 150, "enemlase1_enemship12Jalthi", nullptr,
     "enemmiss2_enemship12Jalthi", "enemyMissile2.mesh", 1.0f, 70, 2, Ogre::Vector3(0, 0, -10)},
    {"cylon", "enemship12Cylon", 400, "enemlase3_enemship12Cylon", "laser3",
     "enemmiss2_enemship12Cylon", "enemyMissile2.mesh", 1.0f, 50, 3, Ogre::Vector3(0, -2, -30)},
    {"romulanbop", "enemship12RomulanBop", 300, "enemlase2_enemship12RomulanBop", "laser4",
     "enemmiss2_enemship12RomulanBop", "enemyMissile2.mesh", 1.0f, 60, 2, Ogre::Vector3(0, -1, -12)},
};
// clang-format on

TEST(EnemyShip, EachTypeMakesItsNamesFromTheIndexAndItsSuffix) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    const Ogre::Vector3 start(40, -30, -900);
    for (const TypeCase& c : typeCases) {
        SCOPED_TRACE(c.type);
        EnemyShip& ship = addEnemy(level, c.type, start, 12);

        EXPECT_EQ(ship.shipType, c.type);
        EXPECT_EQ(ship.shipIndex, 12);
        EXPECT_EQ(ship.energy, c.energy);
        EXPECT_EQ(ship.lifeState, 1);
        EXPECT_EQ(ship.shipEntity->getName(), c.ship);
        EXPECT_EQ(ship.shipNode->getName(), std::string(c.ship) + "Node");
        EXPECT_EQ(ship.shipNode->getParent(), game.sceneManager->getRootSceneNode());
        EXPECT_EQ(ship.shipEntity->getParentSceneNode(), ship.shipNode);
        EXPECT_EQ(ship.shipNode->getScale(), Ogre::Vector3(c.scale));
        EXPECT_EQ(ship.shipNode->getPosition(), start);
        EXPECT_EQ(ship.shipNode->getOrientation(), Ogre::Quaternion::IDENTITY);
        EXPECT_EQ(ship.thrusterSystem->getName(), std::string(c.ship) + "Thrusters");
        EXPECT_EQ(ship.thrusterNode->getName(), std::string(c.ship) + "Thrusters");
        EXPECT_EQ(ship.thrusterSystem->getParentSceneNode(), ship.thrusterNode);
        EXPECT_EQ(ship.thrusterSystem->getParticleQuota(), c.quota);
        EXPECT_EQ(ship.thrusterSystem->getNumEmitters(), c.emitters);
        expectNear(ship.thrusterNode->getPosition(), c.thrusterNode);

        EXPECT_EQ(entitiesNamed(c.laserPrefix), numbered(c.laserPrefix, 40));
        EXPECT_EQ(ship.laserPool.back()->getName(), std::string(c.laserPrefix) + "_40");
        EXPECT_EQ(entitiesNamed(c.missilePrefix), numbered(c.missilePrefix, 4));
        EXPECT_EQ(ship.missilePool.back()->getMesh()->getName(), c.missileMesh);
        for (Ogre::Entity* laser : ship.laserPool) {
            EXPECT_FALSE(laser->getVisible() || laser->isAttached()) << laser->getName();
            EXPECT_EQ(laser->getSubEntity(0)->getMaterialName(), materialOf(laser, c.laserMaterial));
        }
        EXPECT_NE(ship.collisionModel, nullptr);
    }
    EXPECT_EQ(level->enemies->size(), 6u) << "same index, different types: no name is shared";
}

TEST(EnemyShip, AnUnknownTypeIsRefusedByNameBeforeAnythingIsMade) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    Ogre::Entity* preloaded = game.sceneManager->createEntity("testTemplate", "razor.mesh");
    const size_t entities = entitiesNamed("").size();
    try {
        EnemyShip ship("tiefighter", Ogre::Vector3::ZERO, 1, preloaded);
        FAIL() << "an unknown type was built";
    } catch (const Ogre::Exception& e) {
        EXPECT_NE(e.getFullDescription().find("'tiefighter'"), std::string::npos) << e.getFullDescription();
    }
    EXPECT_EQ(entitiesNamed("").size(), entities);
    EXPECT_TRUE(level->enemies->empty());
}

TEST(EnemyShip, ACopyInTheWaveListSharesTheEngineObjectsOfTheTemporary) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    Ogre::Entity* preloaded = game.sceneManager->createEntity("testTemplate", "jalthi.mesh");
    {
        EnemyShip temporary("jalthi", Ogre::Vector3(0, 0, -800), 3, preloaded);
        level->enemies->push_back(temporary);
    }
    EnemyShip& ship = level->enemies->back();
    EXPECT_TRUE(game.sceneManager->hasEntity("enemship3Jalthi"));
    EXPECT_EQ(ship.shipEntity, game.sceneManager->getEntity("enemship3Jalthi"));
    ship.fireLaser();
    ship.move(FRAME, 1, 1, 100);
    EXPECT_EQ(ship.activeLasers.size(), 2u);
    EXPECT_EQ(level->findEnemy("enemship3Jalthi"), &ship);
}

TEST(EnemyShip, SalvosAreSpacedByHeatAndFlyTowardsTheShipsPlusZ) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    EnemyShip& ship = addEnemy(level, "razor", Ogre::Vector3(0, 0, -800), 3);
    ship.fireLaser();
    ASSERT_EQ(ship.activeLasers.size(), 2u);
    EXPECT_EQ(ship.activeLasers[0].name, "enemlase1_enemship3Razor_40");
    EXPECT_EQ(ship.activeLasers[1].name, "enemlase1_enemship3Razor_39");
    // The muzzle lies behind the ship's nose: the bolt starts behind it and flies forwards.
    expectNear(ship.activeLasers[0].node->getPosition(), Ogre::Vector3(10, 1, -817));
    EXPECT_EQ(ship.laserHeat, 19.5f);
    ship.fireLaser();
    EXPECT_EQ(ship.activeLasers.size(), 2u) << "108.25 units needed, none flown";

    ship.updateLasers(frameEvent(0.2f)); // 54 units; heat 16.34 needs 97.19
    EXPECT_NEAR(ship.laserHeat, 19.5f - 15.8f * 0.2f, 1e-4f);
    expectNear(ship.activeLasers[0].node->getPosition(), Ogre::Vector3(10, 1, -763));
    ship.fireLaser();
    EXPECT_EQ(ship.activeLasers.size(), 2u);
    ship.updateLasers(frameEvent(0.2f)); // 108 units; heat 13.18 needs 86.13
    ship.fireLaser();
    EXPECT_EQ(ship.activeLasers.size(), 4u);
    EXPECT_TRUE(effectsPlayed(session).empty()) << "invaders fire silently";
}

TEST(EnemyShip, AShortPoolFiresNoSalvo) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    EnemyShip& ship = addEnemy(level, "cylon", Ogre::Vector3(0, 0, -800), 3);
    std::deque<Ogre::Entity*> keep;
    while (ship.laserPool.size() > 1) {
        keep.push_back(ship.laserPool.front());
        ship.laserPool.pop_front();
    }
    ship.fireLaser();
    EXPECT_TRUE(ship.activeLasers.empty());
    EXPECT_EQ(ship.laserPool.size(), 1u);
    EXPECT_EQ(ship.laserHeat, 0.0f);
    ship.laserPool.insert(ship.laserPool.begin(), keep.begin(), keep.end());
}

TEST(EnemyShip, TheMagazineHoldsFourMissilesSpacedFiftyUnitsApart) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    EnemyShip& ship = addEnemy(level, "jalthi", Ogre::Vector3(0, 0, -800), 3);
    int fired = 0;
    for (int frame = 0; frame < 40; ++frame) {
        const size_t before = ship.activeMissiles.size();
        ship.fireMissile();
        fired += int(ship.activeMissiles.size() - before);
        ship.updateMissiles(frameEvent(0.1f)); // 17.9 units a frame: every third frame may fire
    }
    EXPECT_EQ(fired, 4);
    EXPECT_TRUE(ship.missilePool.empty());
    EXPECT_EQ(ship.activeMissiles[0].kind, 2);
    EXPECT_EQ(ship.activeMissiles[0].name, "enemmiss2_enemship3Jalthi_4");
    EXPECT_NEAR(ship.activeMissiles[1].distance - ship.activeMissiles[2].distance, 3 * 17.9f, 1e-2f);
}

TEST(EnemyShip, AHitShipVanishesIntoItsExplosionAndItsShotsGo) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    EnemyShip& ship = addEnemy(level, "razor", Ogre::Vector3(0, 0, -800), 3);
    ship.fireLaser();
    ship.fireMissile();
    ship.activeLasers[1].explode();
    ship.explode();

    EXPECT_EQ(ship.lifeState, 2);
    EXPECT_EQ(effectsPlayed(session), std::vector<std::string>{"esplosione"});
    EXPECT_EQ(level->commanderElement->getMaterialName(), "Tholm/SyriaSmile");
    EXPECT_FALSE(ship.shipEntity->isAttached());
    EXPECT_EQ(ship.thrusterSystem, nullptr);
    EXPECT_EQ(ship.thrusterNode, nullptr);
    EXPECT_FALSE(game.sceneManager->hasParticleSystem("enemship3RazorThrusters"));
    EXPECT_EQ(ship.shipNode->numChildren(), 0u);
    ASSERT_NE(ship.explosionSystem, nullptr);
    EXPECT_EQ(ship.explosionSystem->getName(), "enemship3RazorNode");
    EXPECT_EQ(ship.explosionSystem->getParentSceneNode(), ship.shipNode);
    EXPECT_TRUE(ship.activeLasers.empty());
    EXPECT_TRUE(ship.activeMissiles.empty());
    for (const char* shots : {"enemlase", "enemmiss"}) {
        EXPECT_TRUE(nodesNamed(shots).empty()) << shots;
        EXPECT_TRUE(particleSystemsNamed(shots).empty()) << shots;
    }
    EXPECT_EQ(entitiesNamed("enemlase").size(), 38u);
    EXPECT_EQ(entitiesNamed("enemmiss").size(), 3u);

    const std::vector<TraceRecord> destroyed = session.traced("enemyDestroyed");
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].at("name"), "enemship3Razor");
    EXPECT_EQ(destroyed[0].at("type"), "razor");
}

TEST(EnemyShip, OnlyTheCommandersOwnShipInTheLastWaveTakesHisPortraitAlong) {
    struct BossCase {
        int mission;
        int wave;
        const char* type;
        bool hidden;
    };
    const BossCase cases[] = {
        {2, 3, "demineship", true}, {2, 3, "jalthi", false}, {2, 2, "demineship", false},
        {8, 3, "cylon", true},      {3, 3, "ewing", false},
    };
    for (const BossCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " in mission " + std::to_string(c.mission));
        HeadlessGame session;
        Level* level = quietMission(session, c.mission);
        level->waveCounter = c.wave;
        level->bossElement->show();
        addEnemy(level, c.type, Ogre::Vector3(0, 0, -800), 1).explode();
        EXPECT_EQ(level->bossElement->isVisible(), !c.hidden);
    }
}

TEST(EnemyShip, TheWreckIsReleasedOnTheNinthStepOnceTheExplosionHasThinned) {
    HeadlessGame session;
    Level* level = quietMission(session, 5);
    EnemyShip& ship = addEnemy(level, "jalthi", Ogre::Vector3(0, 0, -800), 3);
    ship.explode();
    for (int step = 1; step <= 8; ++step) {
        ship.move(FRAME, 1, 1, 100);
        EXPECT_EQ(ship.lifeState, 2 + step);
    }
    EXPECT_EQ(ship.shipNode->getPosition(), Ogre::Vector3(0, 0, -800)) << "a wreck does not fly on";
    runParticles(ship.explosionSystem, 0.2f);
    ASSERT_GT(ship.explosionSystem->getNumParticles(), 5u);
    ship.move(FRAME, 1, 1, 100);
    EXPECT_EQ(ship.lifeState, 11);
    EXPECT_EQ(level->commanderElement->getMaterialName(), "Tholm/FuriusSmile");

    ship.explosionSystem->clear();
    ship.move(FRAME, 1, 1, 100);
    EXPECT_EQ(level->commanderElement->getMaterialName(), "Tholm/Furius");
    EXPECT_EQ(ship.explosionSystem, nullptr);
    expectReleased(ship);
}

TEST(EnemyShip, AFinishedShotNotYetRetiredGivesItsEntityBackWhenTheShipExplodes) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    EnemyShip& ship = addEnemy(level, "razor", Ogre::Vector3(0, 0, -800), 3);
    ship.fireLaser();
    ship.fireMissile();
    for (int update = 0; update < 8 && ship.activeLasers[0].state > 0; ++update)
        ship.activeLasers[0].update(frameEvent(7.0f), 1);
    for (int update = 0; update < 8 && ship.activeMissiles[0].state > 0; ++update)
        ship.activeMissiles[0].update(frameEvent(9.0f), 1);
    ASSERT_EQ(ship.activeLasers[0].state, -1);
    ASSERT_EQ(ship.activeMissiles[0].state, -1);

    ship.explode();
    EXPECT_EQ(ship.laserPool.size(), 39u);
    EXPECT_EQ(ship.laserPool.back()->getName(), "enemlase1_enemship3Razor_40");
    EXPECT_FALSE(game.sceneManager->hasEntity("enemmiss1_enemship3Razor_4"));
    for (int step = 0; step < 9; ++step)
        ship.move(FRAME, 1, 1, 100);
    ASSERT_EQ(ship.lifeState, -1);
    EXPECT_TRUE(entitiesNamed("enem").empty());
    // The same invader can come again.
    EXPECT_NO_THROW(addEnemy(level, "razor", Ogre::Vector3(0, 0, -800), 3));
}

TEST(EnemyShip, TeardownTakesEverythingWhetherTheShipFliesBurnsOrIsGone) {
    for (int steps : {-1, 0, 4, 9}) { // -1: never hit
        SCOPED_TRACE(steps);
        HeadlessGame session;
        Level* level = quietMission(session, 1);
        EnemyShip& ship = addEnemy(level, "razor", Ogre::Vector3(0, 0, -800), 3);
        ship.fireLaser();
        ship.fireMissile();
        if (steps >= 0)
            ship.explode();
        for (int step = 0; step < steps; ++step)
            ship.move(FRAME, 1, 1, 100);
        ASSERT_EQ(ship.lifeState == -1, steps == 9);

        ship.destroyAll();
        expectReleased(ship);
        EXPECT_NO_THROW(addEnemy(level, "razor", Ogre::Vector3(0, 0, -800), 3));
    }
}

} // namespace
