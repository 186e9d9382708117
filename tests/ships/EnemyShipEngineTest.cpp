/*
 * Tests EnemyShip against a headless engine. Each type is built from its enemyTypes row: a node, a
 * hull entity, thrusters, and pools of laser and missile entities. Their names come from the ship
 * index and a type suffix, and each carries a body tag naming its owner. An unknown type is
 * refused before anything is made. Laser salvos are spaced by heat and missiles by distance. An
 * explosion drives the HUD portraits, a nine-step burn-out and the return of engine objects. Each
 * test makes its own HeadlessGame and quiet mission level, adds ships through addEnemy, and checks
 * leftovers by the "enem" name prefix through the global game's scene manager.
 */
#include "ships/EnemyShip.h"

#include "session/AppState.h"
#include "ships/EnemyTypes.h"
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

// Gone: the wreck has burnt out and its entities are given back; the node and the collision
// model stay until the wave lets go of the ship.
void expectBurntOut(const EnemyShip& ship) {
    EXPECT_EQ(ship.lifeState, SHIP_GONE);
    EXPECT_EQ(ship.shipEntity, nullptr);
    EXPECT_EQ(ship.explosionSystem, nullptr);
    EXPECT_TRUE(ship.laserPool.empty());
    EXPECT_TRUE(ship.missilePool.empty());
    EXPECT_TRUE(entitiesNamed("enem").empty());
    EXPECT_TRUE(particleSystemsNamed("enem").empty());
}

// Every engine object of every invader given back: the names are free for the next ship.
void expectNoInvaderLeft() {
    EXPECT_TRUE(entitiesNamed("enem").empty());
    EXPECT_TRUE(nodesNamed("enem").empty());
    EXPECT_TRUE(particleSystemsNamed("enem").empty());
}

// The names are sorted as strings, so for ten of them "p_10" comes right after "p_1" and before
// "p_2". This matches the order entitiesNamed must return for the comparison to hold.
std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k)
        names.push_back(prefix + "_" + std::to_string(k));
    std::sort(names.begin(), names.end());
    return names;
}

// The names the trace reports for a ship of each type with index 12.
struct ShipName {
    const char* type;
    const char* ship;
};

const ShipName shipNames[] = {
    {"razor", "enemship12Razor"}, {"demineship", "enemship12Demine"},
    {"ewing", "enemship12Ewing"}, {"jalthi", "enemship12Jalthi"},
    {"cylon", "enemship12Cylon"}, {"romulanbop", "enemship12RomulanBop"},
};

// Returns null for a type with no row above. The test then fails on any type added to enemyTypes
// without a row here.
const char* shipNameOf(const char* type) {
    for (const ShipName& name : shipNames) {
        if (std::string(name.type) == type)
            return name.ship;
    }
    return nullptr;
}

// Every entity in the pool must carry a tag naming this ship as owner, with the given kind and
// weapon class. A missing tag ends only this helper through ASSERT, not the calling test.
void expectTagged(const ShotPool& pool, const EnemyShip& ship, BodyKind kind, int weaponClass) {
    for (Ogre::Entity* entity : pool) {
        const BodyTag* tag = bodyTagOf(entity);
        ASSERT_NE(tag, nullptr) << entity->getName();
        EXPECT_EQ(tag->owner, &ship) << entity->getName();
        EXPECT_EQ(tag->kind, kind) << entity->getName();
        EXPECT_EQ(tag->weaponClass, weaponClass) << entity->getName();
    }
}

