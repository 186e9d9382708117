/*
 * Engine tests of the collision manager, run in a headless game. Each test builds a quiet mission
 * through CollisionTest, adds invaders, fires shots and moves their nodes by hand with placeAt,
 * then runs one or more collision passes. It then checks energies, shot states, played effects and
 * the "hit" records the pass traces. pass() refreshes the scene graph before checkCollisions, so
 * every hand-placed node counts at its new place. The trace is session state that piles up across
 * passes and is cleared where a test needs a fresh count; the tests expect at most one hit per
 * pass, taken from the pair whose names sort first.
 */
#include "world/CollisionManager.h"

#include "combat/CollisionModelBuilder.h"
#include "flow/GameController.h"
#include "platform/CollisionModel3D.h"
#include "session/AppState.h"
#include "ships/EnemyShip.h"
#include "ships/EnemyTypes.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "ships/ShipTypes.h"
#include "support/BruteForceCollision.h"
#include "support/MissionFixtures.h"
#include "world/DamageTable.h"
#include "world/Level.h"

#include <OgreEntity.h>
#include <OgreOverlayElement.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Off the line the friendly shots fly along, so a shot meets an invader only where a test puts it.
const Ogre::Vector3 TARGET(0, 400, -300);
// 300 units along x from TARGET at the same height and depth, so a second invader can take its own
// bolt without touching the first.
const Ogre::Vector3 SECOND_TARGET(300, 400, -300);
// Longer than any shot's range and explosion.
const int SECONDS_TO_RETIRE_SHOTS = 20;

// One mission's world under test: the headless session, the level built in it, and the steps the
// tests repeat on that level.
class CollisionTest {
public:
    // quietMission builds the level inside session; this works because session is declared above
    // level and so is constructed first.
    explicit CollisionTest(int mission) : level(quietMission(session, mission)) {}

    // One collision pass as the game runs it.
    void pass() {
        // Derived transforms are refreshed first; without this, nodes moved by placeAt would still
        // be tested at their old places.
        session.engine->updateSceneGraph();
        game.controller->collisionManager.checkCollisions(*level);
    }

    // The "hit" records traced since the last clearTrace; the tests read their rule, first,
    // second, damage and energy fields.
    std::vector<TraceRecord> hits() const { return session.traced("hit"); }

    // The friendly shots fly a second: clear of the muzzles, so the ships may fire again.
    void flyASecond() {
        // Both friendly ships' lasers and missiles advance one second, so shots other than the one
        // a test places have moved away from the ships before the pass.
        level->mainShip->updateLasers(1.0f);
        level->mainShip->updateMissiles(1.0f);
        level->partnerShip->updateLasers(1.0f);
        level->partnerShip->updateMissiles(1.0f);
    }

    // A bolt that burst on a hull stays where it burst, so no salvo follows it until every
    // shot of the player's has flown out or burnt out.
    void retirePlayerShots() {
        // At most SECONDS_TO_RETIRE_SHOTS steps, returning as soon as both of the player's lists
        // are empty; callers assert the lasers are gone afterwards.
        MainShip* player = level->mainShip;
        for (int second = 0; second < SECONDS_TO_RETIRE_SHOTS; ++second) {
            // Checked before stepping, so a player with no shots left is not stepped at all.
            if (player->activeLasers.empty() && player->activeMissiles.empty())
                return;
            player->updateLasers(1.0f);
            player->updateMissiles(1.0f);
        }
    }

    // Must stay declared before level, which is built from it.
    HeadlessGame session;
    Level* level;
};

// Sets only the local position; the world place follows at the next updateSceneGraph, which pass()
// does.
void placeAt(Ogre::SceneNode* node, const Ogre::Vector3& where) {
    node->setPosition(where);
}

// A fresh invader's energy, from the enemy table.
int fullEnergy(const char* enemyType) {
    // Dereferences the lookup, so the type name must be in the enemy table.
    return findEnemyType(enemyType)->energy;
}

// What one of the player's bolts costs an invader, by the damage table.
int playerBolt(const Level& level) {
    // The damage table's value for a friendly laser of the player's ship type's laser class.
    return damageOf(FRIENDLY_LASER, level.mainShip->type->laserClass);
}

// Which friendly ship fires a ShotCase.
enum Shooter { PLAYER, WINGMAN };

struct ShotCase {
    Shooter shooter;
    bool missile;
    const char* prefix; // of the shot's name
    // The value the hit record's "rule" field must carry for this shot.
    int rule;
};

struct MissionShots {
    int mission;
    std::vector<ShotCase> shots;
};

