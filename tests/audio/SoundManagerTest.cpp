// The sound manager in a private folder of small generated sounds, on SDL's silent "dummy" driver
// (it mixes in real time, so music really ends, loops and advances). Error boxes go to standard
// error only, where each test reads the "FMOD errors:" reports.
#include "audio/SoundManager.h"
#include "audio/MixLevels.h"
#include "platform/MessageBox.h"
#include "support/SoundFixtures.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const char* const kReportTitle = "FMOD errors:";

void sleepMilliseconds(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

struct Effect {
    const char* name;
    const char* file;
    Sound* SoundManager::*member;
};

// The game's effects in the order they load at start-up.
const Effect kEffects[] = {
    {"swoosh", "space_whoosh.mp3", &SoundManager::swooshSound},
    {"alarm", "alarm.mp3", &SoundManager::alarmSound},
    {"missile", "missile.mp3", &SoundManager::missileSound},
    {"sghignazz", "sghignazz.mp3", &SoundManager::laughSound},
    {"laser1", "laser1.wav", &SoundManager::laser1Sound},
    {"laser2", "laser2.wav", &SoundManager::laser2Sound},
    {"laser3", "laser3.wav", &SoundManager::laser3Sound},
    {"laserExplosion", "laserExplosion.wav", &SoundManager::laserExplosionSound},
    {"missileExplosion", "missileExplosion.wav", &SoundManager::missileExplosionSound},
    {"noMissiles", "noMissiles.wav", &SoundManager::noMissilesSound},
    {"esplosione", "esplosione.wav", &SoundManager::explosionSound},
    {"esplosioneBoss", "esplosioneBoss.wav", &SoundManager::bossExplosionSound},
    {"hullHit", "hullHit.wav", &SoundManager::hullHitSound},
};
const int kEffectCount = static_cast<int>(std::size(kEffects));

const double kEffectSeconds = 2.0;
const double kIntroSeconds = 5.0;
const double kShortMusicSeconds = 0.2;
const char* const kShortMusic[] = {"briefing3.mp3", "battle1.mp3", "capitolo.mp3", "titoli.mp3",
                                   "Titoli.mp3"};

class SoundManagerTest : public testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        messageBoxesToStandardErrorOnly = true;
        char name[] = "/tmp/tholm_soundmanager_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        ASSERT_TRUE(getcwd(previousFolder, sizeof previousFolder));
        ASSERT_EQ(chdir(folder.c_str()), 0);
        std::filesystem::create_directory("sounds");
        for (const Effect& effect : kEffects)
            ASSERT_TRUE(writeTone(soundFile(effect.file), kEffectSeconds));
        ASSERT_TRUE(writeTone(soundFile("presentazione1.mp3"), kIntroSeconds));
        for (const char* music : kShortMusic)
            ASSERT_TRUE(writeTone(soundFile(music), kShortMusicSeconds));
    }
    void TearDown() override {
        delete sounds;
        ASSERT_EQ(chdir(previousFolder), 0);
        std::filesystem::remove_all(folder);
    }
    static std::string soundFile(const char* name) { return std::string("sounds/") + name; }
    // Starts the sound manager the way the game does, keeping what it reported.
    void start() {
        startupReports = standardErrorOf([&] { sounds = new SoundManager(); });
    }
    Sound* soundOn(SoundChannel channel) const { return sounds->system->soundOn(channel); }
    bool paused(SoundChannel channel) const {
        bool isPaused = false;
        EXPECT_EQ(sounds->system->getPaused(channel, &isPaused), SOUND_OK);
        return isPaused;
    }

    std::string folder;
    char previousFolder[4096] = {};
    SoundManager* sounds = nullptr;
    std::string startupReports;
};

TEST_F(SoundManagerTest, PlayStartsTheEffectOfExactlyThatName) {
    start();
    EXPECT_EQ(startupReports, "");
    for (const Effect& effect : kEffects) {
        Sound* expected = sounds->*effect.member;
        ASSERT_NE(expected, nullptr) << effect.name;
        const std::string reports = standardErrorOf([&] { sounds->play(effect.name); });
        EXPECT_EQ(reports, "") << effect.name;
        EXPECT_EQ(soundOn(sounds->effectChannel), expected) << effect.name;
    }
    // The two that are easiest to mix up.
    sounds->play("esplosioneBoss");
    EXPECT_EQ(soundOn(sounds->effectChannel), sounds->bossExplosionSound);
    EXPECT_NE(sounds->bossExplosionSound, sounds->explosionSound);
    sounds->play("noMissiles");
    EXPECT_EQ(soundOn(sounds->effectChannel), sounds->noMissilesSound);
}

