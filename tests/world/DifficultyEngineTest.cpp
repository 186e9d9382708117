// The difficulty levels reach the fight: a mission built at a level flies its invaders with that
// level's dice and turns, and the player's hull takes that level's damage. Veteran is the game
// as designed, number for number.
#include "ships/Difficulty.h"

#include "flow/GameController.h"
#include "options/Settings.h"
#include "session/AppState.h"
#include "ships/EnemyFleet.h"
#include "ships/EnemyShip.h"
#include "ships/MainShip.h"
#include "support/MissionFixtures.h"
#include "world/Level.h"

#include <OgreSceneNode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

const Difficulty LEVELS[] = {DIFFICULTY_RECRUIT, DIFFICULTY_PILOT, DIFFICULTY_VETERAN, DIFFICULTY_ACE};
const unsigned DICE_SEED = 11;
const float STEP = 1.0f / 60.0f;
const int FIRE_STEPS = 1200; // 20 s of pursuit
// Before the veteran's four missiles are all gone.
const int MISSILE_STEPS = 600;
// Far enough ahead that the invader pursues all along: the dice it draws are the same at every level.
const Ogre::Vector3 FAR_AHEAD(0, 0, -2500);

// The level the next mission is built at, once the game has read its settings; back to the
// default after the test.
class AtLevel {
public:
    explicit AtLevel(Difficulty difficulty) { settings.difficulty = difficulty; }
    ~AtLevel() { settings.difficulty = DEFAULT_DIFFICULTY; }
};

TEST(Difficulty, VeteranIsTheDefaultAndKeepsTheDesignsDiceBitForBit) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    EXPECT_STREQ(level->difficulty.name, difficultyLevel(DIFFICULTY_VETERAN).name);
    const FireDice dice = fireDice(level->difficulty);
    EXPECT_EQ(dice.laserBelow, ENEMY_LASER_CHANCE_BELOW);
    EXPECT_EQ(dice.missileFrom, ENEMY_MISSILE_CHANCE_FROM);
    EXPECT_EQ(level->difficulty.damageToPlayer, 1.0f);
    EXPECT_EQ(level->difficulty.enemyTurn, 1.0f);
}

TEST(Difficulty, EachLevelsNameReadsBackAsThatLevel) {
    for (Difficulty difficulty : LEVELS) {
        Difficulty read = DIFFICULTY_COUNT;
        ASSERT_TRUE(difficultyFromName(difficultyLevel(difficulty).name, &read));
        EXPECT_EQ(read, difficulty);
    }
    Difficulty untouched = DIFFICULTY_PILOT;
    EXPECT_FALSE(difficultyFromName("hard", &untouched));
    EXPECT_EQ(untouched, DIFFICULTY_PILOT);
}

struct Salvos {
    int lasers = 0;
    int missiles = 0;
};

// An invader pursuing from afar, the same dice at every level: the salvos and missiles it fires.
Salvos fireOverSteps(Difficulty difficulty) {
    HeadlessGame session;
    AtLevel atLevel(difficulty);
    Level* level = quietMission(session, 1);
    EnemyShip& razor = addEnemy(level, "razor", level->mainShip->shipNode->getPosition() + FAR_AHEAD, 1);
    std::srand(DICE_SEED);
    Salvos fired;
    for (int step = 0; step < FIRE_STEPS; ++step) {
        // A salvo heats the guns, which otherwise only cool; a missile leaves the magazine.
        const float heat = razor.laserHeat;
        const size_t magazine = razor.missilePool.size();
        updateEnemyFleet(STEP, level->enemies, *level->mainShip, level->difficulty);
        fired.lasers += razor.laserHeat > heat ? 1 : 0;
        if (step < MISSILE_STEPS)
            fired.missiles += razor.missilePool.size() < magazine ? 1 : 0;
        EXPECT_FALSE(razor.evading) << "the dice would differ";
    }
    return fired;
}

TEST(Difficulty, AnInvaderFiresAsOftenAsItsLevelsFireChanceLetsIt) {
    Salvos fired[DIFFICULTY_COUNT];
    for (Difficulty difficulty : LEVELS)
        fired[difficulty] = fireOverSteps(difficulty);
    for (int level = 1; level < DIFFICULTY_COUNT; ++level) {
        SCOPED_TRACE(difficultyLevel(static_cast<Difficulty>(level)).name);
        EXPECT_GE(fired[level].lasers, fired[level - 1].lasers);
        EXPECT_GE(fired[level].missiles, fired[level - 1].missiles);
    }
    EXPECT_LT(fired[DIFFICULTY_RECRUIT].lasers, fired[DIFFICULTY_VETERAN].lasers);
    EXPECT_LT(fired[DIFFICULTY_RECRUIT].missiles, fired[DIFFICULTY_VETERAN].missiles);
    EXPECT_GT(fired[DIFFICULTY_RECRUIT].lasers, 0) << "the easiest invader still fires";
}

