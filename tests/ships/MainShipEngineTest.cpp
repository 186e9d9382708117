/*
 * Tests the player's ship in flight through a headless session: what each ship type builds, the
 * thruster emitters, refusing an unknown type, turning rates, knock-back, thrust, laser heat and
 * salvo spacing, and the laser pool and missile magazine. Input goes through game.controls: hold
 * and drop press and release actions, and fly calls move and then stepDone. Shots are checked by
 * the names shotName gives them and by the body tag on each entity.
 */
#include "ships/MainShip.h"

#include "input/Controls.h"
#include "session/AppState.h"
#include "ships/ShipTesting.h"
#include "ships/ShipTypes.h"
#include "support/MissionFixtures.h"
#include "world/HudGauges.h"
#include "world/Level.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Flight step used by the turning and knock-back tests; the salvo tests use STEP instead.
const float FRAME = 0.05f;
// Largest distance per position comparison that expectNear accepts.
const float TOLERANCE = 1e-3f;

void expectNear(const Ogre::Vector3& actual, const Ogre::Vector3& expected) {
    EXPECT_TRUE(actual.positionEquals(expected, TOLERANCE)) << actual << " != " << expected;
}

// The player's hands on the keys, through the game's controls: keys count in flight.
void hold(Action action) {
    game.controls->hold(action, HOLD_KEY);
}

void drop(Action action) {
    game.controls->drop(action, HOLD_KEY);
}

// A flight step with whatever the hands hold now; the step spends what was tapped before it.
void fly(MainShip* ship, float dt, float thrust) {
    ship->move(dt, thrust, *game.controls);
    game.controls->stepDone();
}

// Every entity waiting in a pool must be hidden and detached. Its body tag must name the owning
// ship, the kind of body and the weapon class, and a missing tag stops the check for that entity.
void expectPool(const ShotPool& pool, const ShipCore& ship, BodyKind kind, int weaponClass) {
    for (Ogre::Entity* entity : pool) {
        SCOPED_TRACE(entity->getName());
        EXPECT_FALSE(entity->getVisible());
        EXPECT_FALSE(entity->isAttached());
        const BodyTag* tag = bodyTagOf(entity);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->owner, &ship);
        EXPECT_EQ(tag->kind, kind);
        EXPECT_EQ(tag->weaponClass, weaponClass);
    }
}

