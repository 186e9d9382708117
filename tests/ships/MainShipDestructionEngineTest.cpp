/*
 * Tests what happens when the player's ship is destroyed. Each test drives a fresh HeadlessGame
 * through a quiet mission, calls explode and then move on the level's main ship, and reads back
 * the effects played, the trace records, and the scene manager's entities, nodes, particle systems
 * and animations by name. The cases cover the boss taunt for each mission and wave, what becomes
 * of shots in flight, the burning wreck and its circling camera track, the step at which the ship
 * counts as gone, and teardown. Teardown must leave nothing of either ship, so the next mission
 * can build ships under the same names.
 */
#include "ships/MainShip.h"

#include "input/Controls.h"
#include "session/AppState.h"
#include "ships/PartnerShip.h"
#include "support/MissionFixtures.h"
#include "world/Level.h"

#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreAnimationTrack.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreKeyFrame.h>
#include <OgreOverlayElement.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Time passed to move on every flight step here; the camera checks multiply it, so eight steps
// should put the explosion track at 0.4.
const float FRAME = 0.05f;

// A linear search, which is enough for the short lists of effect names and entity names these
// tests compare.
bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Runs a bolt by itself (not through its ship) until it has finished: past the range, then the
// explosion's states.
void finishLaser(Laser& laser) {
    // Stops after eight updates or once state is no longer positive, whichever comes first; the
    // shots test then expects a finished bolt to read -1.
    for (int update = 0; update < 8 && laser.state > 0; ++update)
        laser.update(7.0f, -1);
}

// The same loop for a missile, with a longer time per update.
void finishMissile(Missile& missile) {
    for (int update = 0; update < 8 && missile.state > 0; ++update)
        missile.update(9.0f, -1);
}

// Each row gives a mission, the wave counter at the moment of death, whether the laugh effect
// plays, and the material the boss element must show. At wave 3, missions 2, 4 and 8 switch to the
// picture with the _2 suffix. Mission 1 at wave 3 keeps the plain picture and has no laugh, while
// mission 6 laughs.
TEST(MainShipDestruction, TheTauntDependsOnTheMissionAndTheLastWave) {
    struct TauntCase {
        int mission;
        int wave;
        bool laugh;
        const char* bossPicture;
    };
    const TauntCase cases[] = {
        {6, 3, true, "Tholm/Raiden"},   {2, 1, false, "Tholm/Demine"}, {2, 2, false, "Tholm/Demine"},
        {2, 3, true, "Tholm/Demine_2"}, {4, 3, true, "Tholm/Metra_2"}, {8, 3, true, "Tholm/Sharad_2"},
        {1, 3, false, "Tholm/Demine"},
    };
    for (const TauntCase& c : cases) {
        // All rows run inside one test, so the trace labels any failure with its mission and wave.
        SCOPED_TRACE("mission " + std::to_string(c.mission) + " wave " + std::to_string(c.wave));
        // A new session per row, so effects played in an earlier row cannot be counted in this
        // one.
        HeadlessGame session;
        Level* level = quietMission(session, c.mission);
        // Set directly before explode, so the taunt's choice sees this wave and not the one the
        // mission started with.
        level->waveCounter = c.wave;
        level->mainShip->explode();

        EXPECT_FALSE(level->hud->commanderElement->isVisible());
        EXPECT_EQ(level->hud->bossElement->getMaterialName(), c.bossPicture);
        const std::vector<std::string> effects = effectsPlayed(session);
        EXPECT_EQ(contains(effects, "sghignazz"), c.laugh);
        // The one explosion sound is the wingman's.
        EXPECT_EQ(std::count(effects.begin(), effects.end(), "esplosioneBoss"), 1);
        // The explosion sound plus the laugh when it is expected; any other effect played during
        // the death would break the count.
        EXPECT_EQ(effects.size(), c.laugh ? 2u : 1u);
    }
}