// Each mission hits one cylon with every friendly shot in turn; mission 7 has only laser cases.
TEST(CollisionManager, FriendlyShotsDoTheDamageOfTheirClassToTheInvaderTheyMeet) {
    // The prefixes differ by mission (1, 2, 3), as the shots' names do.
    const MissionShots missions[] = {
        {1,
         {{PLAYER, false, "mainlase1_", 2},
          {PLAYER, true, "mainmiss1_", 4},
          {WINGMAN, false, "partlase1_", 6},
          {WINGMAN, true, "partmiss1_", 7}}},
        {4,
         {{PLAYER, false, "mainlase2_", 2},
          {PLAYER, true, "mainmiss2_", 4},
          {WINGMAN, false, "partlase2_", 6},
          {WINGMAN, true, "partmiss2_", 7}}},
        {7, {{PLAYER, false, "mainlase3_", 2}, {WINGMAN, false, "partlase3_", 6}}},
    };
    for (const MissionShots& m : missions) {
        CollisionTest test(m.mission);
        EnemyShip& enemy = addEnemy(test.level, "cylon", TARGET, 1);
        // The expected energy is carried across the cases, since all shots hit the same invader.
        int energy = enemy.energy;
        for (const ShotCase& c : m.shots) {
            SCOPED_TRACE(c.prefix);
            MainShip* player = test.level->mainShip;
            PartnerShip* wingman = test.level->partnerShip;
            if (c.missile)
                c.shooter == PLAYER ? player->fireMissile() : wingman->fireMissile();
            else
                c.shooter == PLAYER ? player->fireLaser() : wingman->fireLaser();
            // The shot just fired flies clear before it is placed by hand.
            test.flyASecond();
            // Cleared after the flight, so the checks below see only what this pass records.
            test.session.clearTrace();
            std::vector<Laser>& lasers = c.shooter == PLAYER ? player->activeLasers : wingman->activeLasers;
            std::vector<Missile>& missiles =
                c.shooter == PLAYER ? player->activeMissiles : wingman->activeMissiles;
            // The shot under test is the last one fired, at the back of its list.
            ASSERT_FALSE(c.missile ? missiles.empty() : lasers.empty());
            Ogre::SceneNode* shot = c.missile ? missiles.back().node : lasers.back().node;
            const std::string name = c.missile ? missiles.back().name : lasers.back().name;
            // compare returning 0 means the name starts with the prefix, e.g. "mainlase1_40" with
            // "mainlase1_".
            ASSERT_EQ(name.compare(0, std::string(c.prefix).size(), c.prefix), 0) << name;
            placeAt(shot, TARGET);
            test.pass();

            // The wingman flies a copy of the player's ship, with its weapons.
            const ShipType& type = *(c.shooter == PLAYER ? player->type : wingman->type);
            // The class comes from the shooter's own ship type, which for the wingman is
            // wingman->type.
            const int damage = c.missile ? damageOf(FRIENDLY_MISSILE, type.missileClass)
                                         : damageOf(FRIENDLY_LASER, type.laserClass);
            EXPECT_GT(damage, 0) << "every weapon the player's side carries does damage";
            energy -= damage;
            EXPECT_EQ(enemy.energy, energy);
            // State 2 is the state the tests read as a shot that has burst.
            EXPECT_EQ(c.missile ? missiles.back().state : lasers.back().state, 2) << "the shot explodes";
            EXPECT_EQ(effectsPlayed(test.session),
                      std::vector<std::string>{c.missile ? "missileExplosion" : "laserExplosion"});
            const std::vector<TraceRecord> hits = test.hits();
            ASSERT_EQ(hits.size(), 1u);
            EXPECT_EQ(hits[0].at("rule"), std::to_string(c.rule));
            EXPECT_EQ(hits[0].at("first"), name);
            // The invader's name is built from its index 1 and its type.
            EXPECT_EQ(hits[0].at("second"), "enemship1Cylon");
            EXPECT_EQ(hits[0].at("damage"), std::to_string(damage));
            EXPECT_EQ(hits[0].at("energy"), std::to_string(energy));
        }
    }
}