// Every row is built with the same index, 12, and only the type suffix keeps their names apart.
// The final size check shows all of them could exist together. The pools are full when built: the
// last laser is numbered ENEMY_LASER_POOL_SIZE, and every laser is hidden and detached until it is
// fired.
TEST(EnemyShip, EachTypeIsBuiltAsItsRowSaysUnderNamesFromTheIndexAndItsSuffix) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    const Ogre::Vector3 start(40, -30, -900);
    for (size_t row = 0; row < enemyTypeCount; ++row) {
        const EnemyType& type = enemyTypes[row];
        SCOPED_TRACE(type.name);
        const char* name = shipNameOf(type.name);
        ASSERT_NE(name, nullptr) << "a type whose names no test knows";
        EnemyShip& ship = addEnemy(level, type.name, start, 12);

        EXPECT_EQ(ship.type, &type);
        EXPECT_EQ(ship.shipType, type.name);
        EXPECT_EQ(ship.shipIndex, 12);
        EXPECT_EQ(ship.energy, type.energy);
        EXPECT_EQ(ship.lifeState, SHIP_FLYING);
        EXPECT_EQ(ship.shipEntity->getName(), name);
        EXPECT_EQ(ship.shipNode->getName(), std::string(name) + "Node");
        EXPECT_EQ(ship.shipNode->getParent(), game.sceneManager->getRootSceneNode());
        EXPECT_EQ(ship.shipEntity->getParentSceneNode(), ship.shipNode);
        EXPECT_EQ(ship.shipNode->getScale(), Ogre::Vector3(type.nodeScale));
        EXPECT_EQ(ship.shipNode->getPosition(), start);
        EXPECT_EQ(ship.shipNode->getOrientation(), Ogre::Quaternion::IDENTITY);
        const BodyTag* hull = bodyTagOf(ship.shipEntity);
        ASSERT_NE(hull, nullptr);
        EXPECT_EQ(hull->owner, &ship);
        EXPECT_EQ(hull->kind, BODY_SHIP);
        EXPECT_EQ(ship.thrusterSystem->getName(), std::string(name) + "Thrusters");
        EXPECT_EQ(ship.thrusterNode->getName(), std::string(name) + "Thrusters");
        EXPECT_EQ(ship.thrusterSystem->getParentSceneNode(), ship.thrusterNode);
        EXPECT_EQ(ship.thrusterSystem->getParticleQuota(), static_cast<size_t>(type.thruster.quota));
        EXPECT_EQ(ship.thrusterSystem->getNumEmitters(), type.thruster.emitterCount);
        expectNear(ship.thrusterNode->getPosition(), type.thrusterNodePosition);

        // Shot names: "<prefix><weapon class>_<ship name>_<number>".
        const std::string lasers = "enemlase" + std::to_string(type.laserClass) + "_" + name;
        const std::string missiles = "enemmiss" + std::to_string(type.missileClass) + "_" + name;
        EXPECT_EQ(entitiesNamed(lasers), numbered(lasers, ENEMY_LASER_POOL_SIZE));
        EXPECT_EQ(ship.laserPool.back()->getName(), lasers + "_" + std::to_string(ENEMY_LASER_POOL_SIZE));
        EXPECT_EQ(entitiesNamed(missiles), numbered(missiles, ENEMY_MISSILE_POOL_SIZE));
        EXPECT_EQ(ship.missilePool.back()->getMesh()->getName(), type.missileMesh);
        for (Ogre::Entity* laser : ship.laserPool) {
            EXPECT_FALSE(laser->getVisible() || laser->isAttached()) << laser->getName();
            EXPECT_EQ(laser->getMesh()->getName(), ENEMY_LASER_MESH);
            EXPECT_EQ(laser->getSubEntity(0)->getMaterialName(), materialOf(laser, type.laserMaterial));
        }
        expectTagged(ship.laserPool, ship, BODY_LASER, type.laserClass);
        expectTagged(ship.missilePool, ship, BODY_MISSILE, type.missileClass);
        EXPECT_NE(ship.collisionModel, nullptr);
    }
    EXPECT_EQ(level->enemies.size(), enemyTypeCount) << "same index, different types: no name is shared";
}

TEST(EnemyShip, AnUnknownTypeIsRefusedByNameBeforeAnythingIsMade) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    // A template entity is made first, so the entity count taken next already includes it.
    Ogre::Entity* preloaded = game.sceneManager->createEntity("testTemplate", "razor.mesh");
    const size_t entities = entitiesNamed("").size();
    try {
        EnemyShip ship(game, "tiefighter", Ogre::Vector3::ZERO, 1, preloaded, level);
        FAIL() << "an unknown type was built";
    } catch (const Ogre::Exception& e) {
        EXPECT_NE(e.getFullDescription().find("'tiefighter'"), std::string::npos) << e.getFullDescription();
    }
    // An unchanged entity count shows the type was refused before any entity was created.
    EXPECT_EQ(entitiesNamed("").size(), entities);
    EXPECT_TRUE(level->enemies.empty());
}