// Two salvos of two bolts each, with an update between them, because a second salvo waits until
// the first one's bolts have moved. The test then puts one bolt in each state: finished, exploding
// and still flying.
TEST(MainShipDestruction, ShotsInFlightGoWithTheShipAndFinishedOnesGiveTheirEntitiesBack) {
    HeadlessGame session;
    MainShip* ship = quietMission(session, 1)->mainShip;
    ship->fireLaser();
    ship->updateLasers(1.0f);
    ship->fireLaser();
    ASSERT_EQ(ship->activeLasers.size(), 4u);
    finishLaser(ship->activeLasers[0]); // finished, not yet retired
    ship->activeLasers[1].explode();    // exploding
    ASSERT_EQ(ship->activeLasers[0].state, -1);
    const std::string finishedBolt = ship->activeLasers[0].name;
    const std::string explodingBolt = ship->activeLasers[1].name;
    const std::string flyingBolt = ship->activeLasers[3].name;

    for (int missile = 0; missile < 3; ++missile) {
        ship->fireMissile();
        ship->updateMissiles(1.0f);
    }
    ASSERT_EQ(ship->activeMissiles.size(), 3u);
    finishMissile(ship->activeMissiles[0]); // finished, not yet retired
    ship->activeMissiles[1].explode();      // exploding; the newest flies

    // Shots of every state leave the active lists at once. Only a finished bolt's entity survives,
    // and it goes back to the pool.
    ship->explode();
    EXPECT_TRUE(ship->activeLasers.empty());
    EXPECT_TRUE(ship->activeMissiles.empty());
    EXPECT_TRUE(nodesNamed("mainlase").empty());
    EXPECT_TRUE(nodesNamed("mainmiss").empty());
    EXPECT_TRUE(particleSystemsNamed("mainlase").empty());
    EXPECT_TRUE(particleSystemsNamed("mainmiss").empty());
    const std::vector<std::string> lasers = entitiesNamed("mainlase");
    EXPECT_FALSE(contains(lasers, explodingBolt));
    EXPECT_FALSE(contains(lasers, flyingBolt));
    EXPECT_TRUE(contains(lasers, finishedBolt)) << "it is back in the pool";
    // Four bolts left the pool and only the finished one came back, so 37 here means the pool
    // started with 40.
    EXPECT_EQ(ship->laserPool.size(), 37u);
    EXPECT_EQ(ship->laserPool.back()->getName(), finishedBolt);
    // Unlike the finished bolt, the finished missile's entity is not kept. Only the entity still
    // waiting in the magazine survives.
    EXPECT_EQ(entitiesNamed("mainmiss"), std::vector<std::string>{"mainmiss1_1"}) << "only the magazine's";
}

// Puts the ship away from the origin so the camera positions can be checked against it. Before the
// explosion, a move picks up the node's new place.
TEST(MainShipDestruction, TheWreckBurnsWhileTheCutSceneCameraCirclesIt) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    MainShip* ship = level->mainShip;
    ship->shipNode->setPosition(100, 0, 0);
    ship->move(FRAME, 0, *game.controls);
    ship->explode();

    // Both ships start exploding together: the player's explode also sets the wingman's wreck
    // going.
    EXPECT_EQ(ship->lifeState, SHIP_FIRST_EXPLOSION_FRAME);
    EXPECT_EQ(level->partnerShip->lifeState, SHIP_FIRST_EXPLOSION_FRAME);
    EXPECT_FALSE(ship->shipEntity->isAttached());
    EXPECT_EQ(ship->thrusterSystem, nullptr);
    EXPECT_EQ(ship->spaceRunningSystem, nullptr);
    EXPECT_FALSE(game.sceneManager->hasParticleSystem("ParticleSys1"));
    EXPECT_FALSE(game.sceneManager->hasParticleSystem("MainShipSpaceRunning"));
    ASSERT_NE(ship->explosionSystem, nullptr);
    // The explosion's particle system takes the ship node's name. The teardown checks therefore
    // look for the node name among particle systems as well.
    EXPECT_EQ(ship->explosionSystem->getName(), "RaptorShipNode");
    EXPECT_EQ(ship->explosionSystem->getParentSceneNode(), ship->shipNode);
    // The ship's own camera node is emptied, and the external camera on CamNode, auto-tracking the
    // ship node, takes over.
    EXPECT_EQ(ship->cameraNode->numAttachedObjects(), 0u);

    Ogre::SceneNode* cameraNode = game.sceneManager->getSceneNode("CamNode");
    EXPECT_EQ(game.externCamera->getParentSceneNode(), cameraNode);
    EXPECT_EQ(cameraNode->getAutoTrackTarget(), ship->shipNode);
    // The camera starts 200 units behind the ship's position of (100, 0, 0).
    const Ogre::Vector3 start(100, 0, 200);
    EXPECT_EQ(cameraNode->getPosition(), start);
    Ogre::Animation* track = game.sceneManager->getAnimation("ExplosionCameraTrack");
    EXPECT_EQ(track->getLength(), 15.0f);
    EXPECT_EQ(track->getInterpolationMode(), Ogre::Animation::IM_SPLINE);
    // Six keys over 15 seconds with spline interpolation. The first key sits at the origin, and
    // the second reaches the start point at 2.5 seconds. From there the keys swing 300 along x,
    // then 360 back along z, then 330 the other way along x, and end 100 past the start along z.
    const float times[] = {0, 2.5f, 7, 9.5f, 12, 15};
    const Ogre::Vector3 places[] = {Ogre::Vector3::ZERO,
                                    start,
                                    start + Ogre::Vector3(300, 0, 0),
                                    start + Ogre::Vector3(0, 0, -360),
                                    start + Ogre::Vector3(-330, 0, 0),
                                    start + Ogre::Vector3(0, 0, 100)};
    Ogre::NodeAnimationTrack* keys = track->getNodeTrack(0);
    ASSERT_EQ(keys->getNumKeyFrames(), 6u);
    for (unsigned short k = 0; k < 6; ++k) {
        EXPECT_EQ(keys->getNodeKeyFrame(k)->getTime(), times[k]);
        EXPECT_EQ(keys->getNodeKeyFrame(k)->getTranslate(), places[k]);
    }
    EXPECT_TRUE(ship->explosionCameraState->getEnabled());

    // The wingman's destruction is traced before the player's.
    const std::vector<TraceRecord> destroyed = session.traced("shipDestroyed");
    ASSERT_EQ(destroyed.size(), 2u);
    EXPECT_EQ(destroyed[0].at("ship"), "wingman");
    EXPECT_EQ(destroyed[1].at("ship"), "player");
}

