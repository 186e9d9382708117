// The newcomer pilot in the headless game, a step at a time as the game's loop gives it steps:
// it skips each cut-scene two seconds in, and it plays the story from the menu to a mission.
#include "pilots/NewcomerPilot.h"

#include "flow/GameController.h"
#include "flow/ScreenFlow.h"
#include "input/Controls.h"
#include "session/AppState.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One step is 1/60 s, and MAX_STEPS is 3600 steps, one minute of game time.
const float STEP = 1.0f / 60.0f;
const int WINDOW_WIDTH = 800;
const int WINDOW_HEIGHT = 600;
const long MAX_STEPS = 60 * 60;

// The pilot acts first, then the scene graph is updated, then the game advances one step.
void step(HeadlessGame& session, NewcomerPilot& pilot) {
    pilot.act(game.controls);
    session.engine->updateSceneGraph();
    session.frame(STEP);
}

TEST(NewcomerPilotFlight, PressesKTwoSecondsIntoACutScene) {
    HeadlessGame session;
    game.controls->setWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    NewcomerPilot pilot(NEWCOMER_FIXED_SEED);
    startMissionDirectly(1);
    long steps = 0;
    // The first loop runs until a cut-scene starts and the second until it ends; steps counts
    // across both against the one cap.
    while (game.screen != SCREEN_CUTSCENE && steps++ < MAX_STEPS)
        step(session, pilot);
    while (game.screen == SCREEN_CUTSCENE && steps++ < MAX_STEPS)
        step(session, pilot);
    ASSERT_EQ(game.screen, SCREEN_FLIGHT);
    const std::vector<TraceRecord> skipped = session.traced("cutSceneSkipped");
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].at("wave"), "1");
    // flightSeconds must match NEWCOMER_SKIP_AFTER_STEPS steps to within half a step.
    EXPECT_NEAR(std::stod(skipped[0].at("flightSeconds")), NEWCOMER_SKIP_AFTER_STEPS * STEP, STEP / 2);
    EXPECT_EQ(session.traced("wave").size(), 1u) << "the wave came out at the skip";
}

TEST(NewcomerPilotFlight, PlaysTheStoryFromTheMenuToTheFirstMission) {
    HeadlessGame session;
    game.controls->setWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    NewcomerPilot pilot(NEWCOMER_FIXED_SEED);
    long steps = 0;
    // Starts at the menu with no direct mission start, and runs until a mission screen shows.
    while (!missionScreen(game.screen) && steps++ < MAX_STEPS)
        step(session, pilot);
    ASSERT_LT(steps, MAX_STEPS) << "still in the story, screen " << game.screen;
    EXPECT_EQ(game.missionNumber, 1);
    bool briefed = false;
    // At least one dialog trace must carry the document "mission".
    for (const TraceRecord& line : session.traced("dialog"))
        briefed = briefed || line.at("document") == "mission";
    EXPECT_TRUE(briefed) << "through the first briefing";
}

} // namespace