// One invader per case, all firing at the same player, whose expected energy is carried across the
// five hits.
TEST(CollisionManager, InvaderShotsDoTheDamageOfTheirClassToThePlayer) {
    // Invaders of each laser class, and of each missile class.
    struct EnemyShot {
        const char* type;
        bool missile;
        int rule;
    };
    const EnemyShot cases[] = {
        {"razor", false, 3}, {"demineship", false, 3}, {"cylon", false, 3},
        {"razor", true, 5},  {"jalthi", true, 5},
    };
    CollisionTest test(1);
    MainShip* player = test.level->mainShip;
    int energy = player->energy;
    // Numbers each invader and spaces it 400 units further along x: index 1 sits at (400, 400,
    // -300), index 5 at (2000, 400, -300).
    int index = 1;
    for (const EnemyShot& c : cases) {
        SCOPED_TRACE(c.type);
        test.session.clearTrace();
        EnemyShip& enemy = addEnemy(test.level, c.type, TARGET + Ogre::Vector3(400.0f * index, 0, 0), index);
        index++;
        c.missile ? enemy.fireMissile() : enemy.fireLaser();
        Ogre::SceneNode* shot = c.missile ? enemy.activeMissiles.back().node : enemy.activeLasers.back().node;
        const std::string name =
            c.missile ? enemy.activeMissiles.back().name : enemy.activeLasers.back().name;
        // The shot is put at the player's node position so it meets the player's hull.
        placeAt(shot, player->shipNode->getPosition());
        test.pass();

        // The enemy side of the damage table, by the firing invader's class.
        const int damage = c.missile ? damageOf(ENEMY_MISSILE, enemy.type->missileClass)
                                     : damageOf(ENEMY_LASER, enemy.type->laserClass);
        EXPECT_GT(damage, 0);
        energy -= damage;
        EXPECT_EQ(player->energy, energy);
        EXPECT_EQ(c.missile ? enemy.activeMissiles.back().state : enemy.activeLasers.back().state, 2);
        // The blast of the shot, and the player's own hull taking it.
        EXPECT_EQ(effectsPlayed(test.session),
                  (std::vector<std::string>{c.missile ? "missileExplosion" : "laserExplosion", "hullHit"}));
        const std::vector<TraceRecord> hits = test.hits();
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].at("rule"), std::to_string(c.rule));
        EXPECT_EQ(hits[0].at("first"), "mainship");
        EXPECT_EQ(hits[0].at("second"), name);
        EXPECT_EQ(hits[0].at("energy"), std::to_string(energy));
    }
}

// One fireLaser call leaves two bolts, each put on its own razor; the first pass is expected to
// settle only one of them.
TEST(CollisionManager, OneHitAFrameTheOtherWaitsForTheNextPass) {
    CollisionTest test(1);
    addEnemy(test.level, "razor", TARGET, 1);
    addEnemy(test.level, "razor", SECOND_TARGET, 2);
    MainShip* player = test.level->mainShip;
    player->fireLaser();
    placeAt(player->activeLasers[0].node, TARGET);
    placeAt(player->activeLasers[1].node, SECOND_TARGET);
    test.pass();
    const EnemyShip& first = *test.level->enemies[0];
    const EnemyShip& second = *test.level->enemies[1];
    const int full = fullEnergy("razor");
    const int hit = full - playerBolt(*test.level);
    // Summed because either pair may be the one taken: one razor keeps full energy and the other
    // is down one bolt. With full 100 and a bolt of 20, say, the sum is 100 + 80.
    EXPECT_EQ(first.energy + second.energy, full + hit);
    // One bolt has burst (state 2); the other is still in flight (state 1) and is settled by the
    // next pass.
    EXPECT_EQ(player->activeLasers[0].state + player->activeLasers[1].state, 1 + 2);
    test.pass();
    EXPECT_EQ(first.energy, hit);
    EXPECT_EQ(second.energy, hit);
    EXPECT_EQ(test.hits().size(), 2u);
}

// A razor is hit bolt after bolt until its energy drops below 1; only the last bolt may destroy
// it.
TEST(CollisionManager, BoltsWearAnInvaderDownAndTheOneThatTakesItBelowOneDestroysIt) {
    CollisionTest test(4);
    EnemyShip& razor = addEnemy(test.level, "razor", TARGET, 1);
    MainShip* player = test.level->mainShip;
    const int bolt = playerBolt(*test.level);
    ASSERT_GT(bolt, 0);
    // E.g. with full energy 50 and a bolt of 20, the energies go 30, 10, then -10, and the third
    // pass destroys it.
    for (int energy = fullEnergy("razor"); energy >= 1;) {
        player->fireLaser();
        test.flyASecond();
        placeAt(player->activeLasers.back().node, TARGET);
        test.pass();
        energy -= bolt;
        ASSERT_EQ(razor.energy, energy);
        // The razor is expected to be in its first explosion frame in the pass whose bolt takes it
        // below 1, and flying before that.
        EXPECT_EQ(razor.lifeState, energy < 1 ? SHIP_FIRST_EXPLOSION_FRAME : SHIP_FLYING);
    }
    // Only one destruction is traced across all the passes.
    EXPECT_EQ(test.session.traced("enemyDestroyed").size(), 1u);
}

// Energy set to 5 so that one mission 7 bolt takes the jalthi below zero, not just to it.
TEST(CollisionManager, ABoltThatTakesAnInvaderBelowZeroDestroysItInTheFrameOfTheHit) {
    CollisionTest test(7);
    EnemyShip& jalthi = addEnemy(test.level, "jalthi", TARGET, 1);
    jalthi.energy = 5;
    test.level->mainShip->fireLaser();
    placeAt(test.level->mainShip->activeLasers.back().node, TARGET);
    test.pass();
    EXPECT_EQ(jalthi.energy, 5 - playerBolt(*test.level));
    EXPECT_LT(jalthi.energy, 0);
    EXPECT_EQ(jalthi.lifeState, SHIP_FIRST_EXPLOSION_FRAME);
}