// From the first explosion frame, each of eight steps advances lifeState by one. On the ninth step
// the ship stays if its fire still has particles, and it becomes SHIP_GONE on a later step once
// the fire has thinned. The wingman, whose fire never had particles here, is gone on that ninth
// step.
TEST(MainShipDestruction, TheShipIsGoneOnTheNinthStepAtTheEarliestAndOnlyOnceTheFireHasThinned) {
    HeadlessGame session;
    Level* level = quietMission(session, 1);
    MainShip* ship = level->mainShip;
    ship->explode();
    for (int step = 1; step <= 8; ++step) {
        ship->move(FRAME, 0, *game.controls);
        EXPECT_EQ(ship->lifeState, SHIP_FIRST_EXPLOSION_FRAME + step);
        EXPECT_EQ(level->partnerShip->lifeState, SHIP_FIRST_EXPLOSION_FRAME + step)
            << "each step steers the wingman's wreck";
    }
    EXPECT_NEAR(ship->explosionCameraState->getTimePosition(), 8 * FRAME, 1e-5f);

    // Runs the fire for 0.2 seconds so it holds more than five particles, enough to count as still
    // burning here.
    runParticles(ship->explosionSystem, 0.2f);
    ASSERT_GT(ship->explosionSystem->getNumParticles(), 5u);
    ship->move(FRAME, 0, *game.controls);
    EXPECT_EQ(ship->lifeState, SHIP_FIRST_EXPLOSION_FRAME + 9) << "still burning";
    EXPECT_EQ(level->partnerShip->lifeState, SHIP_GONE) << "its own explosion had no particles";

    // Empties the fire so the next step finds it thinned. That step releases the explosion system,
    // the hull entity, both pools and their entities.
    ship->explosionSystem->clear();
    ship->move(FRAME, 0, *game.controls);
    EXPECT_EQ(ship->lifeState, SHIP_GONE);
    EXPECT_EQ(ship->explosionSystem, nullptr);
    EXPECT_EQ(ship->shipEntity, nullptr);
    EXPECT_TRUE(ship->laserPool.empty());
    EXPECT_TRUE(ship->missilePool.empty());
    EXPECT_TRUE(entitiesNamed("mainlase").empty());
    EXPECT_TRUE(entitiesNamed("mainship").empty());
    EXPECT_FALSE(game.sceneManager->hasParticleSystem("RaptorShipNode"));
    // Recorded after the ship is gone, so the next step can show that the camera track no longer
    // advances.
    const float cameraTime = ship->explosionCameraState->getTimePosition();

    ship->move(FRAME, 0, *game.controls);
    EXPECT_EQ(ship->lifeState, SHIP_GONE);
    EXPECT_EQ(ship->explosionCameraState->getTimePosition(), cameraTime) << "the camera stays where it is";
}

// Names that differ by ship type, for the player and the wingman: the ship node and the thruster
// particle system.
struct TeardownCase {
    int mission;
    const char* nodeName;
    const char* wingmanNodeName;
    const char* thrusters;
    const char* wingmanThrusters;
};