// For each row of the type table, a mission that flies that type is found and started. Everything
// the ship builds is then compared with the row: stats, pools, meshes, materials, nodes,
// thrusters, camera and streak.
TEST(MainShip, EachTypeIsBuiltAsItsRowSays) {
    for (size_t row = 0; row < shipTypeCount; ++row) {
        const ShipType& type = shipTypes[row];
        SCOPED_TRACE(type.name);
        const int mission = missionFlying(type);
        ASSERT_NE(mission, 0) << "every fighter is flown in some mission";
        HeadlessGame session;
        MainShip* ship = quietMission(session, mission)->mainShip;

        EXPECT_EQ(ship->type, &type);
        EXPECT_EQ(ship->shipType, type.name);
        EXPECT_EQ(ship->energy, type.energy);
        EXPECT_EQ(ship->lifeState, SHIP_FLYING);
        EXPECT_EQ(ship->laserHeat, 0.0f);
        ASSERT_EQ(ship->laserPool.size(), static_cast<size_t>(type.laserPoolSize));
        // Shots are named by prefix, weapon class and an index from 1 to the pool size, in pool
        // order from front to back.
        EXPECT_EQ(ship->laserPool.front()->getName(), shotName("mainlase", type.laserClass, 1));
        EXPECT_EQ(ship->laserPool.back()->getName(),
                  shotName("mainlase", type.laserClass, type.laserPoolSize));
        for (Ogre::Entity* laser : ship->laserPool) {
            EXPECT_EQ(laser->getMesh()->getName(), type.laserMesh);
            EXPECT_EQ(laser->getSubEntity(0)->getMaterialName(), materialOf(laser, type.laserMaterial));
        }
        // The magazine holds PLAYER_MISSILE_COUNT missiles whatever the type; only the missile
        // class and mesh come from the row.
        ASSERT_EQ(ship->missilePool.size(), static_cast<size_t>(PLAYER_MISSILE_COUNT));
        EXPECT_EQ(ship->missilePool.back()->getName(),
                  shotName("mainmiss", type.missileClass, PLAYER_MISSILE_COUNT));
        EXPECT_EQ(ship->missilePool.back()->getMesh()->getName(), type.missileMesh);
        expectPool(ship->laserPool, *ship, BODY_LASER, type.laserClass);
        expectPool(ship->missilePool, *ship, BODY_MISSILE, type.missileClass);

        EXPECT_EQ(ship->shipEntity->getName(), "mainship");
        EXPECT_EQ(ship->shipEntity->getMesh()->getName(), type.shipMesh);
        EXPECT_EQ(ship->shipNode->getName(), type.nodeName);
        EXPECT_EQ(ship->shipNode->getParent(), game.sceneManager->getRootSceneNode());
        EXPECT_EQ(ship->shipNode->getScale(), Ogre::Vector3(type.nodeScale));
        EXPECT_EQ(ship->shipEntity->getParentSceneNode(), ship->shipNode);
        const BodyTag* hull = bodyTagOf(ship->shipEntity);
        ASSERT_NE(hull, nullptr);
        EXPECT_EQ(hull->owner, ship);
        EXPECT_EQ(hull->kind, BODY_SHIP);

        EXPECT_EQ(ship->thrusterSystem->getName(), type.thrusterSystemName);
        EXPECT_EQ(ship->thrusterSystem->getParticleQuota(), static_cast<size_t>(type.thruster.quota));
        EXPECT_EQ(ship->thrusterSystem->getNumEmitters(), type.thruster.emitterCount);
        EXPECT_EQ(ship->thrusterSystem->getMaterialName(), THRUSTER_MATERIAL);
        EXPECT_EQ(ship->thrusterNode->getName(), "Thrusters");
        EXPECT_EQ(ship->thrusterSystem->getParentSceneNode(), ship->thrusterNode);
        expectNear(ship->thrusterNode->getPosition(), type.thrusterNodeOffset);
        EXPECT_EQ(ship->thrusterNode->getScale(), Ogre::Vector3(type.thrusterNodeScale));

        EXPECT_EQ(ship->cameraNode->getName(), "CameraNode");
        expectNear(ship->cameraNode->getPosition(), type.cameraOffset);
        EXPECT_EQ(game.camera->getParentSceneNode(), ship->cameraNode);
        EXPECT_EQ(ship->spaceRunningNode->getName(), "SpaceRunning");
        expectNear(ship->spaceRunningNode->getPosition(), type.spaceRunningOffset);
        EXPECT_EQ(ship->spaceRunningSystem->getName(), "MainShipSpaceRunning");
        EXPECT_FALSE(ship->spaceRunningSystem->getVisible());
        EXPECT_NE(ship->collisionModel, nullptr);
    }
}

