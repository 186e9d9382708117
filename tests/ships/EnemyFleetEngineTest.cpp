/*
 * Tests the fleet's per-frame step and the enemy move it drives. The step starts and ends a ship's
 * evasion depending on its distance to the player on each axis. It fires from pursuers only while
 * the player is flying, and turns and flies pursuers toward the player. It removes burnt-out
 * wrecks while the next ship still moves. The fixture builds a quiet level for mission 1, places
 * the player ship off the origin, and each test adds its own enemies through addEnemy. update()
 * runs updateEnemyFleet once with the level's enemies, player ship and difficulty, using a very
 * short frame by default.
 */
#include "ships/EnemyFleet.h"

#include "session/AppState.h"
#include "ships/EnemyShip.h"
#include "ships/MainShip.h"
#include "support/MissionFixtures.h"
#include "world/Level.h"

#include <OgreSceneNode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Short frames keep the ships' own curving small against what a test looks at.
const float SHORT_FRAME = 0.001f;

class EnemyFleetTest : public ::testing::Test {
protected:
    // The body runs after every member is built, so player already holds (50, -20, 30) when it is
    // applied to the ship's node.
    EnemyFleetTest() : level(quietMission(session, 1)) {
        // The player somewhere off the origin, so that the evasion target's scaling shows.
        level->mainShip->shipNode->setPosition(player);
    }

    void update(float dt = SHORT_FRAME) {
        updateEnemyFleet(dt, level->enemies, *level->mainShip, level->difficulty);
    }

    HeadlessGame session;
    Level* level;
    const Ogre::Vector3 player{50, -20, 30};
};

// 99 on every axis, of either sign, starts evasion. Exactly 100 on any one axis does not, even
// with the other axes at 99.5. The target is divided component by component by 1000 times the
// player's coordinates plus one. The x limit is then ±51000, since 50 + 1 = 51, and every ratio
// must share one sign and stay within 1.
TEST_F(EnemyFleetTest, AShipWithinAHundredOnEveryAxisStartsEvadingAtExactlyAHundredItPursues) {
    struct RangeCase {
        Ogre::Vector3 offset;
        bool evades;
    };
    const RangeCase cases[] = {
        {Ogre::Vector3(99, 99, 99), true},         {Ogre::Vector3(-99, -99, -99), true},
        {Ogre::Vector3(100, 0, 0), false},         {Ogre::Vector3(0, -100, 0), false},
        {Ogre::Vector3(99.5f, 99.5f, 100), false},
    };
    int index = 1;
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(index);
        // A new index each round keeps the ship names of successive cases apart.
        level->enemies.clear(); // each case flies alone
        EnemyShip& ship = addEnemy(level, "razor", player + c.offset, index++);
        update();
        EXPECT_EQ(ship.evading, c.evades);
        if (!c.evades)
            continue;
        // The evasion target: one sign for all axes, each up to 1000 times the player's coordinate + 1.
        const Ogre::Vector3 scale = Ogre::Vector3(player.x + 1, player.y + 1, player.z + 1) * 1000.0f;
        const Ogre::Vector3 ratio = ship.evadeTarget / scale;
        EXPECT_TRUE((ratio.x >= 0 && ratio.y >= 0 && ratio.z >= 0) ||
                    (ratio.x <= 0 && ratio.y <= 0 && ratio.z <= 0))
            << ship.evadeTarget;
        EXPECT_LE(std::fabs(ratio.x), 1.0f);
        EXPECT_LE(std::fabs(ratio.y), 1.0f);
        EXPECT_LE(std::fabs(ratio.z), 1.0f);
    }
}

// Each ship is forced into evasion with a distant target. An offset of exactly 600 on every axis,
// or on one axis with either sign, keeps it evading. 600.5 on a single axis ends evasion within
// the same update, and in neither case is a laser fired.
TEST_F(EnemyFleetTest, EvasionEndsOnlyBeyondSixHundredOnSomeAxisAtTheEndOfThatFrame) {
    struct FarCase {
        Ogre::Vector3 offset;
        bool stillEvading;
    };
    const FarCase cases[] = {
        {Ogre::Vector3(600, 600, 600), true},
        {Ogre::Vector3(-600, 0, 0), true},
        {Ogre::Vector3(600.5f, 0, 0), false},
        {Ogre::Vector3(0, 0, -600.5f), false},
    };
    int index = 1;
    for (const FarCase& c : cases) {
        SCOPED_TRACE(index);
        level->enemies.clear(); // each case flies alone
        EnemyShip& ship = addEnemy(level, "razor", player + c.offset, index++);
        ship.evading = true;
        ship.evadeTarget = Ogre::Vector3(5000, 5000, 5000);
        update();
        EXPECT_EQ(ship.evading, c.stillEvading);
        EXPECT_TRUE(ship.activeLasers.empty()) << "no shots while evading";
    }
}

