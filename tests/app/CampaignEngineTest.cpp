// The whole campaign at the engine tier: missions 1 to 8 flown by the autopilot in one engine
// root, with a fixed frame time and no rendering.
#include "support/HeadlessGame.h"

#include "app/GameObjects.h"
#include "flow/GameController.h"
#include "flow/ScreenFlow.h"
#include "input/Controls.h"
#include "pilots/Autopilot.h"
#include "session/AppState.h"
#include "story/DialogManager.h"
#include "world/Level.h"
#include "world/Missions.h"

#include <OgreAnimation.h>
#include <OgreSceneManager.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A frame of the longer steps the tests use, and the step of real-time play.
const float STEPS[] = {0.02f, 1.0f / 60.0f};
const long MAX_FRAMES = 400000;
// The autopilot's pointer travel is in pixels of a window of this size.
const int WINDOW_WIDTH = 800;
const int WINDOW_HEIGHT = 600;

// What the engine holds at one moment, to see that nothing piles up from mission to mission.
struct EngineCounts {
    size_t entities = 0;
    size_t particleSystems = 0;
    size_t lights = 0;
    size_t nodes = 0;
    size_t animations = 0;
    size_t animationStates = 0;

    bool operator==(const EngineCounts& other) const {
        return entities == other.entities && particleSystems == other.particleSystems &&
               lights == other.lights && nodes == other.nodes && animations == other.animations &&
               animationStates == other.animationStates;
    }
};

size_t countObjects(const char* type) {
    return game.sceneManager->getMovableObjects(type).size();
}

EngineCounts engineCounts() {
    EngineCounts counts;
    counts.entities = countObjects("Entity");
    counts.particleSystems = countObjects("ParticleSystem");
    counts.lights = countObjects("Light");
    counts.nodes = game.sceneManager->getRootSceneNode()->numChildren();
    counts.animations = game.sceneManager->getAnimations().size();
    counts.animationStates = game.sceneManager->getAnimationStates().size();
    return counts;
}

std::string describe(const EngineCounts& counts) {
    return "entities " + std::to_string(counts.entities) + ", particle systems " +
           std::to_string(counts.particleSystems) + ", lights " + std::to_string(counts.lights) + ", nodes " +
           std::to_string(counts.nodes) + ", animations " + std::to_string(counts.animations) +
           ", animation states " + std::to_string(counts.animationStates);
}

// The enemies the mission table gives that wave.
size_t designedEnemies(int mission, int wave) {
    size_t count = 0;
    for (size_t i = 0; i < waveEnemyCount; ++i)
        count += waveEnemies[i].mission == mission && waveEnemies[i].wave == wave ? 1 : 0;
    return count;
}

size_t enemiesIn(const TraceRecord& wave) {
    const std::string& list = wave.at("enemies");
    return list.empty() ? 0 : 1 + std::count(list.begin(), list.end(), ',');
}

class Campaign : public testing::TestWithParam<float> {};

TEST_P(Campaign, TheAutopilotWinsEveryMissionAndEachTeardownLeavesTheEngineAsItFoundIt) {
    const float step = GetParam();
    // The dice as the game starts with them (it never seeds them), whatever ran before in this
    // process.
    std::srand(1);
    HeadlessGame session;
    game.controls->setWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    Autopilot pilot(Autopilot::FIGHTS);
    startMissionDirectly(1);

    std::vector<EngineCounts> afterMission;
    bool flying = false;
    long frame = 0;
    for (; frame < MAX_FRAMES; ++frame) {
        pilot.act(game.controls, game.controller->level);
        session.engine->updateSceneGraph();
        if (!session.frame(step))
            break;
        const bool levelNow = game.controller->level != nullptr;
        if (flying && !levelNow)
            afterMission.push_back(engineCounts());
        flying = levelNow;
    }
    ASSERT_LT(frame, MAX_FRAMES) << "the campaign did not end";

    const std::vector<TraceRecord> won = session.traced("missionWon");
    ASSERT_EQ(won.size(), 8u) << "lost: " << session.traced("missionLost").size();
    for (int mission = 1; mission <= 8; ++mission)
        EXPECT_EQ(won[mission - 1].at("missionNumber"), std::to_string(mission));
    EXPECT_TRUE(session.traced("missionLost").empty());
    EXPECT_EQ(session.traced("credits").size(), 1u);

    const std::vector<TraceRecord> waves = session.traced("wave");
    ASSERT_EQ(waves.size(), 24u);
    for (const TraceRecord& wave : waves) {
        const int mission = std::stoi(wave.at("missionNumber"));
        const int number = std::stoi(wave.at("wave"));
        EXPECT_GT(enemiesIn(wave), 0u) << "mission " << mission << " wave " << number;
        EXPECT_EQ(enemiesIn(wave), designedEnemies(mission, number))
            << "mission " << mission << " wave " << number;
    }

    ASSERT_EQ(afterMission.size(), 8u);
    for (size_t mission = 0; mission < afterMission.size(); ++mission) {
        SCOPED_TRACE("after mission " + std::to_string(mission + 1) + ": " + describe(afterMission[mission]));
        EXPECT_EQ(afterMission[mission].entities, 0u);
        EXPECT_EQ(afterMission[mission].particleSystems, 0u);
        EXPECT_EQ(afterMission[mission].lights, 0u);
        EXPECT_EQ(afterMission[mission].nodes, 0u);
        EXPECT_EQ(afterMission[mission].animations, 0u);
        EXPECT_TRUE(afterMission[mission] == afterMission[0]) << "first: " << describe(afterMission[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, Campaign, testing::ValuesIn(STEPS));

} // namespace