// Each emitter of the thruster system is checked against the row's emitter list. Angle, particle
// velocity, direction and start colour are the same for every type; only the end colour comes from
// the type.
TEST(MainShip, ThrustersGlowFromTheTypesEmitters) {
    for (size_t row = 0; row < shipTypeCount; ++row) {
        const ShipType& type = shipTypes[row];
        SCOPED_TRACE(type.name);
        HeadlessGame session;
        MainShip* ship = quietMission(session, missionFlying(type))->mainShip;
        Ogre::ParticleSystem* system = ship->thrusterSystem;
        EXPECT_FLOAT_EQ(system->getDefaultWidth(), type.thruster.particleWidth);
        EXPECT_FLOAT_EQ(system->getDefaultHeight(), type.thruster.particleHeight);
        ASSERT_EQ(system->getNumEmitters(), type.thruster.emitterCount);
        for (int i = 0; i < type.thruster.emitterCount; ++i) {
            SCOPED_TRACE(i);
            const ThrusterEmitter& look = type.thruster.emitters[i];
            Ogre::ParticleEmitter* emitter = system->getEmitter(static_cast<unsigned short>(i));
            EXPECT_EQ(emitter->getType(), "Point");
            EXPECT_EQ(emitter->getPosition(), look.position);
            EXPECT_FLOAT_EQ(emitter->getAngle().valueDegrees(), THRUSTER_EMITTER_ANGLE);
            EXPECT_FLOAT_EQ(emitter->getTimeToLive(), look.timeToLive);
            EXPECT_FLOAT_EQ(emitter->getEmissionRate(), look.emissionRate);
            EXPECT_FLOAT_EQ(emitter->getParticleVelocity(), THRUSTER_PARTICLE_VELOCITY);
            EXPECT_EQ(emitter->getDirection(), Ogre::Vector3::UNIT_Z) << "the glow streams out behind";
            EXPECT_EQ(emitter->getColourRangeStart(), Ogre::ColourValue::White);
            EXPECT_EQ(emitter->getColourRangeEnd(), type.thruster.colourEnd);
        }
    }
}

// An empty prefix counts every entity. An equal count after the throw means the constructor made
// nothing before refusing, and the message must quote the rejected name.
TEST(MainShip, AnUnknownTypeIsRefusedByNameBeforeAnythingIsMade) {
    HeadlessGame session;
    quietMission(session, 1);
    const size_t entities = entitiesNamed("").size();
    try {
        MainShip ship(game, "xwing", nullptr);
        FAIL() << "an unknown type was built";
    } catch (const Ogre::Exception& e) {
        EXPECT_NE(e.getFullDescription().find("'xwing'"), std::string::npos) << e.getFullDescription();
    }
    EXPECT_EQ(entitiesNamed("").size(), entities);
}

// Each step with the key held adds 0.01 to the rate whatever dt is, so ten steps give 0.1. Each
// step after release takes 0.025 back toward zero, so 0.1 falls to 0.075 and then 0.05.
TEST(MainShip, HeldArrowKeysBuildUpTheRateWhichReturnsToCentreOnRelease) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 1)->mainShip;
    hold(ACTION_TURN_LEFT);
    for (int frame = 0; frame < 10; ++frame)
        fly(ship, FRAME, 0);
    EXPECT_NEAR(ship->keyYawRate, 0.1f, 1e-5f);
    EXPECT_EQ(ship->lastKeyYawRate, ship->keyYawRate);

    drop(ACTION_TURN_LEFT);
    fly(ship, FRAME, 0);
    EXPECT_NEAR(ship->keyYawRate, 0.075f, 1e-5f);
    fly(ship, FRAME, 0);
    EXPECT_NEAR(ship->keyYawRate, 0.05f, 1e-5f);
    // Within one step of centre it snaps to exactly 0, not to a rounding crumb.
    fly(ship, FRAME, 0);
    // Allows one extra step in case rounding leaves a crumb above 0.025 after two more steps.
    if (ship->keyYawRate != 0.0f)
        fly(ship, FRAME, 0);
    EXPECT_EQ(ship->keyYawRate, 0.0f);

    // The pitch rate the same way from the other side; a held key has no upper bound.
    hold(ACTION_NOSE_DOWN);
    // With the same per-step rule, 200 steps give -2.0, and 80 release steps of 0.025 bring it
    // back to exactly 0.
    for (int frame = 0; frame < 200; ++frame)
        fly(ship, 0.001f, 0);
    EXPECT_NEAR(ship->keyPitchRate, -2.0f, 1e-3f);
    drop(ACTION_NOSE_DOWN);
    for (int frame = 0; frame < 80; ++frame)
        fly(ship, 0.001f, 0);
    EXPECT_EQ(ship->keyPitchRate, 0.0f);
}

