#pragma once
// The sound manager in a private working folder whose sounds/ holds a short tone under the name of
// every effect and of the music the tests play, on SDL's silent "dummy" driver, with a clock that
// stands still until the test advances it. Error boxes go to standard error only, where a test
// reads the "FMOD errors:" reports.
#include "audio/SoundFiles.h"
#include "audio/SoundManager.h"
#include "base/Clock.h"
#include "platform/MessageBox.h"
#include "support/SoundFixtures.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class SoundManagerFixture : public testing::Test {
protected:
    static constexpr double EFFECT_SECONDS = 2.0;
    static constexpr double INTRO_SECONDS = 30.0;
    static constexpr double SHORT_MUSIC_SECONDS = 0.2;

    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        messageBoxesToStandardErrorOnly = true;
        char name[] = "/tmp/tholm_soundmanager_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        previousFolder = std::filesystem::current_path().string();
        std::filesystem::current_path(folder);
        std::filesystem::create_directory("sounds");
        for (const EffectFile& effect : effectFiles)
            ASSERT_TRUE(writeTone(soundFile(effect.file), EFFECT_SECONDS));
        ASSERT_TRUE(writeTone(soundFile(INTRO_MUSIC_FILE), INTRO_SECONDS));
        const char* const shortMusic[] = {"briefing3.mp3", "battle1.mp3", "capitolo.mp3", "titoli.mp3",
                                          "Titoli.mp3"};
        for (const char* music : shortMusic)
            ASSERT_TRUE(writeTone(soundFile(music), SHORT_MUSIC_SECONDS));
    }

    void TearDown() override {
        stopCountingMixedAudio();
        delete sounds;
        sounds = nullptr;
        std::filesystem::current_path(previousFolder);
        std::filesystem::remove_all(folder);
    }

    static std::string soundFile(const char* name) { return std::string("sounds/") + name; }

    // Starts the sound manager the way the game does, keeping what it reported.
    void start() {
        startupReports = standardErrorOf([&] { sounds = new SoundManager(clock); });
    }

    Sound* soundOn(SoundChannel channel) const { return sounds->system->soundOn(channel); }

    bool paused(SoundChannel channel) const {
        bool isPaused = false;
        EXPECT_EQ(sounds->system->getPaused(channel, &isPaused), SOUND_OK);
        return isPaused;
    }

    std::string folder;
    std::string previousFolder;
    ManualClock clock;
    SoundManager* sounds = nullptr;
    std::string startupReports;
};