TEST_F(SoundManagerTest, AnyOtherNamePlaysNothingAndReportsNothing) {
    start();
    const char* const otherNames[] = {
        "EsplosioneBoss", "esplosioneboss",     "ESPLOSIONEBOSS",   "NoMissiles", "nomissiles",
        "Laser1",         "esplosioneBoss ",    " swoosh",          "",           "laser4",
        "laser",          "esplosioneBoss.wav", "space_whoosh.mp3", "titoli.mp3", "explosion",
    };
    for (const char* name : otherNames) {
        const std::string reports = standardErrorOf([&] { sounds->play(name); });
        EXPECT_EQ(reports, "") << "'" << name << "'";
        EXPECT_TRUE(sounds->effectChannel.isNone()) << "'" << name << "'";
        EXPECT_EQ(Mix_Playing(-1), 0) << "'" << name << "'";
    }
}

TEST_F(SoundManagerTest, LoadsEveryEffectInTableOrderAndReportsEachMissingOne) {
    for (const Effect& effect : kEffects)
        std::remove(soundFile(effect.file).c_str());
    start();
    EXPECT_EQ(countOf(startupReports, kReportTitle), kEffectCount) << startupReports;
    EXPECT_EQ(countOf(startupReports, "File not found."), kEffectCount) << startupReports;
    size_t previous = 0;
    for (const Effect& effect : kEffects) {
        const size_t at = startupReports.find(effect.file, previous);
        EXPECT_NE(at, std::string::npos) << effect.file << " not reported in order:\n" << startupReports;
        if (at != std::string::npos)
            previous = at;
        EXPECT_EQ(sounds->*effect.member, nullptr) << effect.name;
    }
}

// Each row's file loads into that row's member: take one file away and only its member is missing.
// Its report comes once at start-up, then again at every attempt to play it.
TEST_F(SoundManagerTest, MissingEffectIsReportedAtStartUpAndAtEveryAttempt) {
    for (const Effect& missing : kEffects) {
        SCOPED_TRACE(missing.file);
        const std::string path = soundFile(missing.file);
        std::rename(path.c_str(), (path + ".away").c_str());
        start();
        std::rename((path + ".away").c_str(), path.c_str());

        EXPECT_EQ(countOf(startupReports, kReportTitle), 1) << startupReports;
        EXPECT_NE(startupReports.find(missing.file), std::string::npos) << startupReports;
        EXPECT_NE(startupReports.find("File not found."), std::string::npos) << startupReports;
        for (const Effect& effect : kEffects) {
            if (effect.member == missing.member)
                EXPECT_EQ(sounds->*effect.member, nullptr) << effect.name;
            else
                EXPECT_NE(sounds->*effect.member, nullptr) << effect.name;
        }
        for (int attempt = 1; attempt <= 2; ++attempt) {
            const std::string reports = standardErrorOf([&] { sounds->play(missing.name); });
            EXPECT_EQ(countOf(reports, kReportTitle), 1) << "attempt " << attempt << ":\n" << reports;
        }
        delete sounds;
        sounds = nullptr;
    }
}

TEST_F(SoundManagerTest, NoAudioDeviceIsReportedOnceAndTheEffectsStillLoad) {
    const char* const unusableDriver = "tholm-no-such-driver";
    const std::string previousDriver = SDL_getenv("SDL_AUDIODRIVER");
    SDL_setenv("SDL_AUDIODRIVER", unusableDriver, 1);
    start();
    SDL_setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);

    EXPECT_EQ(countOf(startupReports, kReportTitle), 1) << startupReports;
    EXPECT_NE(startupReports.find(unusableDriver), std::string::npos) << startupReports;
    for (const Effect& effect : kEffects)
        EXPECT_NE(sounds->*effect.member, nullptr) << effect.name;
    sounds->play("alarm");
    EXPECT_EQ(soundOn(sounds->effectChannel), sounds->alarmSound);
}

struct ChapterMusic {
    const char* file;
    bool loops;
};