// The angle one step turns an invader that flies across the player's bearing.
float degreesTurnedInAStep(Difficulty difficulty) {
    HeadlessGame session;
    AtLevel atLevel(difficulty);
    Level* level = quietMission(session, 1);
    const Ogre::Vector3 player = level->mainShip->shipNode->getPosition();
    EnemyShip& razor = addEnemy(level, "razor", player + Ogre::Vector3(800, 0, 0), 1);
    razor.shipNode->lookAt(player + Ogre::Vector3(800, 0, -800), Ogre::Node::TS_WORLD, Ogre::Vector3::UNIT_Z);
    const Ogre::Quaternion before = razor.shipNode->getOrientation();
    std::srand(DICE_SEED);
    updateEnemyFleet(0.0001f, level->enemies, *level->mainShip, level->difficulty);
    Ogre::Radian turned;
    Ogre::Vector3 axis;
    (before.Inverse() * razor.shipNode->getOrientation()).ToAngleAxis(turned, axis);
    return turned.valueDegrees();
}

TEST(Difficulty, AnInvaderTurnsTowardThePlayerAsFastAsItsLevelLetsIt) {
    const float veteran = degreesTurnedInAStep(DIFFICULTY_VETERAN);
    ASSERT_GT(veteran, 1.0f);
    for (Difficulty difficulty : LEVELS) {
        SCOPED_TRACE(difficultyLevel(difficulty).name);
        const float turned = degreesTurnedInAStep(difficulty);
        // A step turns a share of the way: the angle grows with the share, a little less than in step.
        const float share = difficultyLevel(difficulty).enemyTurn;
        if (share < 1) {
            EXPECT_LT(turned, veteran);
        } else if (share > 1) {
            EXPECT_GT(turned, veteran);
        }
        EXPECT_NEAR(turned / veteran, share, 0.1f * share);
    }
}

// What each of an invader's weapons and a ram cost the player at a level, and what the player's
// own bolt costs the invader.
struct Damage {
    int bolt = 0;
    int missile = 0;
    int ram = 0;
    int playerBolt = 0;
};

int energyLost(HeadlessGame& session, Level* level, ShipCore& ship, int before) {
    session.engine->updateSceneGraph();
    game.controller->collisionManager.checkCollisions(*level);
    return before - ship.energy;
}

Damage damageAt(Difficulty difficulty) {
    HeadlessGame session;
    AtLevel atLevel(difficulty);
    Level* level = quietMission(session, 1);
    MainShip& player = *level->mainShip;
    const Ogre::Vector3 at = player.shipNode->getPosition();
    Damage damage;

    EnemyShip& cylon = addEnemy(level, "cylon", at + Ogre::Vector3(0, 400, -300), 1);
    cylon.fireLaser();
    cylon.activeLasers.back().node->setPosition(at);
    damage.bolt = energyLost(session, level, player, player.energy);

    EnemyShip& jalthi = addEnemy(level, "jalthi", at + Ogre::Vector3(400, 400, -300), 2);
    jalthi.fireMissile();
    jalthi.activeMissiles.back().node->setPosition(at);
    damage.missile = energyLost(session, level, player, player.energy);

    player.fireLaser();
    player.updateLasers(1.0f);
    player.activeLasers.back().node->setPosition(cylon.shipNode->getPosition());
    damage.playerBolt = energyLost(session, level, cylon, cylon.energy);

    level->enemies.clear();
    EnemyShip& razor = addEnemy(level, "razor", at, 3);
    player.updateCollisionTransform();
    razor.updateCollisionTransform();
    damage.ram = energyLost(session, level, player, player.energy);
    return damage;
}

int scaled(int designDamage, Difficulty difficulty) {
    return static_cast<int>(std::lround(designDamage * difficultyLevel(difficulty).damageToPlayer));
}

TEST(Difficulty, ThePlayersHullTakesTheLevelsShareOfEveryHitTheInvadersDeal) {
    const Damage veteran = damageAt(DIFFICULTY_VETERAN);
    ASSERT_GT(veteran.bolt, 0);
    ASSERT_GT(veteran.missile, 0);
    ASSERT_GT(veteran.ram, 0);
    ASSERT_GT(veteran.playerBolt, 0);
    for (Difficulty difficulty : LEVELS) {
        SCOPED_TRACE(difficultyLevel(difficulty).name);
        const Damage damage = damageAt(difficulty);
        EXPECT_EQ(damage.bolt, scaled(veteran.bolt, difficulty));
        EXPECT_EQ(damage.missile, scaled(veteran.missile, difficulty));
        EXPECT_EQ(damage.ram, scaled(veteran.ram, difficulty));
        EXPECT_EQ(damage.playerBolt, veteran.playerBolt)
            << "the player's own weapons are the same at every level";
    }
    EXPECT_LT(damageAt(DIFFICULTY_RECRUIT).bolt, veteran.bolt);
}

TEST(Difficulty, TheLevelLineNamesTheMissionsLevel) {
    HeadlessGame session;
    AtLevel atLevel(DIFFICULTY_ACE);
    session.startMission(2);
    const std::vector<TraceRecord> levels = session.traced("level");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].at("difficulty"), difficultyLevel(DIFFICULTY_ACE).name);
    EXPECT_EQ(levels[0].at("missionNumber"), "2");
}

} // namespace
