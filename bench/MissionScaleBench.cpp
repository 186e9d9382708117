// How the game logic of one mission frame grows with the fight: 6, 60 and 600 invaders around
// the player, every one of them pursuing, firing and flying its shots, the player and the wingman
// firing back. One iteration is a frame as the engine's loop runs it without drawing (the scene
// graph update that rendering does is kept out of the time). Every run of `/N` times the same
// frames of the same fight: the dice are seeded, the fight warms up for five seconds, and a fixed
// number of frames follows, so the shots in flight (a counter) are the same from run to run
// instead of piling up with however many iterations the harness would choose. The goal: 600
// invaders in at most 2 ms a frame, and ten times the invaders in at most twelve times the time,
// which a collision pass that went quadratic could not keep.
#include "input/Controls.h"
#include "session/AppState.h"
#include "ships/EnemyShip.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "support/MissionFixtures.h"
#include "world/Level.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

const float FRAME_SECONDS = 1.0f / 60.0f;
const int BATTLE_MISSION = 8;
const int WARM_UP_FRAMES = 300; // five seconds: the shots fill the air
const int TIMED_FRAMES = 240;   // four more seconds, the same ones in every run
const unsigned DICE_SEED = 1;
const int PLAYER_ENERGY = 500;
const int ENEMY_ENERGY = 1000;
const char* const ENEMY_KINDS[] = {"razor", "jalthi"};
// The invaders start on shells round the player, from this near to this far.
const float NEAREST_START = 300.0f;
const float FARTHEST_START = 1500.0f;
const float GOLDEN_ANGLE = 2.39996323f;

// Spread evenly over the shells: a spiral over the sphere, stepping outwards.
Ogre::Vector3 startPoint(int index, int count) {
    const float height = 1.0f - 2.0f * (index + 0.5f) / count;
    const float around = std::sqrt(1.0f - height * height);
    const float angle = GOLDEN_ANGLE * index;
    const float distance = NEAREST_START + (FARTHEST_START - NEAREST_START) * (index % 7) / 6.0f;
    return Ogre::Vector3(std::cos(angle) * around, height, std::sin(angle) * around) * distance;
}

struct Battle {
    explicit Battle(int enemies) {
        std::srand(DICE_SEED);
        level = quietMission(session, BATTLE_MISSION);
        for (int i = 0; i < enemies; ++i)
            addEnemy(level, ENEMY_KINDS[i % 2], startPoint(i, enemies), i + 1);
        // A button keeps firing through everything.
        game.controls->hold(ACTION_LASERS, HOLD_BUTTON);
        for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
            prepare();
            session.frame(FRAME_SECONDS);
        }
    }

    // Nobody dies.
    void prepare() {
        session.engine->updateSceneGraph();
        keepEveryoneAlive(*level, PLAYER_ENERGY, ENEMY_ENERGY);
    }

    HeadlessGame session;
    Level* level = nullptr;
};

void BM_MissionScale(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    double shots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        battle.prepare();
        shots += double(shotsInFlight(*battle.level));
        state.ResumeTiming();
        battle.session.frame(FRAME_SECONDS);
    }
    state.counters["enemies"] = double(battle.level->enemies.size());
    state.counters["shotsInFlight"] = shots / double(state.iterations()); // on average over the frames timed
}

BENCHMARK(BM_MissionScale)
    ->Arg(6)
    ->Arg(60)
    ->Arg(600)
    ->Iterations(TIMED_FRAMES)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
