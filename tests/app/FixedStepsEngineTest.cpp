// The game's logic in fixed steps whatever the display's frame rate: the same seconds of play make
// the same steps, so the enemies' dice, their flight, the hits and the cut-scene's clock come out
// the same at 30, 60 and 250 frames a second.
#include "support/HeadlessGame.h"

#include "app/FrameSteps.h"
#include "flow/GameController.h"
#include "flow/Rendering.h"
#include "input/Controls.h"
#include "pilots/Autopilot.h"
#include "session/AppState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

const double PLAY_SECONDS = 40.0;
const int MISSION = 1;
const int WINDOW_WIDTH = 800;
const int WINDOW_HEIGHT = 600;

HeadlessGame* running = nullptr;
Autopilot* pilot = nullptr;

// What the game's loop does before each step after a frame's first: the world bounds brought up
// to date, as drawing does, and the pilot's hands.
void beforeExtraStep() {
    running->engine->updateSceneGraph();
    pilot->act(game.controls, game.controller->level);
}

// The trace of a mission flown by the autopilot for a while, without its frame numbers.
std::vector<TraceRecord> flyWithAutopilot(float frameSeconds) {
    std::srand(1);
    HeadlessGame session;
    Autopilot autopilot(Autopilot::FIGHTS);
    running = &session;
    pilot = &autopilot;
    game.controls->setWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    game.rendering->beforeExtraStep = beforeExtraStep;
    session.startMission(MISSION);
    session.clearTrace();
    FrameSteps steps;
    for (double clock = 0; clock < PLAY_SECONDS; clock += frameSeconds) {
        const FramePlan plan = steps.advance(frameSeconds);
        session.engine->updateSceneGraph();
        if (plan.steps > 0)
            autopilot.act(game.controls, game.controller->level);
        game.rendering->planSteps(plan.steps, plan.stepSeconds);
        session.frame(plan.frameSeconds);
    }
    std::vector<TraceRecord> events;
    for (const char* name : {"flyBy", "wave", "hit", "effect", "shipDestroyed", "enemyDestroyed"}) {
        for (TraceRecord record : session.traced(name)) {
            record.erase("frame");
            events.push_back(record);
        }
    }
    running = nullptr;
    pilot = nullptr;
    return events;
}

struct Rate {
    const char* name;
    float frameSeconds;
};

const Rate kRates[] = {
    {"30 frames a second", 1.0f / 30.0f},
    {"250 frames a second", 1.0f / 250.0f},
};

TEST(FixedSteps, FortySecondsOfAMissionPlayTheSameAt30And60And250FramesASecond) {
    const std::vector<TraceRecord> atSixty = flyWithAutopilot(1.0f / 60.0f);
    ASSERT_FALSE(atSixty.empty());
    size_t waves = 0;
    size_t hits = 0;
    for (const TraceRecord& record : atSixty) {
        waves += record.at("event") == "wave";
        hits += record.at("event") == "hit";
    }
    ASSERT_GE(waves, 1u) << "the first cut-scene brought its wave";
    ASSERT_GE(hits, 1u) << "the pilot hits";
    for (const Rate& rate : kRates) {
        SCOPED_TRACE(rate.name);
        const std::vector<TraceRecord> other = flyWithAutopilot(rate.frameSeconds);
        ASSERT_EQ(other.size(), atSixty.size());
        for (size_t i = 0; i < other.size(); ++i)
            EXPECT_EQ(other[i], atSixty[i]) << "event " << i;
    }
}

} // namespace