TEST_F(EnemyFleetTest, PursuersFireByChanceButNeverAtAShipThatIsNotFlying) {
    // 1000 units straight down -Z keeps the ship far outside the 100 range for evasion. 400 frames
    // at 100 units per second and 0.001 s each close only 40 units.
    addEnemy(level, "razor", player + Ogre::Vector3(0, 0, -1000), 1);
    level->mainShip->lifeState = SHIP_FIRST_EXPLOSION_FRAME;
    for (int frame = 0; frame < 200; ++frame)
        update();
    EXPECT_TRUE(level->enemies[0]->activeLasers.empty());
    EXPECT_TRUE(level->enemies[0]->activeMissiles.empty());

    level->mainShip->lifeState = SHIP_FLYING;
    // One salvo in ten frames; two hundred frames without one would be a one in a billion draw.
    for (int frame = 0; frame < 200; ++frame)
        update();
    EXPECT_FALSE(level->enemies[0]->activeLasers.empty());
}

// Worked numbers: a quarter turn of 90 degrees times one fifth is 18 degrees, with 3 degrees
// allowed. At 100 units per second, one 0.001 s frame moves the ship 0.1 units.
TEST_F(EnemyFleetTest, APursuerTurnsAFifthOfTheWayToThePlayerEachFrame) {
    // Facing +Z with the player straight to its -X: a quarter turn away.
    addEnemy(level, "jalthi", player + Ogre::Vector3(500, 0, 0), 1);
    update();
    const EnemyShip& ship = *level->enemies[0];
    const Ogre::Vector3 forward = ship.shipNode->getOrientation() * Ogre::Vector3::UNIT_Z;
    EXPECT_LT(forward.x, 0.0f) << "it turns toward the player";
    const float turned = Ogre::Vector3::UNIT_Z.angleBetween(forward).valueDegrees();
    EXPECT_NEAR(turned, 0.2f * 90.0f, 3.0f);
    // It flew 100 units per second along its new nose.
    const Ogre::Vector3 flown = ship.shipNode->getPosition() - (player + Ogre::Vector3(500, 0, 0));
    EXPECT_NEAR(flown.length(), 100 * SHORT_FRAME, 1e-3f);
    // The ship's own position field must follow its node.
    EXPECT_EQ(ship.position, ship.shipNode->getPosition());
}

// From the identity, move with these arguments gives a 50-degree yaw about Y followed by a
// 50-degree pitch about X. The ship moves 100 units along the new nose. With knockedBack set, a
// 0.5 move pushes it 70 units back along -Z in its own frame without turning, and clears the flag.
TEST_F(EnemyFleetTest, ShipsCurveRoundTheirGoalUnderTheirOwnYawAndPitch) {
    EnemyShip& ship = addEnemy(level, "razor", Ogre::Vector3::ZERO, 1);
    ship.move(1.0f, 1, 1, 100);
    const Ogre::Quaternion expected = Ogre::Quaternion(Ogre::Degree(50), Ogre::Vector3::UNIT_Y) *
                                      Ogre::Quaternion(Ogre::Degree(50), Ogre::Vector3::UNIT_X);
    EXPECT_TRUE(ship.shipNode->getOrientation().equals(expected, Ogre::Degree(0.01f)));
    EXPECT_TRUE(ship.position.positionEquals(expected * Ogre::Vector3(0, 0, 100), 1e-3f)) << ship.position;

    ship.knockedBack = true;
    const Ogre::Vector3 before = ship.shipNode->getPosition();
    ship.move(0.5f, 1, 1, 100);
    EXPECT_TRUE(
        ship.shipNode->getPosition().positionEquals(before + expected * Ogre::Vector3(0, 0, -70), 1e-3f));
    EXPECT_TRUE(ship.shipNode->getOrientation().equals(expected, Ogre::Degree(0.01f)))
        << "no turn that frame";
    EXPECT_FALSE(ship.knockedBack);
}

// The exploded razor advances its lifeState by one per update, keeps turning and fires nothing. It
// stays in the list for eight updates. On the ninth it is removed, the jalthi shifts to index 0,
// and its changed position shows it still moved in the update that removed the wreck.
TEST_F(EnemyFleetTest, AWreckKeepsTurningLeavesTheListWhenGoneAndTheNextShipStillFlies) {
    addEnemy(level, "razor", player + Ogre::Vector3(300, 0, -1000), 1);
    addEnemy(level, "jalthi", player + Ogre::Vector3(0, 0, -1500), 2);
    level->enemies[0]->explode();
    const Ogre::Quaternion start = level->enemies[0]->shipNode->getOrientation();
    for (int frame = 0; frame < 8; ++frame)
        update(0.05f);
    ASSERT_EQ(level->enemies.size(), 2u) << "still burning after eight frames";
    EXPECT_EQ(level->enemies[0]->lifeState, SHIP_FIRST_EXPLOSION_FRAME + 8);
    EXPECT_FALSE(level->enemies[0]->shipNode->getOrientation().equals(start, Ogre::Degree(0.1f)));
    EXPECT_TRUE(level->enemies[0]->activeLasers.empty());

    const Ogre::Vector3 second = level->enemies[1]->shipNode->getPosition();
    update(0.05f);
    ASSERT_EQ(level->enemies.size(), 1u);
    EXPECT_EQ(level->enemies[0]->shipType, "jalthi");
    EXPECT_NE(level->enemies[0]->shipNode->getPosition(), second) << "it flew in the same frame";
}

} // namespace