const ChapterMusic kChapterMusic[] = {
    {"titoli.mp3", false}, {"capitolo.mp3", false}, {"briefing3.mp3", true},
    {"battle1.mp3", true}, {"Titoli.mp3", true}, // only the exact names play once
};

TEST_F(SoundManagerTest, OnlyTheCreditsAndChapterTitleMusicPlayOnce) {
    start();
    for (const ChapterMusic& music : kChapterMusic) {
        const std::string reports = standardErrorOf([&] { sounds->playChapterMusic(music.file); });
        EXPECT_EQ(reports, "") << music.file;
        EXPECT_FALSE(sounds->musicReleased);
        Sound* playing = soundOn(sounds->effectChannel);
        ASSERT_NE(playing, nullptr) << music.file;
        EXPECT_EQ(playing, sounds->musicStream) << music.file;
        EXPECT_EQ(sounds->system->isLooping(playing), music.loops) << music.file;
    }
}

// The short files show it in time: music played once really ends, looping music outlives its
// length many times over until it is replaced or stopped.
TEST_F(SoundManagerTest, MusicPlayedOnceEndsAndLoopingMusicPlaysUntilReplacedOrStopped) {
    start();
    sounds->playChapterMusic("titoli.mp3");
    const SoundChannel once = sounds->effectChannel;
    ASSERT_NE(soundOn(once), nullptr);
    EXPECT_TRUE(waitFor([] { return Mix_PlayingMusic() == 0; })) << "titoli.mp3 never ended";
    EXPECT_EQ(soundOn(once), nullptr);

    sounds->playChapterMusic("briefing3.mp3");
    const SoundChannel looping = sounds->effectChannel;
    const int manyTimesItsLength = static_cast<int>(kShortMusicSeconds * 1000 * 6);
    sleepMilliseconds(manyTimesItsLength);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(soundOn(looping), sounds->musicStream);

    sounds->playChapterMusic("battle1.mp3");
    EXPECT_EQ(soundOn(looping), nullptr) << "replaced music still plays";
    const SoundChannel replacement = sounds->effectChannel;
    EXPECT_EQ(soundOn(replacement), sounds->musicStream);

    sounds->stopMusic();
    EXPECT_TRUE(sounds->musicReleased);
    EXPECT_EQ(soundOn(replacement), nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SoundManagerTest, StopMusicTwiceReleasesOnceAndReportsNothing) {
    start();
    EXPECT_EQ(standardErrorOf([&] { sounds->stopMusic(); }), "") << "nothing held yet";
    sounds->playChapterMusic("briefing3.mp3");
    const std::string reports = standardErrorOf([&] {
        sounds->stopMusic();
        sounds->stopMusic();
    });
    EXPECT_EQ(reports, "");
    EXPECT_TRUE(sounds->musicReleased);
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    // The game goes on with new music after the double stop.
    EXPECT_EQ(standardErrorOf([&] { sounds->playChapterMusic("battle1.mp3"); }), "");
    EXPECT_EQ(soundOn(sounds->effectChannel), sounds->musicStream);
}

TEST_F(SoundManagerTest, MissingMusicIsReportedAtTheChangeAndTheGameGoesOn) {
    start();
    sounds->playChapterMusic("briefing3.mp3");
    const std::string reports = standardErrorOf([&] { sounds->playChapterMusic("battle9.mp3"); });
    EXPECT_GE(countOf(reports, kReportTitle), 1) << reports;
    EXPECT_NE(reports.find("battle9.mp3"), std::string::npos) << reports;
    EXPECT_NE(reports.find("File not found."), std::string::npos) << reports;
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "the previous music was not replaced";

    const std::string later = standardErrorOf([&] {
        sounds->stopMusic();
        sounds->playChapterMusic("briefing3.mp3");
        sounds->play("laser2");
    });
    EXPECT_EQ(later, "");
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(soundOn(sounds->effectChannel), sounds->laser2Sound);
}

TEST_F(SoundManagerTest, MusicPositionIs90000UntilTheIntroductionMusicPlaysThenFollowsIt) {
    start();
    EXPECT_EQ(sounds->musicPosition(), 90000u);
    sounds->playChapterMusic("briefing3.mp3"); // the menu music does not time the introduction
    EXPECT_EQ(sounds->musicPosition(), 90000u);
    sounds->stopMusic();

    const auto started = std::chrono::steady_clock::now();
    std::string reports = standardErrorOf([&] { sounds->playIntroMusic(); });
    EXPECT_EQ(reports, "");
    const unsigned first = sounds->musicPosition();
    EXPECT_LT(first, 1000u);
    unsigned later = first;
    EXPECT_TRUE(waitFor([&] { return (later = sounds->musicPosition()) >= first + 300; }))
        << "stuck at " << later << " ms";
    const long elapsed = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
            .count());
    const long slack = 500; // the silent device mixes a little ahead when it starts
    EXPECT_LE(static_cast<long>(later), elapsed + slack);
    // The library's own clock agrees. Paused, so the mixer cannot move on between the two reads.
    sounds->togglePause();
    const double rounding = 1.0;
    EXPECT_NEAR(sounds->musicPosition(), Mix_GetMusicPosition(nullptr) * 1000.0, rounding);
}