// Missions 1, 4 and 7 fly three different types. The thruster system of the mission 4 type has its
// own name.
const TeardownCase teardownCases[] = {
    {1, "RaptorShipNode", "PartRaptorShipNode", "ParticleSys1", "PartParticleSys1"},
    {4, "DominionShipNode", "PartDominionShipNode", "Thrusters1", "PartThrusters1"},
    {7, "JemCruiserShipNode", "PartJemCruiserShipNode", "ParticleSys1", "PartParticleSys1"},
};

// Checks by name prefix that no entity, node or particle system of either ship or their shots
// remains, and that the wreck's camera track is gone.
void expectNothingOfTheShipsLeft(const TeardownCase& c) {
    for (const char* prefix : {"mainship", "mainlase", "mainmiss", "partnership", "partlase", "partmiss"})
        EXPECT_TRUE(entitiesNamed(prefix).empty()) << prefix;
    for (const char* node : {c.nodeName, c.wingmanNodeName, "Thrusters", "CameraNode", "SpaceRunning",
                             "PartThrusters", "CamNode", "mainlase", "mainmiss", "partlase", "partmiss"})
        EXPECT_TRUE(nodesNamed(node).empty()) << node;
    for (const char* system : {c.thrusters, c.wingmanThrusters, "MainShipSpaceRunning", c.nodeName,
                               c.wingmanNodeName, "mainlase", "mainmiss", "partlase", "partmiss"})
        EXPECT_TRUE(particleSystemsNamed(system).empty()) << system;
    EXPECT_FALSE(game.sceneManager->hasAnimation("ExplosionCameraTrack"));
}

// The level's ships deleted, as the level's teardown deletes them: the wingman first, whose node
// hangs under the player's.
void deleteTheShips(Level* level) {
    delete level->partnerShip;
    level->partnerShip = nullptr;
    delete level->mainShip;
    level->mainShip = nullptr;
}

// New ships of the type under the same names, as the next mission builds them.
void buildTheNextShips(Level* level, const std::string& type) {
    // Built on the same game and level; the wingman is made from the new main ship.
    level->mainShip = new MainShip(game, type, level);
    level->partnerShip = new PartnerShip(level->mainShip, level);
}

// Both ships fire a laser and a missile, and one shot of each is finished before deletion. This
// covers pooled, finished and flying shots for every type in the table.
TEST(MainShipDestruction, DeletingTheShipsTakesEveryObjectOfBothShotsIncludedButNotTheCamera) {
    for (const TeardownCase& c : teardownCases) {
        SCOPED_TRACE(c.nodeName);
        HeadlessGame session;
        Level* level = quietMission(session, c.mission);
        MainShip* ship = level->mainShip;
        const std::string type = ship->shipType;
        ship->fireLaser();
        ship->fireMissile();
        level->partnerShip->fireLaser();
        level->partnerShip->fireMissile();
        finishLaser(ship->activeLasers[0]);
        finishMissile(level->partnerShip->activeMissiles[0]);

        deleteTheShips(level);
        expectNothingOfTheShipsLeft(c);
        // The player's camera is detached but stays in the scene manager. It reattaches to the new
        // ship's camera node.
        EXPECT_FALSE(game.camera->isAttached()) << "the player's camera outlives the ship";
        EXPECT_TRUE(game.sceneManager->hasCamera(game.camera->getName()));
        EXPECT_NO_THROW(buildTheNextShips(level, type));
        EXPECT_EQ(game.camera->getParentSceneNode(), level->mainShip->cameraNode);
    }
}

// After 3 steps the ship is still burning. After 9 steps it is gone, because its fire never ran
// any particles in this test.
TEST(MainShipDestruction, ShipsDeletedWhileTheyBurnOrAreGoneStillTakeEverything) {
    for (int steps : {3, 9}) {
        SCOPED_TRACE(steps);
        HeadlessGame session;
        Level* level = quietMission(session, 1);
        MainShip* ship = level->mainShip;
        ship->explode();
        for (int step = 0; step < steps; ++step)
            ship->move(FRAME, 0, *game.controls);
        ASSERT_EQ(ship->lifeState == SHIP_GONE, steps == 9);

        deleteTheShips(level);
        expectNothingOfTheShipsLeft(teardownCases[0]);
        ASSERT_NO_THROW(buildTheNextShips(level, "raptor"));
        // The camera track was removed with the ships, so a new ship can create it again under the
        // same name.
        EXPECT_NO_THROW(level->mainShip->explode()) << "the wreck's camera flight can be made again";
    }
}

} // namespace