// Both models follow their ships' nodes, as the flight steps leave them.
void placeModels(Level* level) {
    // The collision models follow the nodes only when this is called; the ramming tests need it,
    // since the razor is placed on the player's position.
    level->mainShip->updateCollisionTransform();
    for (const auto& enemy : level->enemies)
        enemy->updateCollisionTransform();
}

// A razor at the origin overlaps the player; both lose RAMMING_DAMAGE and both are knocked back
// under rule 1.
TEST(CollisionManager, RammingCostsBothShipsAndKnocksBothBack) {
    CollisionTest test(1);
    EnemyShip& razor = addEnemy(test.level, "razor", Ogre::Vector3::ZERO, 1);
    placeModels(test.level);
    test.pass();
    MainShip* player = test.level->mainShip;
    EXPECT_EQ(player->energy, player->type->energy - RAMMING_DAMAGE);
    EXPECT_EQ(razor.energy, fullEnergy("razor") - RAMMING_DAMAGE);
    EXPECT_TRUE(player->knockedBack);
    EXPECT_TRUE(razor.knockedBack);
    EXPECT_EQ(effectsPlayed(test.session), std::vector<std::string>{"hullHit"});
    const std::vector<TraceRecord> hits = test.hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].at("rule"), "1");
    EXPECT_EQ(hits[0].at("first"), "mainship");
    EXPECT_EQ(hits[0].at("second"), "enemship1Razor");
    EXPECT_EQ(hits[0].at("damage"), std::to_string(RAMMING_DAMAGE));
}

// With 20 and 10 energy, one ramming is expected to leave both ships at or below the point where
// each is destroyed in the same pass.
TEST(CollisionManager, AFatalRammingDestroysThePlayerFirstThenTheInvader) {
    CollisionTest test(1);
    EnemyShip& razor = addEnemy(test.level, "razor", Ogre::Vector3::ZERO, 1);
    MainShip* player = test.level->mainShip;
    player->energy = 20;
    razor.energy = 10;
    placeModels(test.level);
    test.pass();
    EXPECT_EQ(player->energy, 20 - RAMMING_DAMAGE);
    EXPECT_EQ(razor.energy, 10 - RAMMING_DAMAGE);
    EXPECT_EQ(player->lifeState, SHIP_FIRST_EXPLOSION_FRAME);
    EXPECT_EQ(razor.lifeState, SHIP_FIRST_EXPLOSION_FRAME);
    // The wingman's explosion sound comes with the player's destruction.
    EXPECT_EQ(effectsPlayed(test.session),
              (std::vector<std::string>{"hullHit", "esplosioneBoss", "esplosione"}));
}

// What the screen shows touching: models built from both visible hulls, triangle by triangle.
bool hullsTouch(const ShipCore& a, const ShipCore& b) {
    // Full transforms, scale included, so these models match the hulls as drawn, independent of
    // the manager's own models.
    const Ogre::Matrix4 aFull = a.shipNode->_getFullTransform(), bFull = b.shipNode->_getFullTransform();
    std::unique_ptr<CollisionModel3D> aModel(buildCollisionModel(a.shipEntity, &aFull));
    std::unique_ptr<CollisionModel3D> bModel(buildCollisionModel(b.shipEntity, &bFull));
    // Owned by the unique_ptrs and freed on return.
    return bruteForceCollision(*aModel, *bModel);
}

// The box test alone would call this a ramming; the second razor shows the pass still settles a
// later bolt hit.
TEST(CollisionManager, BoxesThatMeetWithoutTheHullsTouchingAreNoRammingAndThePassGoesOn) {
    CollisionTest test(1);
    MainShip* player = test.level->mainShip;
    // Above and beside the player's ship: the boxes overlap by a unit or so, the flat hulls do not.
    addEnemy(test.level, "razor", Ogre::Vector3(5, 5, 0), 1);
    addEnemy(test.level, "razor", SECOND_TARGET, 2);
    placeModels(test.level);
    player->fireLaser();
    test.flyASecond();
    placeAt(player->activeLasers.back().node, SECOND_TARGET);
    test.session.engine->updateSceneGraph();
    // The boxes must overlap while the hulls stay apart, or the case shows nothing.
    ASSERT_TRUE(player->shipEntity->getWorldBoundingBox().intersects(
        test.level->enemies[0]->shipEntity->getWorldBoundingBox()));
    ASSERT_FALSE(hullsTouch(*player, *test.level->enemies[0]));
    test.pass();
    EXPECT_EQ(player->energy, player->type->energy);
    EXPECT_FALSE(player->knockedBack);
    EXPECT_EQ(test.level->enemies[0]->energy, fullEnergy("razor"));
    // The bolt on the second razor is still counted in the same pass.
    EXPECT_EQ(test.level->enemies[1]->energy, fullEnergy("razor") - playerBolt(*test.level));
}