// Music shorter than the introduction: its end is reported once, and from there the position
// runs on with the clock, held while the game is paused, so the later pictures still come.
TEST_F(SoundManagerTest, IntroductionMusicThatEndsEarlyIsReportedOnceAndItsPositionRunsOn) {
    const double shortIntroSeconds = 0.3;
    ASSERT_TRUE(writeTone(soundFile("presentazione1.mp3"), shortIntroSeconds));
    start();
    sounds->playIntroMusic();
    ASSERT_TRUE(waitFor([] { return Mix_PlayingMusic() == 0; })) << "the introduction music never ended";

    unsigned atEnd = 0;
    std::string reports = standardErrorOf([&] { atEnd = sounds->musicPosition(); });
    EXPECT_EQ(countOf(reports, kReportTitle), 1) << reports;
    const unsigned musicLength = static_cast<unsigned>(shortIntroSeconds * 1000);
    const unsigned frameSlack = 100; // the last position heard is up to a polling step old
    EXPECT_GE(atEnd + frameSlack, musicLength);

    const int wait = 300, timingSlack = 50;
    unsigned later = 0;
    reports = standardErrorOf([&] {
        for (int frame = 0; frame < 10; ++frame)
            later = sounds->musicPosition();
        sleepMilliseconds(wait);
        later = sounds->musicPosition();
    });
    EXPECT_EQ(reports, "") << "reported again";
    EXPECT_GE(later, atEnd + wait - timingSlack);

    sounds->togglePause();
    const unsigned held = sounds->musicPosition();
    sleepMilliseconds(wait);
    EXPECT_EQ(sounds->musicPosition(), held) << "the clock ran on through the pause";
    sounds->togglePause();
    EXPECT_LT(sounds->musicPosition(), held + wait / 2) << "the pause was counted as time played";
    EXPECT_TRUE(waitFor([&] { return sounds->musicPosition() >= held + wait; }))
        << "the clock did not resume after the pause";

    // A new introduction starts its own clock from the music again.
    ASSERT_TRUE(writeTone(soundFile("presentazione1.mp3"), kIntroSeconds));
    sounds->stopMusic();
    reports = standardErrorOf([&] { sounds->playIntroMusic(); });
    EXPECT_EQ(reports, "");
    EXPECT_LT(sounds->musicPosition(), 1000u);
}

TEST_F(SoundManagerTest, OneTogglePausesBothChannelsAndStopsTheIntroductionClock) {
    start();
    sounds->playIntroMusic();
    sounds->play("esplosioneBoss");
    ASSERT_FALSE(paused(sounds->musicChannel));
    ASSERT_FALSE(paused(sounds->effectChannel));

    std::string reports = standardErrorOf([&] { sounds->togglePause(); });
    EXPECT_TRUE(paused(sounds->musicChannel));
    EXPECT_TRUE(paused(sounds->effectChannel));
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(Mix_Paused(sounds->effectChannel.slot), 1);
    const unsigned held = sounds->musicPosition();
    sleepMilliseconds(300);
    EXPECT_EQ(sounds->musicPosition(), held);

    reports += standardErrorOf([&] { sounds->togglePause(); });
    EXPECT_FALSE(paused(sounds->musicChannel));
    EXPECT_FALSE(paused(sounds->effectChannel));
    EXPECT_TRUE(waitFor([&] { return sounds->musicPosition() > held + 100; })) << "the clock did not resume";
    EXPECT_EQ(reports, "");
}