// A yaw rate of 1.0 over 0.1 seconds turns the ship 5 degrees, so a rate of one is 50 degrees per
// second. The step does not decay the mouse rate.
TEST(MainShip, RatesTurnTheShipAtFiftyDegreesPerSecondAndMouseRatesStay) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 1)->mainShip;
    ship->mouseYawRate = 1.0f;
    fly(ship, 0.1f, 0); // 5 degrees of yaw
    const Ogre::Quaternion expected(Ogre::Degree(5), Ogre::Vector3::UNIT_Y);
    EXPECT_TRUE(ship->shipNode->getOrientation().equals(expected, Ogre::Degree(0.01f)));
    EXPECT_EQ(ship->mouseYawRate, 1.0f);

    ship->shipNode->setOrientation(Ogre::Quaternion::IDENTITY);
    ship->mouseYawRate = 0;
    hold(ACTION_ROLL_LEFT);
    // With both roll keys held, left is taken, and one second of it gives 32.5 degrees of roll.
    hold(ACTION_ROLL_RIGHT); // left wins
    fly(ship, 1.0f, 0);
    EXPECT_NEAR(ship->shipNode->getOrientation().getRoll().valueDegrees(), 32.5f, 0.01f);
}

// A knock-back frame moves the node back to z = 13, ignores the held turn key and hides the
// streak. It clears the flag without refreshing the position field. The next normal step picks up
// the new position and adds the first 0.01 of yaw.
TEST(MainShip, AKnockBackFrameMovesTheShipBackAndNothingElse) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 1)->mainShip;
    hold(ACTION_TURN_LEFT);
    ship->knockedBack = true;
    fly(ship, 0.1f, -70);
    expectNear(ship->shipNode->getPosition(), Ogre::Vector3(0, 0, 13));
    EXPECT_EQ(ship->keyYawRate, 0.0f);
    EXPECT_EQ(ship->position, Ogre::Vector3::ZERO) << "the knock-back frame does not refresh the position";
    EXPECT_FALSE(ship->knockedBack);
    EXPECT_FALSE(ship->spaceRunningSystem->getVisible());

    fly(ship, 0.1f, 0);
    EXPECT_NEAR(ship->keyYawRate, 0.01f, 1e-6f);
    expectNear(ship->position, Ogre::Vector3(0, 0, 13));
}

// Thrust -70 over 0.5 seconds moves the ship 35 units along -Z, the nose at identity orientation.
// A step without thrust leaves it there and hides the streak.
TEST(MainShip, ThrustMovesAlongTheNoseAndShowsTheStreakOnlyWhileItLasts) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 1)->mainShip;
    fly(ship, 0.5f, -70);
    expectNear(ship->position, Ogre::Vector3(0, 0, -35));
    EXPECT_TRUE(ship->spaceRunningSystem->getVisible());
    fly(ship, 0.5f, 0);
    expectNear(ship->position, Ogre::Vector3(0, 0, -35));
    EXPECT_FALSE(ship->spaceRunningSystem->getVisible());
}

// The mission 1 type fires two bolts per salvo and adds HEAT_PER_SALVO. A second press before any
// update is refused silently, so only one sound plays.
TEST(MainShip, ASalvoHeatsTheGunsAndTheNextWaitsForItsBoltsToFlyClear) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 1)->mainShip;
    ship->fireLaser();
    ASSERT_EQ(ship->activeLasers.size(), 2u);
    EXPECT_EQ(ship->laserHeat, HEAT_PER_SALVO);
    ship->fireLaser(); // the newest bolt has not moved
    EXPECT_EQ(ship->activeLasers.size(), 2u);
    EXPECT_EQ(effectsPlayed(session), std::vector<std::string>{"laser1"});
}

// One step of the game's logic at 60 steps per second; the heat tests count time in these steps.
const float STEP = 1.0f / 60.0f;

