// The difficulty levels measured: missions flown by the newcomer pilot, each alone as
// THOLM_MISSION starts it, in real-time steps (the game's own FrameSteps plan for frames of
// 0.0166667 s, as THOLM_FRAME_DT=0.0166667 runs them), on the headless game. The game's dice and
// the pilot's hand are seeded as THOLM_SEED seeds them. And the autopilot's campaign at
// THOLM_FIXED_DT=0.04 on Veteran, its dice unseeded as the game leaves them.
//
//   difficulty_table LEVEL:MISSION:SEED ...   one line a mission:
//       cell LEVEL MISSION SEED won|lost|unended HITS SECONDS
//   difficulty_table campaign                 campaign won N lost M credits yes|no
//
// HITS is the hits the player's ship took (bolts, missiles, rams); SECONDS the mission's game time.
// bench/difficulty.py runs every cell on both cores and prints the table.
#include "app/FrameSteps.h"
#include "flow/GameController.h"
#include "flow/Rendering.h"
#include "flow/ScreenFlow.h"
#include "input/Controls.h"
#include "options/Settings.h"
#include "pilots/Autopilot.h"
#include "pilots/NewcomerPilot.h"
#include "session/AppState.h"
#include "support/HeadlessGame.h"
#include "world/Missions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const float REAL_TIME_FRAME = 0.0166667f;
const float CAMPAIGN_STEP = 0.04f;
// The pilot's pointer travel is in pixels of a window of this size, the game's own at start.
const int WINDOW_WIDTH = 800;
const int WINDOW_HEIGHT = 600;
// Longer than any mission lasts: a fight that goes on for an hour of game time has stalled.
const long MAX_MISSION_STEPS = 60L * 60 * 60;
const long MAX_CAMPAIGN_FRAMES = 400000;
const long CHECK_EVERY_FRAMES = 60;
// The player's ship in the hit lines: ramming, an invader's bolt, an invader's missile.
const char* const PLAYER_HIT_RULES[] = {"1", "3", "5"};

NewcomerPilot* stepPilot = nullptr;
HeadlessGame* stepSession = nullptr;

// What the loop does before each extra step of a frame, as the game's own loop does.
void beforeExtraStep() {
    stepSession->engine->updateSceneGraph();
    stepPilot->act(game.controls);
}

int hitsOnPlayer(const HeadlessGame& session) {
    int hits = 0;
    for (const TraceRecord& hit : session.traced("hit")) {
        for (const char* rule : PLAYER_HIT_RULES)
            hits += hit.at("rule") == rule ? 1 : 0;
    }
    return hits;
}

bool flyCell(const char* cell) {
    char levelName[32] = {};
    int mission = 0;
    unsigned seed = 0;
    Difficulty difficulty = DEFAULT_DIFFICULTY;
    if (std::sscanf(cell, "%31[a-z]:%d:%u", levelName, &mission, &seed) != 3 ||
        !difficultyFromName(levelName, &difficulty) || mission < FIRST_MISSION || mission > MISSION_COUNT) {
        std::fprintf(stderr, "'%s' is no LEVEL:MISSION:SEED\n", cell);
        return false;
    }
    HeadlessGame session;
    // Over what the game's set-up read from the (absent) settings file.
    settings.difficulty = difficulty;
    std::srand(seed);
    game.controls->setWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    NewcomerPilot pilot(seed);
    stepPilot = &pilot;
    stepSession = &session;
    game.rendering->beforeExtraStep = beforeExtraStep;
    startMissionDirectly(mission);

    FrameSteps frameSteps;
    long steps = 0;
    for (long frame = 0; steps < MAX_MISSION_STEPS; ++frame) {
        const FramePlan plan = frameSteps.advance(REAL_TIME_FRAME);
        if (plan.steps > 0)
            pilot.act(game.controls);
        session.engine->updateSceneGraph();
        game.rendering->planSteps(plan.steps, plan.stepSeconds);
        session.frame(plan.frameSeconds);
        steps += plan.steps;
        if (frame % CHECK_EVERY_FRAMES == 0 && game.controller->level == nullptr)
            break;
    }
    game.rendering->beforeExtraStep = nullptr;
    const bool won = !session.traced("missionWon").empty();
    const bool lost = !session.traced("missionLost").empty();
    std::printf("cell %s %d %u %s %d %.1f\n", levelName, mission, seed,
                won    ? "won"
                : lost ? "lost"
                       : "unended",
                hitsOnPlayer(session), steps * LOGIC_STEP_SECONDS);
    std::fflush(stdout);
    return true;
}

void flyCampaign() {
    HeadlessGame session;
    settings.difficulty = DIFFICULTY_VETERAN;
    // The dice as the game starts with them: never seeded.
    std::srand(1);
    game.controls->setWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    Autopilot pilot(Autopilot::FIGHTS);
    startMissionDirectly(FIRST_MISSION);
    for (long frame = 0; frame < MAX_CAMPAIGN_FRAMES; ++frame) {
        pilot.act(game.controls, game.controller->level);
        session.engine->updateSceneGraph();
        if (!session.frame(CAMPAIGN_STEP))
            break;
    }
    std::printf("campaign won %zu lost %zu credits %s\n", session.traced("missionWon").size(),
                session.traced("missionLost").size(), session.traced("credits").empty() ? "no" : "yes");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s LEVEL:MISSION:SEED ... | campaign\n", argv[0]);
        return 2;
    }
    if (std::strcmp(argv[1], "campaign") == 0) {
        flyCampaign();
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        if (!flyCell(argv[i]))
            return 2;
    }
    return 0;
}
