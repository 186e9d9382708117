// The sound manager in a private folder of small generated sounds, on SDL's silent "dummy" driver
// (it mixes in real time, so music really ends, loops and advances). Error boxes go to standard
// error only, where each test reads the "FMOD errors:" reports.
#include "audio/SoundManager.h"
#include "platform/MessageBox.h"
#include "support/SoundFixtures.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const char* const kReportTitle = "FMOD errors:";

void sleepMilliseconds(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// What the code between begin and end writes to standard error (file descriptor 2).
class StandardErrorCapture {
public:
    StandardErrorCapture() {
        std::fflush(stderr);
        file = std::tmpfile();
        saved = dup(2);
        dup2(fileno(file), 2);
    }
    ~StandardErrorCapture() { finish(); }
    std::string finish() {
        if (!file)
            return text;
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        std::rewind(file);
        char buffer[4096];
        size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, read);
        std::fclose(file);
        file = nullptr;
        return text;
    }

private:
    std::FILE* file = nullptr;
    int saved = -1;
    std::string text;
};

std::string standardErrorOf(const std::function<void()>& action) {
    StandardErrorCapture capture;
    action();
    return capture.finish();
}

int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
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
};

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

TEST_F(SoundManagerTest, LoadsTheTwelveEffectsInTableOrderAndReportsEachMissingOne) {
    for (const Effect& effect : kEffects)
        std::remove(soundFile(effect.file).c_str());
    start();
    EXPECT_EQ(countOf(startupReports, kReportTitle), 12) << startupReports;
    EXPECT_EQ(countOf(startupReports, "File not found."), 12) << startupReports;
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
    // The library's own clock agrees.
    EXPECT_NEAR(sounds->musicPosition(), Mix_GetMusicPosition(nullptr) * 1000.0, 50.0);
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

// Two toggles restore each channel's own state, even when the two differ.
TEST_F(SoundManagerTest, TwoTogglesLeaveEachChannelAsItWas) {
    start();
    sounds->playIntroMusic();
    sounds->play("esplosione");
    ASSERT_EQ(sounds->system->setPaused(sounds->effectChannel, true), SOUND_OK);

    sounds->togglePause();
    EXPECT_FALSE(paused(sounds->effectChannel));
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

} // namespace
