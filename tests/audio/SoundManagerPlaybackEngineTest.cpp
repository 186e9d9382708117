// The sound manager while SDL's silent device really plays: music that ends, music that loops,
// positions that advance, the pause that holds them, and what reaches the device. Every wait is
// for a condition, measured in audio the device was given rather than in wall-clock time, with
// a deadline far beyond what it needs.
#include "audio/MixLevels.h"
#include "audio/SoundManager.h"
#include "audio/SoundManagerFixture.h"
#include "support/SoundFixtures.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class SoundManagerPlaybackTest : public SoundManagerFixture {
protected:
    void startCounting() {
        start();
        startCountingMixedAudio();
    }

    // Starts as startCounting does, with SDL's "disk" driver writing what the device is given to
    // a fresh file, whose path it returns.
    std::string startCountingOnDisk() {
        const std::string output = folder + "/device.raw";
        std::remove(output.c_str());
        const std::string previousDriver = SDL_getenv("SDL_AUDIODRIVER");
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        startCounting();
        SDL_setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
        return output;
    }
};

const double kMillisecondsPerSecond = 1000.0;

unsigned milliseconds(double seconds) {
    return static_cast<unsigned>(std::lround(seconds * kMillisecondsPerSecond));
}

// Music played once really ends; looping music outlives its length many times over.
TEST_F(SoundManagerPlaybackTest, MusicPlayedOnceEndsAndLoopingMusicPlaysOn) {
    startCounting();
    sounds->playChapterMusic("titoli.mp3");
    const SoundChannel once = sounds->effectChannel;
    ASSERT_NE(soundOn(once), nullptr);
    EXPECT_TRUE(waitFor([] { return Mix_PlayingMusic() == 0; })) << "titoli.mp3 never ended";
    EXPECT_EQ(soundOn(once), nullptr);

    sounds->playChapterMusic("briefing3.mp3");
    const SoundChannel looping = sounds->effectChannel;
    const double manyTimesItsLength = 6 * SHORT_MUSIC_SECONDS;
    ASSERT_TRUE(waitForMixedAudio(manyTimesItsLength));
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(soundOn(looping), sounds->musicStream);
}

// The music's position and the audio given to the device, read between two of its buffers.
struct Reading {
    unsigned position;
    double mixedSeconds;
};

bool readTogether(SoundManager& sounds, Reading* reading) {
    return waitFor([&] {
        const double before = mixedAudioSeconds();
        reading->position = sounds.musicPosition();
        reading->mixedSeconds = mixedAudioSeconds();
        return reading->mixedSeconds == before;
    });
}

// The position is the music's as the device plays it: it moves on as the device is given the
// music, while the clock stands still.
TEST_F(SoundManagerPlaybackTest, TheIntroductionPositionAdvancesWithTheMusicNotTheClock) {
    const double playSeconds = 1.0;
    const unsigned tolerance = 250; // the mixer reads the file ahead of the device in chunks
    startCounting();
    EXPECT_EQ(standardErrorOf([&] { sounds->playIntroMusic(); }), "");
    Reading first, later;
    ASSERT_TRUE(readTogether(*sounds, &first));
    ASSERT_TRUE(waitForMixedAudio(playSeconds));
    ASSERT_TRUE(readTogether(*sounds, &later));
    const unsigned played = milliseconds(later.mixedSeconds - first.mixedSeconds);
    EXPECT_NEAR(later.position - first.position, played, tolerance)
        << "from " << first.position << " ms to " << later.position << " ms";
}

// The music really ends before the introduction: said once, then the clock carries the position
// on from the last position heard.
TEST_F(SoundManagerPlaybackTest, IntroductionMusicThatRunsOutIsReportedOnceAndTheClockTakesOver) {
    const double shortIntroSeconds = 0.3;
    ASSERT_TRUE(writeTone(soundFile("presentazione1.mp3"), shortIntroSeconds));
    start();
    sounds->playIntroMusic();
    unsigned atEnd = 0;
    bool ended = false;
    std::string reports = standardErrorOf([&] {
        // A frame every few milliseconds, as the game asks.
        ended = waitFor([&] {
            atEnd = sounds->musicPosition();
            return sounds->introMusicEnded;
        });
    });
    ASSERT_TRUE(ended) << "the introduction music never ended";
    EXPECT_EQ(countOf(reports, SOUND_REPORT_TITLE), 1) << reports;
    EXPECT_EQ(atEnd, sounds->introHeardPosition);
    EXPECT_LE(atEnd, milliseconds(shortIntroSeconds));

    reports = standardErrorOf([&] {
        clock.advance(0.5);
        for (int frame = 0; frame < 10; ++frame)
            EXPECT_EQ(sounds->musicPosition(), atEnd + 500);
    });
    EXPECT_EQ(reports, "") << "reported again";
}

// Paused, the music holds its place however long the device goes on; resumed, it moves on.
TEST_F(SoundManagerPlaybackTest, APauseHoldsTheIntroductionMusicWhileTheDevicePlaysOn) {
    startCounting();
    sounds->playIntroMusic();
    sounds->play("esplosioneBoss");
    sounds->togglePause();
    const unsigned held = sounds->musicPosition();
    const double heldMixer = Mix_GetMusicPosition(nullptr);
    ASSERT_TRUE(waitForMixedAudio(0.3));
    EXPECT_EQ(sounds->musicPosition(), held);
    EXPECT_EQ(Mix_GetMusicPosition(nullptr), heldMixer);
    EXPECT_TRUE(paused(sounds->effectChannel));

    sounds->togglePause();
    EXPECT_TRUE(waitFor([&] { return sounds->musicPosition() > held + 100; })) << "the music did not resume";
}