// The chapter music shares its channel handle with the effects, so after an effect the handle
// no longer names the music: the pause must still silence the music and every effect, and
// resume them all.
TEST_F(SoundManagerTest, PauseSilencesTheChapterMusicAndEveryEffectAfterAnEffectPlayed) {
    start();
    sounds->playChapterMusic("briefing3.mp3");
    sounds->play("esplosione");
    const SoundChannel firstEffect = sounds->effectChannel;
    sounds->play("laser1");
    const SoundChannel lastEffect = sounds->effectChannel;
    ASSERT_NE(firstEffect.slot, lastEffect.slot);

    sounds->togglePause();
    EXPECT_EQ(Mix_PausedMusic(), 1) << "the music plays on through the pause";
    EXPECT_TRUE(paused(firstEffect));
    EXPECT_TRUE(paused(lastEffect));
    const double heldMusic = Mix_GetMusicPosition(nullptr);
    sleepMilliseconds(100);
    EXPECT_EQ(Mix_GetMusicPosition(nullptr), heldMusic);

    sounds->togglePause();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_FALSE(paused(firstEffect));
    EXPECT_FALSE(paused(lastEffect));
}

// The pause resumes exactly what it paused: an effect paused on its own before stays paused.
TEST_F(SoundManagerTest, TwoTogglesLeaveEachChannelAsItWas) {
    start();
    sounds->playIntroMusic();
    sounds->play("esplosione");
    ASSERT_EQ(sounds->system->setPaused(sounds->effectChannel, true), SOUND_OK);

    sounds->togglePause();
    EXPECT_TRUE(paused(sounds->effectChannel));
    EXPECT_TRUE(paused(sounds->musicChannel));
    sounds->togglePause();
    EXPECT_TRUE(paused(sounds->effectChannel));
    EXPECT_FALSE(paused(sounds->musicChannel));
}

// Errors of pausing are ignored: a channel whose sound has ended is passed over in silence.
TEST_F(SoundManagerTest, TogglePauseIgnoresChannelsWhoseSoundEnded) {
    start();
    EXPECT_EQ(standardErrorOf([&] { sounds->togglePause(); }), "") << "no channel yet";
    sounds->playChapterMusic("capitolo.mp3");
    ASSERT_TRUE(waitFor([] { return Mix_PlayingMusic() == 0; }));
    EXPECT_EQ(standardErrorOf([&] { sounds->togglePause(); }), "");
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

// Peak of what SDL's "disk" driver wrote: 16-bit stereo, as the sound layer opens the device.
double peakOfDeviceOutput(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return -1;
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
TEST_F(SoundManagerTest, EffectsAndMusicReachTheDeviceAtTheGameVolumes) {
    const double toneLevel = 0.25; // the fixtures' tones
    const double tolerance = 0.03;
    const int playMilliseconds = 300;
    const std::string previousDriver = SDL_getenv("SDL_AUDIODRIVER");
    for (const LevelCase& c : kLevelCases) {
        SCOPED_TRACE(c.what);
        const std::string output = folder + "/device.raw";
        std::remove(output.c_str());
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        start();
        SDL_setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
        ASSERT_EQ(countOf(startupReports, kReportTitle), 0) << startupReports;
        c.play(*sounds);
        sleepMilliseconds(playMilliseconds);
        delete sounds; // closes the device, so the file holds all it was given
        sounds = nullptr;

        const double expected = toneLevel * c.volume * MIX_GAIN;
        EXPECT_NEAR(peakOfDeviceOutput(output), expected, tolerance * expected);
    }
}

TEST_F(SoundManagerTest, DestructorReleasesTheEffectsAndTheMusicStream) {
    const int heldBefore = SoundSystem::soundsHeld();
    start();
    sounds->playChapterMusic("briefing3.mp3");
    ASSERT_EQ(SoundSystem::soundsHeld(), heldBefore + kEffectCount + 1) << "every effect and the music";
    const std::string reports = standardErrorOf([&] {
        delete sounds;
        sounds = nullptr;
    });
    EXPECT_EQ(reports, "");
    EXPECT_EQ(SoundSystem::soundsHeld(), heldBefore);
}

} // namespace