// The bolt's explosion shares the bolt's name, yet its fire overlapping the razor adds no second
// hit.
TEST(CollisionManager, AnExplodingBoltsFireCarriesItsNameButIsNoEntityAndHitsNothing) {
    CollisionTest test(1);
    EnemyShip& enemy = addEnemy(test.level, "razor", TARGET, 1);
    MainShip* player = test.level->mainShip;
    player->fireLaser();
    Laser& bolt = player->activeLasers.back();
    placeAt(bolt.node, TARGET);
    test.pass();
    const int hit = fullEnergy("razor") - playerBolt(*test.level);
    ASSERT_EQ(enemy.energy, hit);
    ASSERT_NE(bolt.explosionSystem, nullptr);
    EXPECT_EQ(bolt.explosionSystem->getName(), bolt.name);

    // Runs the particles for 0.1 seconds so that the fire has an extent to overlap with.
    runParticles(bolt.explosionSystem, 0.1f);
    test.session.engine->updateSceneGraph();
    ASSERT_TRUE(
        bolt.explosionSystem->getWorldBoundingBox().intersects(enemy.shipEntity->getWorldBoundingBox()))
        << "the fire overlaps the invader";
    test.pass();
    EXPECT_EQ(enemy.energy, hit);
    EXPECT_EQ(test.hits().size(), 1u);
}

TEST(CollisionManager, AWeaponClassOutsideItsRangeDoesNoDamage) {
    CollisionTest test(1);
    EnemyShip& enemy = addEnemy(test.level, "razor", TARGET, 1);
    MainShip* player = test.level->mainShip;

    // Classes 7 and 0 for a laser; each bolt still bursts but does no damage.
    for (int weaponClass : {7, 0}) {
        SCOPED_TRACE(weaponClass);
        player->laserTag.weaponClass = weaponClass;
        player->fireLaser();
        placeAt(player->activeLasers.back().node, TARGET);
        test.pass();
        EXPECT_EQ(enemy.energy, fullEnergy("razor"));
        EXPECT_EQ(player->activeLasers.back().state, 2) << "it still bursts on the hull";
        // The burst bolt is retired before the next class is fired.
        test.retirePlayerShots();
        ASSERT_TRUE(player->activeLasers.empty());
    }
    // No missile has class 3.
    player->missileTag.weaponClass = 3;
    player->fireMissile();
    placeAt(player->activeMissiles.back().node, TARGET);
    test.pass();
    EXPECT_EQ(enemy.energy, fullEnergy("razor"));
    EXPECT_EQ(player->activeMissiles.back().state, 2);

    enemy.laserTag.weaponClass = 4;
    enemy.fireLaser();
    placeAt(enemy.activeLasers.back().node, player->shipNode->getPosition());
    test.pass();
    EXPECT_EQ(player->energy, player->type->energy);
    EXPECT_EQ(enemy.activeLasers.back().state, 2);

    const std::vector<TraceRecord> hits = test.hits();
    // Two player lasers, one player missile and one invader laser: four hits, each with damage
    // "0".
    ASSERT_EQ(hits.size(), 4u);
    for (const TraceRecord& hit : hits)
        EXPECT_EQ(hit.at("damage"), "0");
}

// Only shots and ships the level tracks take part; look-alikes and an invader outside the wave do
// not.
TEST(CollisionManager, OnlyTheShipsAndShotsOfTheLevelCollide) {
    CollisionTest test(1);
    EnemyShip& first = addEnemy(test.level, "razor", TARGET, 1);
    addEnemy(test.level, "razor", SECOND_TARGET, 2);
    MainShip* player = test.level->mainShip;
    Ogre::SceneManager* scene = game.sceneManager;
    // A bolt-shaped entity no ship made, on an invader; an invader outside the wave, on the
    // player's ship, with its bolt there too.
    scene->getRootSceneNode()
        ->createChildSceneNode("stray", TARGET)
        ->attachObject(scene->createEntity("mainlase1_99", "laser1.mesh"));
    Ogre::Entity* outsiderTemplate = scene->createEntity("outsiderTemplate", "razor.mesh");
    // Built with index 77 on the player's position, but never added to level->enemies.
    EnemyShip outsider(game, "razor", player->shipNode->getPosition(), 77, outsiderTemplate, test.level);
    outsider.updateCollisionTransform();
    placeModels(test.level);
    outsider.fireLaser();
    placeAt(outsider.activeLasers.back().node, player->shipNode->getPosition());
    player->fireLaser();
    placeAt(player->activeLasers.back().node, SECOND_TARGET);
    test.pass();

    EXPECT_EQ(first.energy, fullEnergy("razor"));
    EXPECT_EQ(test.level->enemies[1]->energy, fullEnergy("razor") - playerBolt(*test.level));
    EXPECT_EQ(player->energy, player->type->energy);
    EXPECT_EQ(outsider.energy, fullEnergy("razor"));
    // The one hit is the player's bolt on the second razor.
    EXPECT_EQ(test.hits().size(), 1u);
}

