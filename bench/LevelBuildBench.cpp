// Building the Level of mission 8, the longest template list, as the game does after a won
// mission: meshes unloaded, every template, both friendly ships with their pools, collision
// models and thrusters, the HUD and the sky box. ratioToBudget is the time over 100 ms.
#include "support/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

const int LONGEST_MISSION = 8;
const double BUDGET_SECONDS = 0.100;

void LevelBuild(benchmark::State& state) {
    HeadlessGame session;
    double seconds = 0;
    for (auto _ : state) {
        // The frame that finds a level requested builds it, and does nothing else.
        const auto start = std::chrono::steady_clock::now();
        session.startMission(LONGEST_MISSION);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        seconds += took;
        // The teardown, as the next build finds it: meshes unloaded.
        session.dropLevel();
    }
    state.counters["ratioToBudget"] = seconds / state.iterations() / BUDGET_SECONDS;
}

} // namespace

BENCHMARK(LevelBuild)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

BENCHMARK_MAIN();
