// The game logic of one mission frame at the largest wave the campaign fields: mission 8, wave 3,
// the jemcruiser and its wingman against three jalthi and a cylon, with shots in flight on both
// sides. One iteration is a mission frame as the engine's loop runs it without drawing: the sound
// system's update and the controller's mission step (the collision pass, the player's flight and
// fire, both ships' shots, the gauges, the fleet and the wingman). Rendering is not part of it;
// the scene graph update that rendering does is timed separately, since the collision query reads
// the world bounds it leaves.
//
// frameShare is the CPU time of one iteration as a share of a 60 Hz frame, in percent (the
// console shows it with an "s": it is an inverted rate). The goal is at most 1 percent.
#include "input/Controls.h"
#include "session/AppState.h"
#include "ships/EnemyShip.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "support/MissionFixtures.h"
#include "world/Level.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const float FRAME_SECONDS = 1.0f / 60.0f;
const int LARGEST_WAVE_MISSION = 8;
const int WARM_UP_FRAMES = 600; // ten seconds: both sides' shots fill the air
// Nobody dies: a mission that ends would tear the battle down.
const int PLAYER_ENERGY = 500;
const int ENEMY_ENERGY = 1000;

struct Battle {
    Battle() {
        level = quietMission(session, LARGEST_WAVE_MISSION);
        // Waves 1 and 2 leave the scene as they do when they are shot down.
        while (level->hasMoreWaves()) {
            level->spawnNextWave();
            if (!level->hasMoreWaves())
                break;
            level->enemies.clear();
        }
        // A button keeps firing through everything.
        game.controls->hold(ACTION_LASERS, HOLD_BUTTON);
        for (int frame = 0; frame < WARM_UP_FRAMES; ++frame)
            step();
    }

    void keepEveryoneAlive() { ::keepEveryoneAlive(*level, PLAYER_ENERGY, ENEMY_ENERGY); }

    void updateSceneGraph() { session.engine->updateSceneGraph(); }

    void step() {
        updateSceneGraph();
        keepEveryoneAlive();
        session.frame(FRAME_SECONDS);
    }

    size_t shotsInFlight() const { return ::shotsInFlight(*level); }

    HeadlessGame session;
    Level* level = nullptr;
};

void reportFrameShare(benchmark::State& state, const Battle& battle) {
    state.counters["frameShare"] =
        benchmark::Counter(double(state.iterations()) * FRAME_SECONDS / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["shotsInFlight"] = double(battle.shotsInFlight());
    state.counters["enemies"] = double(battle.level->enemies.size());
}

void BM_MissionFrameLogic(benchmark::State& state) {
    Battle battle;
    for (auto _ : state) {
        state.PauseTiming();
        battle.updateSceneGraph();
        battle.keepEveryoneAlive();
        state.ResumeTiming();
        battle.session.frame(FRAME_SECONDS);
    }
    reportFrameShare(state, battle);
}

void BM_MissionFrameWithSceneGraph(benchmark::State& state) {
    Battle battle;
    for (auto _ : state) {
        battle.updateSceneGraph();
        battle.keepEveryoneAlive();
        battle.session.frame(FRAME_SECONDS);
    }
    reportFrameShare(state, battle);
}

BENCHMARK(BM_MissionFrameLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MissionFrameWithSceneGraph)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