// The fire button held for so many steps of the game's logic: the step of every salvo fired.
std::vector<int> holdFire(MainShip* ship, int steps) {
    std::vector<int> salvos;
    for (int step = 0; step < steps; ++step) {
        const float heat = ship->laserHeat;
        ship->fireLaser();
        if (ship->laserHeat > heat)
            salvos.push_back(step);
        ship->updateLasers(STEP);
    }
    return salvos;
}

// Red hot means the heat bar shows its last step.
bool redHot(const MainShip& ship) {
    return std::string(heatBarMaterial(ship.laserHeat)) == heatBarByStep(HEAT_BAR_COUNT - 1);
}

// What a player holding the fire button sees: salvos come quickly from cool guns, the heat bar
// climbs to red, and red hot the guns fire far more slowly; let go, they cool and fire quickly
// again.
TEST(MainShip, HeldFireTakesTheGunsRedHotAndRedHotTheyWaitLonger) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 1)->mainShip;
    const int TWENTY_SECONDS = 20 * 60;
    int redHotAt = -1;
    std::vector<int> salvos;
    // Fires in 60-step chunks for up to twenty seconds and stops at the first chunk that ends red
    // hot. redHotAt holds the step at that chunk's end.
    for (int step = 0; step < TWENTY_SECONDS && redHotAt < 0; step += 60) {
        for (int salvo : holdFire(ship, 60))
            salvos.push_back(step + salvo);
        if (redHot(*ship))
            redHotAt = step + 60;
    }
    ASSERT_GE(redHotAt, 0) << "twenty seconds of fire never took the guns red hot";
    ASSERT_GE(salvos.size(), 2u);
    // The step gap between the first two salvos, fired from cool guns.
    const int coolGap = salvos[1] - salvos[0];
    const std::vector<int> hot = holdFire(ship, TWENTY_SECONDS);
    ASSERT_GE(hot.size(), 2u);
    EXPECT_TRUE(redHot(*ship)) << "held fire keeps the guns red hot";
    EXPECT_GT(hot[1] - hot[0], 2 * coolGap) << "red hot, the guns wait";

    // Twenty seconds of updates with no firing, long enough for the bar to fall back to its first
    // step.
    const int cooling = 20 * 60;
    for (int step = 0; step < cooling; ++step)
        ship->updateLasers(STEP);
    EXPECT_STREQ(heatBarMaterial(ship->laserHeat), heatBarByStep(0));
    const std::vector<int> again = holdFire(ship, 60);
    ASSERT_GE(again.size(), 2u);
    EXPECT_EQ(again[1] - again[0], coolGap) << "cooled down, the guns fire as quickly as at first";
}

// From heat 10, one update of a second overshoots below zero. The bar still shows its first step,
// and the next update settles the heat at exactly 0.
TEST(MainShip, CoolingTakesTheGunsBelowZeroForAFrameAndThenToZero) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 1)->mainShip;
    ship->laserHeat = 10;
    ship->updateLasers(1.0f);
    EXPECT_LT(ship->laserHeat, 0.0f);
    EXPECT_STREQ(heatBarMaterial(ship->laserHeat), heatBarByStep(0)) << "below zero looks cool";
    ship->updateLasers(1.0f);
    EXPECT_EQ(ship->laserHeat, 0.0f);
}

