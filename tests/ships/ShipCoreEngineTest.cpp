/*
 * Checks damage on the player, the wingman and an enemy alike, and bodyTagOf on entities the game
 * never tagged. Each test builds mission 1 quietly and adds one enemy, whose tags serve as the
 * shot, hull or missile that hits the player; the player's laser tag hits the enemy.
 */
#include "ships/ShipCore.h"

#include "session/AppState.h"
#include "ships/EnemyShip.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "support/MissionFixtures.h"
#include "world/Level.h"

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// damage subtracts the amount and returns the new energy, which may go negative once (5 - 27 =
// -22); a ship already at 0 or below is set to 0 by any further hit.
TEST(ShipDamage, AHitCostsItsAmountUntilNothingIsLeftThenLeavesNothing) {
    struct DamageCase {
        int energy;
        int amount;
        int left;
    };
    const DamageCase cases[] = {
        {290, 27, 263}, {5, 27, -22}, {1, 1, 0}, {100, 0, 100}, {0, 27, 0}, {-22, 4, 0},
    };
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    EnemyShip& enemy = addEnemy(level, "razor", Ogre::Vector3(0, 0, -800), 1);
    ShipCore* targets[] = {level->mainShip, level->partnerShip, &enemy};
    for (ShipCore* target : targets) {
        SCOPED_TRACE(target->shipEntity->getName());
        // Each target is hit by a shot from the other side: the enemy by the player's laser, the
        // player and wingman by the enemy's.
        const BodyTag& shot = target == &enemy ? level->mainShip->laserTag : enemy.laserTag;
        for (const DamageCase& c : cases) {
            SCOPED_TRACE(std::to_string(c.energy) + " - " + std::to_string(c.amount));
            target->energy = c.energy;
            EXPECT_EQ(damage(*target, shot, c.amount), c.left);
            EXPECT_EQ(target->energy, c.left);
            EXPECT_FALSE(target->knockedBack) << "a shot does not push";
        }
    }
}

// Only the enemy's hull tag, a ram, sets knockedBack; the flag is cleared before each case so one
// case cannot leak into the next.
TEST(ShipDamage, OnlyAShipRammingKnocksItsTargetBack) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    EnemyShip& enemy = addEnemy(level, "razor", Ogre::Vector3(0, 0, -800), 1);
    MainShip* player = level->mainShip;
    struct KnockCase {
        const char* inflictor;
        const BodyTag* tag;
        bool knocked;
    };
    const KnockCase cases[] = {
        {"hull", &enemy.hullTag, true},
        {"laser", &enemy.laserTag, false},
        {"missile", &enemy.missileTag, false},
    };
    for (const KnockCase& c : cases) {
        SCOPED_TRACE(c.inflictor);
        player->knockedBack = false;
        damage(*player, *c.tag, 1);
        EXPECT_EQ(player->knockedBack, c.knocked);
    }
}

// bodyTagOf gives null both for an entity with no user data and for one whose user data holds an
// int rather than a tag.
TEST(BodyTag, AnEntityTheGameDidNotTagHasNone) {
    HeadlessGame session;
    quietMission(session, 1);
    Ogre::Entity* untouched = game.sceneManager->createEntity("untouched", "laser1.mesh");
    EXPECT_EQ(bodyTagOf(untouched), nullptr);
    Ogre::Entity* other = game.sceneManager->createEntity("other", "laser1.mesh");
    other->getUserObjectBindings().setUserAny(Ogre::Any(42));
    EXPECT_EQ(bodyTagOf(other), nullptr) << "user data of another kind is no tag";
}

} // namespace