// Pairs that no rule covers are ignored: invader shots and an invader hull meeting the wingman,
// and the player's bolt meeting his own ship.
TEST(CollisionManager, WhatNoRuleNamesPassesThrough) {
    CollisionTest test(1);
    addEnemy(test.level, "razor", TARGET, 1);
    addEnemy(test.level, "jalthi", SECOND_TARGET, 2);
    MainShip* player = test.level->mainShip;
    PartnerShip* wingman = test.level->partnerShip;
    EnemyShip& shooter = *test.level->enemies[0];
    shooter.fireLaser();
    shooter.fireMissile();
    // Into the wingman: an invader's bolt and missile, and another invader's hull, which the
    // shots meet there too. Into the player's ship: his own bolt.
    wingman->shipNode->_update(false, true);
    const Ogre::Vector3 wingmanAt = wingman->shipNode->_getDerivedPosition();
    placeAt(shooter.activeLasers.back().node, wingmanAt);
    placeAt(shooter.activeMissiles.back().node, wingmanAt);
    placeAt(test.level->enemies[1]->shipNode, wingmanAt);
    player->fireLaser();
    placeAt(player->activeLasers.back().node, player->shipNode->getPosition());
    test.pass();

    EXPECT_TRUE(test.hits().empty());
    EXPECT_EQ(player->energy, player->type->energy);
    EXPECT_EQ(test.level->enemies[0]->energy, fullEnergy("razor"));
    EXPECT_EQ(test.level->enemies[1]->energy, fullEnergy("jalthi"));
}

// Laser [0] is named "mainlase1_40" and [1] "mainlase1_39"; "_39" sorts before "_40" at '3' < '4',
// so the pass takes bolt [1] on invader 1 first, though bolt [0] comes first in the list.
TEST(CollisionManager, TheHitOfAFrameIsThePairWhoseNamesSortFirstNotTheFirstFound) {
    CollisionTest test(1);
    // Found in the order of the bolts, the second bolt's pair sorts first: invader 1, then 2.
    EnemyShip& first = addEnemy(test.level, "razor", TARGET, 1);
    EnemyShip& second = addEnemy(test.level, "razor", SECOND_TARGET, 2);
    MainShip* player = test.level->mainShip;
    player->fireLaser();
    ASSERT_EQ(player->activeLasers.size(), 2u);
    ASSERT_EQ(player->activeLasers[0].name, "mainlase1_40");
    ASSERT_EQ(player->activeLasers[1].name, "mainlase1_39");
    placeAt(player->activeLasers[0].node, SECOND_TARGET);
    placeAt(player->activeLasers[1].node, TARGET);
    test.pass();
    EXPECT_EQ(first.energy, fullEnergy("razor") - playerBolt(*test.level));
    EXPECT_EQ(second.energy, fullEnergy("razor"));
    test.pass();
    EXPECT_EQ(second.energy, fullEnergy("razor") - playerBolt(*test.level));

    const std::vector<TraceRecord> hits = test.hits();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].at("first"), "mainlase1_39");
    EXPECT_EQ(hits[0].at("second"), "enemship1Razor");
    EXPECT_EQ(hits[1].at("first"), "mainlase1_40");
    EXPECT_EQ(hits[1].at("second"), "enemship2Razor");
}

// The bolt pair ("mainlase1_…") sorts before the ramming pair ("mainship") at 'l' < 's', so the
// bolt hit is settled first and the ramming waits for the next pass.
TEST(CollisionManager, ABoltOnOneInvaderComesBeforeRammingAnotherWhoseNameSortsLater) {
    CollisionTest test(1);
    EnemyShip& shot = addEnemy(test.level, "razor", TARGET, 1);
    EnemyShip& rammed = addEnemy(test.level, "razor", Ogre::Vector3::ZERO, 2);
    placeModels(test.level);
    MainShip* player = test.level->mainShip;
    player->fireLaser();
    // Leaves the unplaced bolt clear of the invader at the origin.
    test.flyASecond(); // the other bolt clear of the rammed invader
    placeAt(player->activeLasers.back().node, TARGET);
    test.pass();
    EXPECT_EQ(shot.energy, fullEnergy("razor") - playerBolt(*test.level));
    EXPECT_EQ(rammed.energy, fullEnergy("razor"));
    EXPECT_FALSE(player->knockedBack);
    test.pass();
    EXPECT_EQ(rammed.energy, fullEnergy("razor") - RAMMING_DAMAGE);
    EXPECT_EQ(player->energy, player->type->energy - RAMMING_DAMAGE);

    const std::vector<TraceRecord> hits = test.hits();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].at("rule"), "2");
    EXPECT_EQ(hits[1].at("rule"), "1");
}