// Bolts come off the back of the pool: the bolt of muzzle i has index poolSize - i and starts at
// the ship node's position plus that muzzle's offset. Finished bolts return in firing order, so
// the bolt of the last muzzle ends on top. With three muzzles, bolts N, N-1 and N-2 fire, and N-2
// is last back.
TEST(MainShip, ASalvoFiresOneBoltPerMuzzleFromTheBackOfThePoolAndFinishedBoltsGoBackOnTop) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 7)->mainShip; // three muzzles
    const ShipType& type = *ship->type;
    ship->shipNode->setPosition(10, 20, 30);
    ship->fireLaser();
    ASSERT_EQ(ship->activeLasers.size(), static_cast<size_t>(type.muzzleCount));
    for (int i = 0; i < type.muzzleCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ship->activeLasers[i].name, shotName("mainlase", type.laserClass, type.laserPoolSize - i));
        expectNear(ship->activeLasers[i].node->getPosition(), Ogre::Vector3(10, 20, 30) + type.muzzles[i]);
    }
    EXPECT_EQ(ship->laserPool.size(), static_cast<size_t>(type.laserPoolSize - type.muzzleCount));
    EXPECT_EQ(effectsPlayed(session), std::vector<std::string>{type.laserSound});

    // Past the range, then the explosion's five states: the bolts finish and are retired.
    for (int frame = 0; frame < 8 && !ship->activeLasers.empty(); ++frame)
        ship->updateLasers(7.0f);
    EXPECT_TRUE(ship->activeLasers.empty());
    ASSERT_EQ(ship->laserPool.size(), static_cast<size_t>(type.laserPoolSize));
    EXPECT_EQ(ship->laserPool.back()->getName(),
              shotName("mainlase", type.laserClass, type.laserPoolSize - type.muzzleCount + 1));
    EXPECT_FALSE(ship->laserPool.back()->isAttached());
    EXPECT_TRUE(nodesNamed("mainlase").empty());
}

TEST(MainShip, AShortPoolFiresNoSalvo) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 7)->mainShip; // three muzzles
    std::deque<Ogre::Entity*> keep;
    // Moves all but two bolts aside, fewer than the three muzzles need.
    while (ship->laserPool.size() > 2) {
        keep.push_back(ship->laserPool.front());
        ship->laserPool.pop_front();
    }
    // No partial salvo: nothing leaves the pool, no heat is added and no sound plays.
    ship->fireLaser();
    EXPECT_TRUE(ship->activeLasers.empty());
    EXPECT_EQ(ship->laserPool.size(), 2u);
    EXPECT_EQ(ship->laserHeat, 0.0f);
    EXPECT_TRUE(effectsPlayed(session).empty());
    // Puts the removed bolts back in front, so the pool has its full size and order again.
    ship->laserPool.insert(ship->laserPool.begin(), keep.begin(), keep.end());
}

// A missile covers 179 units per second, so 30/179 seconds puts it 30 units out, where a new
// launch is still refused. Steps of 50/179 seconds, 50 units each, let each press launch until the
// magazine is empty. The trace is then cleared, so only the empty-magazine sounds are counted.
TEST(MainShip, MissilesAreSpacedAndAnEmptyMagazineSaysSoOnEveryPress) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 1)->mainShip;
    const ShipType& type = *ship->type;
    ship->fireMissile();
    ASSERT_EQ(ship->activeMissiles.size(), 1u);
    EXPECT_EQ(ship->activeMissiles[0].name, shotName("mainmiss", type.missileClass, PLAYER_MISSILE_COUNT));
    EXPECT_EQ(ship->activeMissiles[0].kind, type.missileKind);
    ship->updateMissiles(30.0f / 179.0f);
    ship->fireMissile(); // 30 units out: silence
    EXPECT_EQ(ship->activeMissiles.size(), 1u);
    EXPECT_EQ(effectsPlayed(session), std::vector<std::string>{"missile"});

    while (!ship->missilePool.empty()) {
        ship->updateMissiles(50.0f / 179.0f);
        ship->fireMissile();
    }
    session.clearTrace();
    ship->fireMissile();
    ship->fireMissile();
    EXPECT_EQ(effectsPlayed(session), (std::vector<std::string>{"noMissiles", "noMissiles"}));

    // A finished missile takes its entity with it: the magazine never refills.
    for (int frame = 0; frame < 12 && !ship->activeMissiles.empty(); ++frame)
        ship->updateMissiles(9.0f);
    EXPECT_TRUE(ship->activeMissiles.empty());
    EXPECT_TRUE(entitiesNamed("mainmiss").empty());
}

} // namespace
