/*
 * Gives each sound test a fresh folder from mkdtemp holding generated sounds and a text file
 * posing as sound, plus a created but uninitialised SoundSystem. TearDown releases the system and
 * deletes the folder. load and stream wrap createSound and createStream, expect SOUND_OK and
 * return the sound written, which stays null on failure.
 */
#pragma once
// A sound system on SDL's silent "dummy" driver and a private folder of generated sounds: short
// and long tones, two pieces of music, and a text file that is not sound.
#include "platform/SoundSystem.h"
#include "support/SoundFixtures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class SoundSystemTest : public testing::Test {
protected:
    void SetUp() override {
        // Overwrite flag 0 keeps a driver already chosen in the environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        char name[] = "/tmp/tholm_soundsystem_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        ASSERT_TRUE(writeTone(file("blip.wav"), 0.05));
        ASSERT_TRUE(writeTone(file("long.wav"), 3.0));
        ASSERT_TRUE(writeTone(file("music.mp3"), 3.0));
        ASSERT_TRUE(writeTone(file("other.mp3"), 3.0));
        // notes.wav has a sound's extension but holds only text.
        std::FILE* text = std::fopen(file("notes.wav").c_str(), "w");
        ASSERT_NE(text, nullptr);
        std::fputs("these are words, not sound\n", text);
        std::fclose(text);
        // init is left to each test, which picks its own channel count.
        ASSERT_EQ(SoundSystem::create(&system), SOUND_OK);
    }
    void TearDown() override {
        // system is still null when SetUp stopped before create.
        if (system)
            system->release();
        std::filesystem::remove_all(folder);
    }
    std::string file(const char* name) const { return folder + "/" + name; }
    Sound* load(const char* name) {
        Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(file(name).c_str(), SOUND_DEFAULT, &sound), SOUND_OK) << name;
        return sound;
    }
    Sound* stream(const char* name, SoundMode mode) {
        Sound* sound = nullptr;
        EXPECT_EQ(system->createStream(file(name).c_str(), mode, &sound), SOUND_OK) << name;
        return sound;
    }

    std::string folder;
    SoundSystem* system = nullptr;
};
