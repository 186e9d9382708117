// audiogen: synthesizes every sound the game plays into the game's sounds folder: the effects
// of the game's effect table and the music its story and levels name.
// usage: audiogen OUTPUT_DIR

#include "Dsp.h"
#include "Effects.h"
#include "Mix.h"
#include "Music.h"
#include "SoundFile.h"

#include "audio/SoundFiles.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

namespace {

const float kMp3Peak = 0.6f; // the encoder overshoots sharp peaks; this leaves them room

struct EffectRecipe {
    const char* name; // the effect's name in the game's table
    Sound (*make)();
    float peak;
};

struct MusicFile {
    const char* name;
    Score (*compose)();
};

// Peaks below 1 keep room for effects that sound together; the lasers are levelled by ear
// loudness, not by peak, since a square and a filtered saw of one peak differ a lot.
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
};
static_assert(std::size(kEffects) == EFFECT_COUNT, "one recipe for each effect the game loads");

const MusicFile kMusic[] = {
    {INTRO_MUSIC_FILE, composeIntroduction}, {"briefing3.mp3", composeBriefing},
    {"battle1.mp3", composeBattle1},         {"battle2.mp3", composeBattle2},
    {"battle3.mp3", composeBattle3},         {"titoli.mp3", composeCredits},
    {"capitolo.mp3", composeChapter},        {"tensione.mp3", composeTension},
    {"sconfitta.mp3", composeDefeat},        {"vittoria.mp3", composeVictory},
};

const EffectRecipe* recipeFor(const char* name) {
    for (const EffectRecipe& recipe : kEffects) {
        if (std::strcmp(recipe.name, name) == 0)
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

void report(const char* name, const Sound& sound, std::chrono::steady_clock::time_point start) {
    std::printf("  %-22s %6.2f s of sound in %5.2f s\n", name, (double)sound.frames() / kSampleRate,
                secondsSince(start));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: audiogen OUTPUT_DIR\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    const auto begin = std::chrono::steady_clock::now();
    for (const EffectFile& effect : effectFiles) {
        const EffectRecipe* recipe = recipeFor(effect.name);
        if (!recipe) {
            std::fprintf(stderr, "audiogen: no recipe for the effect \"%s\"\n", effect.name);
            return 1;
        }
        const auto start = std::chrono::steady_clock::now();
        Sound sound = recipe->make();
        removeDc(sound, false);
        normalizePeak(sound, recipe->peak);
        if (!save(folder, effect.file, sound))
            return 1;
        report(effect.file, sound, start);
    }
    for (const MusicFile& music : kMusic) {
        const auto start = std::chrono::steady_clock::now();
        const Sound sound = renderScore(music.compose(), kMp3Peak);
        if (!save(folder, music.name, sound))
            return 1;
        report(music.name, sound, start);
    }
    std::printf("audiogen: %zu sounds in %.1f s\n", std::size(kEffects) + std::size(kMusic),
                secondsSince(begin));
    return 0;
}
