// audiogen: synthesizes every sound the game plays into the game's sounds folder: the files of
// the game's effect and music tables, and nothing else.
// usage: audiogen OUTPUT_DIR

#include "Dsp.h"
#include "Effects.h"
#include "Mix.h"
#include "Music.h"
#include "SoundFile.h"

#include "audio/SoundFiles.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

const float kMp3Peak = 0.6f; // the encoder overshoots sharp peaks; this leaves them room

struct EffectRecipe {
    const char* name; // the effect's name in the game's table
    Sound (*make)();
    float peak;
};

struct MusicRecipe {
    const char* file; // the piece's file in the game's music table
    Score (*compose)();
};

// The game plays every effect at one volume, so these peaks set the effects against each other.
// The lasers are levelled by ear loudness, not by peak, since a square and a filtered saw of one
// peak differ a lot; the alarm and a fighter's explosion stay clearly under the boss's.
const EffectRecipe kEffects[] = {
    {"swoosh", makeSpaceWhoosh, kMp3Peak},
    {"alarm", makeAlarm, 0.5f},
    {"missile", makeMissileLaunch, kMp3Peak},
    {"sghignazz", makeSneer, kMp3Peak},
    {"laser1", makeLaserLight, 0.44f},
    {"laser2", makeLaserTwin, 0.8f},
    {"laser3", makeLaserHeavy, 0.68f},
    {"laserExplosion", makeLaserImpact, 0.9f},
    {"missileExplosion", makeMissileExplosion, 0.85f},
    {"noMissiles", makeEmptyMagazine, 0.5f},
    {"esplosione", makeShipExplosion, 0.8f},
    {"esplosioneBoss", makeBossExplosion, 0.95f},
    {"hullHit", makeHullHit, 0.8f},
};
static_assert(std::size(kEffects) == EFFECT_COUNT, "one recipe for each effect the game loads");

const MusicRecipe kMusic[] = {
    {INTRO_MUSIC_FILE, composeIntroduction}, {MENU_MUSIC_FILE, composeBriefing},
    {BATTLE1_MUSIC_FILE, composeBattle1},    {BATTLE2_MUSIC_FILE, composeBattle2},
    {BATTLE3_MUSIC_FILE, composeBattle3},    {CREDITS_MUSIC_FILE, composeCredits},
    {CHAPTER_MUSIC_FILE, composeChapter},    {TENSION_MUSIC_FILE, composeTension},
    {DEFEAT_MUSIC_FILE, composeDefeat},      {VICTORY_MUSIC_FILE, composeVictory},
};
static_assert(std::size(kMusic) == MUSIC_COUNT, "one composition for each piece the game plays");

const EffectRecipe* recipeFor(const char* name) {
    for (const EffectRecipe& recipe : kEffects) {
        if (std::strcmp(recipe.name, name) == 0)
            return &recipe;
    }
    return nullptr;
}

const MusicRecipe* compositionFor(const char* file) {
    for (const MusicRecipe& recipe : kMusic) {
        if (std::strcmp(recipe.file, file) == 0)
            return &recipe;
    }
    return nullptr;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Writes under a temporary name first, so a failed run never leaves a file that looks finished.
bool save(const std::string& folder, const char* name, const Sound& sound) {
    const std::string path = folder + "/" + name;
    const std::string partial = path + ".part";
    std::error_code error;
    if (!saveSound(partial, name, sound)) {
        std::filesystem::remove(partial, error);
        return false;
    }
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::fprintf(stderr, "audiogen: cannot rename %s: %s\n", partial.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

// One file to make: an effect from its recipe, or a piece of music and how the game plays it.
struct Job {
    const char* file;
    const EffectRecipe* effect;
    const MusicRecipe* music;
    bool loops;
};

Sound render(const Job& job) {
    if (job.music)
        return renderScore(job.music->compose(), job.loops, kMp3Peak);
    Sound sound = job.effect->make();
    removeDc(sound, false);
    normalizePeak(sound, job.effect->peak);
    return sound;
}

// The music first: the long pieces take most of the time, and the short effects fill the gaps
// at the end. False when a file of the game's tables has no recipe.
bool listJobs(std::vector<Job>& jobs) {
    for (const MusicFile& music : musicFiles) {
        const MusicRecipe* recipe = compositionFor(music.file);
        if (!recipe) {
            std::fprintf(stderr, "audiogen: no composition for the music \"%s\"\n", music.file);
            return false;
        }
        jobs.push_back({music.file, nullptr, recipe, music.repeat == MUSIC_LOOPED});
    }
    for (const EffectFile& effect : effectFiles) {
        const EffectRecipe* recipe = recipeFor(effect.name);
        if (!recipe) {
            std::fprintf(stderr, "audiogen: no recipe for the effect \"%s\"\n", effect.name);
            return false;
        }
        jobs.push_back({effect.file, recipe, nullptr, false});
    }
    return true;
}

// Workers take the next job until none is left; every file is independent of the others.
struct Workshop {
    const std::vector<Job>& jobs;
    const std::string& folder;
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex printing;

    Workshop(const std::vector<Job>& toDo, const std::string& into) : jobs(toDo), folder(into) {}
    void work() {
        for (size_t k = next++; k < jobs.size() && !failed; k = next++) {
            const auto start = std::chrono::steady_clock::now();
            const Sound sound = render(jobs[k]);
            if (!save(folder, jobs[k].file, sound)) {
                failed = true;
                return;
            }
            std::lock_guard<std::mutex> lock(printing);
            std::printf("  %-22s %6.2f s of sound in %5.2f s\n", jobs[k].file,
                        (double)sound.frames() / kSampleRate, secondsSince(start));
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: audiogen OUTPUT_DIR\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::vector<Job> jobs;
    if (!listJobs(jobs))
        return 1;

    const auto begin = std::chrono::steady_clock::now();
    Workshop workshop(jobs, folder);
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back(&Workshop::work, &workshop);
    for (std::thread& thread : threads)
        thread.join();
    if (workshop.failed)
        return 1;
    std::printf("audiogen: %zu sounds in %.1f s on %u threads\n", jobs.size(), secondsSince(begin), workers);
    return 0;
}