struct LevelCase {
    const char* what;
    void (*play)(SoundManager& sounds);
    float volume;
};

const LevelCase kLevelCases[] = {
    {"an effect", [](SoundManager& sounds) { sounds.play("laser1"); }, EFFECT_VOLUME},
    {"chapter music", [](SoundManager& sounds) { sounds.playChapterMusic("briefing3.mp3"); }, MUSIC_VOLUME},
    {"introduction music", [](SoundManager& sounds) { sounds.playIntroMusic(); }, MUSIC_VOLUME},
};

// Peak of what SDL's "disk" driver wrote, from a byte on: 16-bit stereo, as the sound layer opens
// the device.
double peakOfDeviceOutput(const std::string& path, long fromByte = 0) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return -1;
    std::fseek(file, fromByte, SEEK_SET);
    int16_t samples[4096];
    size_t read = 0;
    int peak = 0;
    while ((read = std::fread(samples, sizeof samples[0], 4096, file)) > 0) {
        for (size_t i = 0; i < read; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    std::fclose(file);
    return peak / 32768.0;
}

// What the device is given: the game's volumes, applied by the sound layer, and the mix gain
// reach the output (the fixtures' tones stay under the limiter's ceiling).
TEST_F(SoundManagerPlaybackTest, EffectsAndMusicReachTheDeviceAtTheGameVolumes) {
    const double toneLevel = 0.25; // the fixtures' tones
    const double tolerance = 0.03;
    const double playSeconds = 0.3;
    for (const LevelCase& c : kLevelCases) {
        SCOPED_TRACE(c.what);
        const std::string output = startCountingOnDisk();
        ASSERT_EQ(countOf(startupReports, SOUND_REPORT_TITLE), 0) << startupReports;
        c.play(*sounds);
        ASSERT_TRUE(waitForMixedAudio(playSeconds));
        stopCountingMixedAudio();
        delete sounds; // closes the device, so the file holds all it was given
        sounds = nullptr;

        const double expected = toneLevel * c.volume * MIX_GAIN;
        EXPECT_NEAR(peakOfDeviceOutput(output), expected, tolerance * expected);
    }
}

struct VolumeCase {
    const char* what;
    void (*play)(SoundManager& sounds);
    void (*setShare)(SoundManager& sounds, float share);
    float gameVolume;
    float shareBefore; // the player's volume when it starts
    float shareAfter;  // and once it plays; negative for no change
    float heardShare;  // of the game's own volume, in the end
};

void musicShare(SoundManager& sounds, float share) {
    sounds.setMusicVolume(share);
}

void effectsShare(SoundManager& sounds, float share) {
    sounds.setEffectsVolume(share);
}

// clang-format off
const VolumeCase kVolumeCases[] = {
    {"an effect at half", [](SoundManager& s) { s.play("laser1"); }, effectsShare, EFFECT_VOLUME,
     0.5f, -1, 0.5f},
    {"effects silenced", [](SoundManager& s) { s.play("laser1"); }, effectsShare, EFFECT_VOLUME,
     0, -1, 0},
    {"an effect turned down as it plays", [](SoundManager& s) { s.play("laser1"); }, effectsShare,
     EFFECT_VOLUME, 1, 0.3f, 0.3f},
    {"chapter music at three tenths", [](SoundManager& s) { s.playChapterMusic("briefing3.mp3"); },
     musicShare, MUSIC_VOLUME, 0.3f, -1, 0.3f},
    {"introduction music turned down as it plays", [](SoundManager& s) { s.playIntroMusic(); }, musicShare,
     MUSIC_VOLUME, 1, 0.4f, 0.4f},
    {"the music's volume leaves the effects alone", [](SoundManager& s) { s.play("laser1"); }, musicShare,
     EFFECT_VOLUME, 0.2f, -1, 1},
};
// clang-format on

// The player's volumes scale what the device is given, at once for what already plays. The mixer
// keeps a volume in 128 steps: the expected level is rounded as it rounds.
TEST_F(SoundManagerPlaybackTest, ThePlayersVolumesScaleWhatReachesTheDevice) {
    const double toneLevel = 0.25;
    const double tolerance = 0.03;
    const double playSeconds = 0.3;
    const long mixerSteps = 128;
    // What the device may have been given before a change was heard: two of its buffers.
    const long bytesInFlight = 2 * 1024 * 2 * 2;
    for (const VolumeCase& c : kVolumeCases) {
        SCOPED_TRACE(c.what);
        const std::string output = startCountingOnDisk();
        c.setShare(*sounds, c.shareBefore);
        c.play(*sounds);
        ASSERT_TRUE(waitForMixedAudio(playSeconds));
        long measuredFrom = 0;
        if (c.shareAfter >= 0) {
            measuredFrom = static_cast<long>(std::filesystem::file_size(output)) + bytesInFlight;
            c.setShare(*sounds, c.shareAfter);
            ASSERT_TRUE(waitForMixedAudio(playSeconds));
        }
        stopCountingMixedAudio();
        delete sounds;
        sounds = nullptr;

        const double mixerVolume =
            std::lround(c.gameVolume * c.heardShare * mixerSteps) / static_cast<double>(mixerSteps);
        const double expected = toneLevel * mixerVolume * MIX_GAIN;
        EXPECT_NEAR(peakOfDeviceOutput(output, measuredFrom), expected, tolerance * expected + 1e-4);
    }
}

} // namespace