// A bolt just inside the cylon's box at either side still hits. The razor to the left keeps the
// cylon from being the first invader along x.
TEST(CollisionManager, ABoltAtEitherEdgeOfTheWidestInvaderHitsIt) {
    struct EdgeCase {
        const char* edge;
        bool right;
    };
    for (const EdgeCase& c : {EdgeCase{"left", false}, EdgeCase{"right", true}}) {
        SCOPED_TRACE(c.edge);
        CollisionTest test(1);
        // A narrow invader to the left, so that the widest one is not the first along x.
        addEnemy(test.level, "razor", TARGET - Ogre::Vector3(200, 0, 0), 1);
        EnemyShip& cylon = addEnemy(test.level, "cylon", TARGET, 2);
        test.session.engine->updateSceneGraph();
        const Ogre::AxisAlignedBox hull = cylon.shipEntity->getWorldBoundingBox();
        ASSERT_GT(hull.getSize().x, test.level->enemies[0]->shipEntity->getWorldBoundingBox().getSize().x);
        MainShip* player = test.level->mainShip;
        player->fireLaser();
        Laser& bolt = player->activeLasers.back();
        placeAt(bolt.node, TARGET);
        test.session.engine->updateSceneGraph();
        const Ogre::AxisAlignedBox boltBox = bolt.entity->getWorldBoundingBox();
        // Just inside the edge: the bolt's box reaches a unit into the hull's.
        const float x = c.right ? hull.getMaximum().x - 1 - (boltBox.getMinimum().x - TARGET.x)
                                : hull.getMinimum().x + 1 - (boltBox.getMaximum().x - TARGET.x);
        placeAt(bolt.node, Ogre::Vector3(x, TARGET.y, TARGET.z));
        test.pass();
        EXPECT_EQ(cylon.energy, fullEnergy("cylon") - playerBolt(*test.level));
        EXPECT_EQ(test.hits().size(), 1u);
    }
}

// Energy one above the mildest picture's limit, so one razor bolt takes the player into that
// picture.
TEST(CollisionManager, AHitOnThePlayerShowsTheDamagePictureItReaches) {
    CollisionTest test(1);
    MainShip* player = test.level->mainShip;
    EnemyShip& razor = addEnemy(test.level, "razor", TARGET, 1);
    // The mildest picture is the last of DAMAGE_PICTURE_STEPS.
    const DamagePicture& mildest = player->type->damagePictures[DAMAGE_PICTURE_STEPS - 1];
    player->energy = mildest.maxEnergy + 1;
    razor.fireLaser();
    placeAt(razor.activeLasers.back().node, player->shipNode->getPosition());
    test.pass();
    ASSERT_LE(player->energy, mildest.maxEnergy);
    EXPECT_EQ(test.level->hud->energyElement->getMaterialName(), mildest.material);
}

// The hull as the screen shows it: every point of the ship's mesh placed by its node.
std::vector<Ogre::Vector3> visibleHull(const ShipCore& ship) {
    // The full transform, so the points carry the node's scale as drawn.
    const Ogre::Matrix4 full = ship.shipNode->_getFullTransform();
    MeshTriangles mesh;
    readMeshTriangles(*ship.shipEntity->getMesh(), &full, mesh);
    std::vector<Ogre::Vector3> points;
    // The points come as flat x, y, z triples; k steps three floats per point.
    for (size_t k = 0; k + 2 < mesh.points.size(); k += 3)
        points.emplace_back(mesh.points[k], mesh.points[k + 1], mesh.points[k + 2]);
    return points;
}

// The hull's point furthest along the direction.
Ogre::Vector3 outermost(const std::vector<Ogre::Vector3>& hull, const Ogre::Vector3& direction) {
    // at(0) throws on an empty hull; on ties the earliest point is kept.
    Ogre::Vector3 best = hull.at(0);
    for (const Ogre::Vector3& p : hull) {
        if (p.dotProduct(direction) > best.dotProduct(direction))
            best = p;
    }
    return best;
}

// Puts the shot so that its box reaches `reach` units past the point, against the direction
// (a negative reach leaves a gap), centred on the point across it.
void touchPoint(Ogre::SceneNode* shot, Ogre::Entity* entity, const Ogre::Vector3& point,
                const Ogre::Vector3& direction, float reach, HeadlessGame& session) {
    // The first placement only measures where the box sits relative to the node.
    placeAt(shot, point);
    session.engine->updateSceneGraph();
    const Ogre::AxisAlignedBox box = entity->getWorldBoundingBox();
    const Ogre::Vector3 centreOffset = box.getCenter() - point;
    // The box's half extent along the direction, assuming an axis-aligned unit direction.
    const float halfDepth = std::fabs(box.getHalfSize().dotProduct(direction));
    const Ogre::Vector3 along = direction * direction.dotProduct(centreOffset);
    const Ogre::Vector3 across = centreOffset - along;
    // This moves the box centre to point + direction × (halfDepth − reach), so its near face lies
    // reach units past the point. With halfDepth 2 and reach 0.2, the centre is 1.8 out and the
    // face 0.2 in.
    placeAt(shot, point - across - along + direction * (halfDepth - reach));
}

