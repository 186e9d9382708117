// The HUD pilot on the headless game: what it reads is what the HUD shows, and from that alone
// it wins missions.
#include "pilots/HudPilot.h"

#include "flow/GameController.h"
#include "flow/ScreenFlow.h"
#include "input/Controls.h"
#include "session/AppState.h"
#include "ships/MainShip.h"
#include "support/HeadlessGame.h"
#include "support/MissionFixtures.h"
#include "world/HudElements.h"
#include "world/Level.h"

#include <OgreOverlayElement.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Size handed to the controls with setWindowSize before the pilot gives any input.
const int WINDOW_WIDTH = 800;
const int WINDOW_HEIGHT = 600;
// At 1/60 s a frame, 60000 frames is 1000 seconds of game time; a mission still running after that
// fails the test.
const long MAX_FRAMES = 60000;
// The loop looks for the end of the level only every 60th frame, one game second, so a finished
// mission can run up to 59 more frames before the loop breaks.
const long CHECK_EVERY_FRAMES = 60;

// Builds a scene in which every HUD element has a known source, then checks each field readHud
// returns against the overlay element it must have come from.
TEST(HudPilotReading, IsWhatTheHudShows) {
    HeadlessGame session;
    Level* level = quietMission(session, 4);
    level->waveCounter = 1;
    MainShip& ship = *level->mainShip;
    // The first enemy lies 700 away and a little off-centre, so it gets an on-screen bracket; the
    // second lies 600 the other way and can only show as an edge arrow. That gives exactly one of
    // each.
    addEnemy(level, "razor", ship.shipNode->getPosition() + Ogre::Vector3(60, 40, -700), 1);
    addEnemy(level, "ewing", ship.shipNode->getPosition() + Ogre::Vector3(0, 0, 600), 2); // behind
    // Known turn rates, so that ratesShown can be checked to read them back off the steering mark
    // to within 1e-5.
    ship.mouseYawRate = 0.3f;
    ship.mousePitchRate = -0.1f;
    // A heat of 35 is expected to read back as heat step 3 below.
    level->hud->showHeat(35);
    level->hud->showMissilesLeft(0);
    // readHud looks only at the overlay, so track must run after every change to the level before
    // the reading can show it.
    level->hud->track(*level);

    const HudReading hud = readHud();
    ASSERT_TRUE(hud.flying);
    ASSERT_EQ(hud.bracketCount, 1);
    // Bracket element names are the prefix followed by the bracket's index.
    const Ogre::OverlayElement* bracket = hudElement(BRACKET_ELEMENT_PREFIX + std::string("0"));
    EXPECT_FLOAT_EQ(hud.brackets[0].centre.x, centreOf(bracket).x);
    EXPECT_FLOAT_EQ(hud.brackets[0].centre.y, centreOf(bracket).y);
    EXPECT_FLOAT_EQ(hud.brackets[0].half.x, bracket->getWidth() / 2);
    const std::string range =
        hudElement(BRACKET_ELEMENT_PREFIX + std::string("0") + BRACKET_RANGE_SUFFIX)->getCaption();
    // The range is compared with the parsed caption, so readHud must take it from the text the
    // player sees.
    EXPECT_EQ(hud.brackets[0].range, std::stof(range));
    EXPECT_TRUE(hud.brackets[0].target);
    EXPECT_FALSE(hud.brackets[0].boss);
    ASSERT_EQ(hud.arrowCount, 1);
    EXPECT_GT(hud.arrows[0].y, 0) << "the commander behind: the arrow points down the shorter way round";
    EXPECT_TRUE(hud.gunMarkShown);
    EXPECT_TRUE(hud.leadMarkShown);
    EXPECT_FLOAT_EQ(hud.leadMark.x, centreOf(hudElement(LEAD_MARK_ELEMENT)).x);
    float yaw = 0;
    float pitch = 0;
    ratesShown(hud, &yaw, &pitch);
    EXPECT_NEAR(yaw, 0.3f, 1e-5f);
    EXPECT_NEAR(pitch, -0.1f, 1e-5f);
    EXPECT_EQ(hud.heatStep, 3);
    EXPECT_FALSE(hud.missilesLeft);

    // After explode, one more track is needed before the reading changes.
    level->mainShip->explode();
    level->hud->track(*level);
    EXPECT_FALSE(readHud().flying) << "nothing to fly by once the ship is lost";
}

// The parameter is the mission number.
class HudPilotMission : public testing::TestWithParam<int> {};

TEST_P(HudPilotMission, WinsTheMissionSeeingOnlyTheHud) {
    const int mission = GetParam();
    HeadlessGame session;
    game.controls->setWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    HudPilot pilot;
    startMissionDirectly(mission);
    long frame = 0;
    for (; frame < MAX_FRAMES; ++frame) {
        // Each frame, the pilot acts on what the HUD showed after the last frame; then the scene
        // graph is updated and the game advances 1/60 s.
        pilot.act(game.controls);
        session.engine->updateSceneGraph();
        session.frame(1.0f / 60.0f);
        // A null level means the controller has left the mission, whether won or lost; the traces
        // then tell which.
        if (frame % CHECK_EVERY_FRAMES == 0 && game.controller->level == nullptr)
            break;
    }
    ASSERT_LT(frame, MAX_FRAMES) << "the mission did not end";
    EXPECT_EQ(session.traced("missionWon").size(), 1u);
    EXPECT_TRUE(session.traced("missionLost").empty());
}

// Runs once for mission 1 and once for mission 4.
INSTANTIATE_TEST_SUITE_P(Missions, HudPilotMission, testing::Values(1, 4));

} // namespace