// The razor at z -800 with index 3 fires two bolts from the back of its pool: _40 first, then _39.
// The first bolt starts at z -817 and is at -763 after 0.2 s, i.e. 54 units in 0.2 s. After one
// 0.2 s wait the guns have cooled, but not enough for another salvo. After a second wait the salvo
// comes and four bolts fly.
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
    EXPECT_EQ(ship.laserHeat, HEAT_PER_SALVO);
    ship.fireLaser();
    EXPECT_EQ(ship.activeLasers.size(), 2u) << "the bolts have not moved";

    ship.updateLasers(0.2f);
    EXPECT_LT(ship.laserHeat, HEAT_PER_SALVO) << "the guns cool while the bolts fly";
    expectNear(ship.activeLasers[0].node->getPosition(), Ogre::Vector3(10, 1, -763));
    ship.fireLaser();
    EXPECT_EQ(ship.activeLasers.size(), 2u);
    ship.updateLasers(0.2f);
    ship.fireLaser();
    EXPECT_EQ(ship.activeLasers.size(), 4u);
    EXPECT_TRUE(effectsPlayed(session).empty()) << "invaders fire silently";
}

// A salvo takes two entities, so with one left in the pool nothing is fired. The entity stays and
// the heat stays at 0.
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
    // Puts the removed entities back at the front in their original order, so the pool is whole
    // again.
    ship.laserPool.insert(ship.laserPool.begin(), keep.begin(), keep.end());
}

// Fire is tried and missiles moved once in each of 40 frames, yet only the four in the pool leave.
// The first is jalthi class 2 and numbered _4, so missiles are taken from the back. At 17.9 units
// per frame, two frames give only 35.8, under fifty, and three give 53.7. The next missile
// therefore leaves every third frame, and neighbours are 3 × 17.9 apart.
TEST(EnemyShip, TheMagazineHoldsFourMissilesSpacedFiftyUnitsApart) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    EnemyShip& ship = addEnemy(level, "jalthi", Ogre::Vector3(0, 0, -800), 3);
    int fired = 0;
    for (int frame = 0; frame < 40; ++frame) {
        const size_t before = ship.activeMissiles.size();
        ship.fireMissile();
        fired += int(ship.activeMissiles.size() - before);
        ship.updateMissiles(0.1f); // 17.9 units a frame: every third frame may fire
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
    // One laser is blown up before the ship explodes, so the ship's explosion meets one finished
    // bolt and one still flying.
    ship.activeLasers[1].explode();
    ship.explode();

    EXPECT_EQ(ship.lifeState, SHIP_FIRST_EXPLOSION_FRAME);
    EXPECT_EQ(effectsPlayed(session), std::vector<std::string>{"esplosione"});
    EXPECT_EQ(level->hud->commanderElement->getMaterialName(), "Tholm/SyriaSmile");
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
    // The two fired lasers' entities are destroyed and the other 38 remain. The one fired
    // missile's entity is destroyed, leaving 3 of 4.
    EXPECT_EQ(entitiesNamed("enemlase").size(), 38u);
    EXPECT_EQ(entitiesNamed("enemmiss").size(), 3u);

    const std::vector<TraceRecord> destroyed = session.traced("enemyDestroyed");
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].at("name"), "enemship3Razor");
    EXPECT_EQ(destroyed[0].at("type"), "razor");
}

// Only the mission-2 demineship and the mission-8 cylon in wave 3 hide the boss portrait when they
// explode. Another type, another wave, or the mission-3 ewing leaves it visible.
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
        level->hud->bossElement->show();
        addEnemy(level, c.type, Ogre::Vector3(0, 0, -800), 1).explode();
        EXPECT_EQ(level->hud->bossElement->isVisible(), !c.hidden);
    }
}

