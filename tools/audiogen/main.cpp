// audiogen: synthesizes every sound the game plays into the game's sounds folder.
// usage: audiogen OUTPUT_DIR LAME_EXECUTABLE
// Names ending in ".mp3" are encoded with lame; the others are written as 16-bit WAV.

#include "Dsp.h"
#include "Effects.h"
#include "Mix.h"
#include "Music.h"
#include "SoundFile.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const float kMp3Peak = 0.6f; // the encoder overshoots sharp peaks; this leaves them room

struct EffectFile {
    const char* name;
    Sound (*make)();
    float peak;
};

struct MusicFile {
    const char* name;
    Score (*compose)();
};

// The file list is repeated as the build's outputs in CMakeLists.txt.
// Peaks below 1 keep room for effects that sound together; the lasers are levelled by ear
// loudness, not by peak, since a square and a filtered saw of one peak differ a lot.
const EffectFile kEffects[] = {
    {"space_whoosh.mp3", makeSpaceWhoosh, kMp3Peak},
    {"alarm.mp3", makeAlarm, kMp3Peak},
    {"missile.mp3", makeMissileLaunch, kMp3Peak},
    {"sghignazz.mp3", makeSneer, kMp3Peak},
    {"laser1.wav", makeLaserLight, 0.35f},
    {"laser2.wav", makeLaserTwin, 0.65f},
    {"laser3.wav", makeLaserHeavy, 0.55f},
    {"laserExplosion.wav", makeLaserImpact, 0.9f},
    {"missileExplosion.wav", makeMissileExplosion, 0.85f},
    {"noMissiles.wav", makeEmptyMagazine, 0.5f},
    {"esplosione.wav", makeShipExplosion, 0.9f},
    {"esplosioneBoss.wav", makeBossExplosion, 0.95f},
};

const MusicFile kMusic[] = {
    {"presentazione1.mp3", composeIntroduction},
    {"briefing3.mp3", composeBriefing},
    {"battle1.mp3", composeBattle1},
    {"battle2.mp3", composeBattle2},
    {"battle3.mp3", composeBattle3},
    {"titoli.mp3", composeCredits},
    {"capitolo.mp3", composeChapter},
    {"tensione.mp3", composeTension},
    {"sconfitta.mp3", composeDefeat},
    {"vittoria.mp3", composeVictory},
};

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Writes under a temporary name first, so a failed run never leaves a file that looks finished.
bool save(const std::string& folder, const std::string& lame, const char* name, const Sound& sound) {
    const std::string path = folder + "/" + name;
    const std::string partial = path + ".part";
    const bool written = endsWith(name, ".mp3") ? saveMp3(lame, partial, sound) : saveWav(partial, sound);
    std::error_code error;
    if (!written) {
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: audiogen OUTPUT_DIR LAME_EXECUTABLE\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::string lame = argv[2];
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    const auto begin = std::chrono::steady_clock::now();
    for (const EffectFile& effect : kEffects) {
        const auto start = std::chrono::steady_clock::now();
        Sound sound = effect.make();
        normalizePeak(sound, effect.peak);
        if (!save(folder, lame, effect.name, sound))
            return 1;
        report(effect.name, sound, start);
    }
    for (const MusicFile& music : kMusic) {
        const auto start = std::chrono::steady_clock::now();
        const Sound sound = renderScore(music.compose(), kMp3Peak);
        if (!save(folder, lame, music.name, sound))
            return 1;
        report(music.name, sound, start);
    }
    std::printf("audiogen: %zu sounds in %.1f s\n", std::size(kEffects) + std::size(kMusic),
                secondsSince(begin));
    return 0;
}