// Bolts placed from the hull's outermost drawn points hit when they reach in 0.2 units and miss
// with a one-unit gap, on either ship.
TEST(CollisionManager, ABoltThatGrazesTheVisibleEdgeOfAScaledHullHitsIt) {
    struct GrazeCase {
        const char* what;
        const char* invader;
        bool onPlayer;      // an invader's bolt on the player's hull, else the player's on the invader
        Ogre::Vector3 side; // the edge grazed, seen from the hull
        float reach;        // how far the bolt's box reaches into the hull; negative: a gap
        bool hits;
    };
    const Ogre::Vector3 right = Ogre::Vector3::UNIT_X, up = Ogre::Vector3::UNIT_Y;
    const GrazeCase cases[] = {
        {"razor's right edge", "razor", false, right, 0.2f, true},
        {"razor's left edge", "razor", false, -right, 0.2f, true},
        {"razor's top", "razor", false, up, 0.2f, true},
        {"past the razor's right edge", "razor", false, right, -1.0f, false},
        {"player's right edge", "razor", true, right, 0.2f, true},
        {"player's top", "razor", true, up, 0.2f, true},
        {"past the player's right edge", "razor", true, right, -1.0f, false},
    };
    for (const GrazeCase& c : cases) {
        SCOPED_TRACE(c.what);
        CollisionTest test(1);
        MainShip* player = test.level->mainShip;
        EnemyShip& razor = addEnemy(test.level, c.invader, TARGET, 1);
        test.session.engine->updateSceneGraph();
        ShipCore& target = c.onPlayer ? static_cast<ShipCore&>(*player) : razor;
        // The target's node must be scaled, or the case would not test scaling.
        ASSERT_NE(target.shipNode->_getDerivedScale(), Ogre::Vector3::UNIT_SCALE);
        // The drawn hull's outermost point toward the grazed side.
        const Ogre::Vector3 edge = outermost(visibleHull(target), c.side);
        ShipCore& shooter = c.onPlayer ? static_cast<ShipCore&>(razor) : *player;
        shooter.fireLaser();
        Laser& bolt = shooter.activeLasers.back();
        touchPoint(bolt.node, bolt.entity, edge, c.side, c.reach, test.session);
        const int before = target.energy;
        test.pass();
        // A hit shows as lost energy and one traced record; a miss as neither.
        EXPECT_EQ(target.energy < before, c.hits) << "edge at " << edge;
        EXPECT_EQ(test.hits().size(), c.hits ? 1u : 0u);
    }
}

// Each invader type is slid right from the player's position until the drawn hulls stop touching,
// then set back to the last touching place.
TEST(CollisionManager, HullsThatTouchOnScreenRamAndHullsThatDoNotPassEachOther) {
    // An invader slid in from the side until the hulls on screen just touch, then a little further
    // away; either way round the scale of both nodes counts once.
    const float SLIDE_STEP = 0.25f;
    const float APART = 1.0f;
    for (const char* type : {"razor", "cylon", "jalthi"}) {
        SCOPED_TRACE(type);
        CollisionTest test(1);
        MainShip* player = test.level->mainShip;
        EnemyShip& enemy = addEnemy(test.level, type, player->shipNode->getPosition(), 1);
        Ogre::Vector3 at = player->shipNode->getPosition();
        test.session.engine->updateSceneGraph();
        ASSERT_TRUE(hullsTouch(*player, enemy));
        // Steps of 0.25 units, so the last touching place is found to within one step.
        while (hullsTouch(*player, enemy)) {
            at.x += SLIDE_STEP;
            enemy.shipNode->setPosition(at);
            test.session.engine->updateSceneGraph();
        }
        // One step back, to where hullsTouch last held.
        at.x -= SLIDE_STEP;
        enemy.shipNode->setPosition(at);
        placeModels(test.level);
        test.pass();
        EXPECT_EQ(test.hits().size(), 1u) << "touching at x " << at.x;
        EXPECT_EQ(player->energy, player->type->energy - RAMMING_DAMAGE);

        test.session.clearTrace();
        enemy.shipNode->setPosition(at + Ogre::Vector3(APART, 0, 0));
        // The knockback flags are cleared so the second pass starts from no ramming.
        player->knockedBack = enemy.knockedBack = false;
        placeModels(test.level);
        test.pass();
        // One unit further apart, no pair is expected to be recorded.
        EXPECT_TRUE(test.hits().empty()) << "apart at x " << at.x + APART;
    }
}

} // namespace