// Eight steps after the explosion each add one to lifeState, and the wreck stays where it was.
// With particles still alive after 0.2 s of running, the ninth step changes the commander portrait
// but releases nothing. Once the system is cleared, the next step changes the portrait again and
// burns the ship out. Its node goes only when the level's list lets go of the ship.
TEST(EnemyShip, TheWreckIsReleasedOnTheNinthStepOnceTheExplosionHasThinned) {
    HeadlessGame session;
    Level* level = quietMission(session, 5);
    EnemyShip& ship = addEnemy(level, "jalthi", Ogre::Vector3(0, 0, -800), 3);
    ship.explode();
    for (int step = 1; step <= 8; ++step) {
        ship.move(FRAME, 1, 1, 100);
        EXPECT_EQ(ship.lifeState, SHIP_FIRST_EXPLOSION_FRAME + step);
    }
    EXPECT_EQ(ship.shipNode->getPosition(), Ogre::Vector3(0, 0, -800)) << "a wreck does not fly on";
    runParticles(ship.explosionSystem, 0.2f);
    ASSERT_GT(ship.explosionSystem->getNumParticles(), 5u);
    ship.move(FRAME, 1, 1, 100);
    EXPECT_EQ(ship.lifeState, SHIP_FIRST_EXPLOSION_FRAME + 9);
    EXPECT_EQ(level->hud->commanderElement->getMaterialName(), "Tholm/FuriusSmile");

    ship.explosionSystem->clear();
    ship.move(FRAME, 1, 1, 100);
    EXPECT_EQ(level->hud->commanderElement->getMaterialName(), "Tholm/Furius");
    expectBurntOut(ship);

    level->enemies.clear(); // as the fleet's step lets go of a ship that is gone
    expectNoInvaderLeft();
}

TEST(EnemyShip, AFinishedShotNotYetRetiredGivesItsEntityBackWhenTheShipExplodes) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    EnemyShip& ship = addEnemy(level, "razor", Ogre::Vector3(0, 0, -800), 3);
    ship.fireLaser();
    ship.fireMissile();
    // Each shot is updated until its state is -1, finished but still in the active list.
    for (int update = 0; update < 8 && ship.activeLasers[0].state > 0; ++update)
        ship.activeLasers[0].update(7.0f, 1);
    for (int update = 0; update < 8 && ship.activeMissiles[0].state > 0; ++update)
        ship.activeMissiles[0].update(9.0f, 1);
    ASSERT_EQ(ship.activeLasers[0].state, -1);
    ASSERT_EQ(ship.activeMissiles[0].state, -1);

    // The finished laser _40 goes back to the pool, making 38 + 1 = 39. The bolt still flying and
    // the finished missile _4 lose their entities.
    ship.explode();
    EXPECT_EQ(ship.laserPool.size(), 39u);
    EXPECT_EQ(ship.laserPool.back()->getName(), "enemlase1_enemship3Razor_40");
    EXPECT_FALSE(game.sceneManager->hasEntity("enemmiss1_enemship3Razor_4"));
    for (int step = 0; step < 9; ++step)
        ship.move(FRAME, 1, 1, 100);
    ASSERT_EQ(ship.lifeState, SHIP_GONE);
    expectBurntOut(ship);
    // Once the wave has let go of it, the same invader can come again.
    level->enemies.clear();
    // Adding the same type with the same index again must not throw, so every name it uses has
    // been freed.
    EXPECT_NO_THROW(addEnemy(level, "razor", Ogre::Vector3(0, 0, -800), 3));
}

TEST(EnemyShip, DeletingTheShipTakesEverythingWhetherItFliesBurnsOrIsGone) {
    // The cases are: -1, never hit; 0, just exploded; 4, part way through burning; 9, gone.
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
        ASSERT_EQ(ship.lifeState == SHIP_GONE, steps == 9);

        level->enemies.clear();
        expectNoInvaderLeft();
        EXPECT_NO_THROW(addEnemy(level, "razor", Ogre::Vector3(0, 0, -800), 3));
    }
}

} // namespace
