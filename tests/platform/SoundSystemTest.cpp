// The sound layer on SDL_mixer: it comes up on a silent device when there is no sound card,
// channel handles go stale once their sound ended or was replaced, and error texts name the file.
// Runs on SDL's silent "dummy" driver, which mixes in real time without a sound card.
#include "platform/SoundSystem.h"
#include "support/SoundFixtures.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

class SoundSystemTest : public testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        char name[] = "/tmp/tholm_soundsystem_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        ASSERT_TRUE(writeTone(file("blip.wav"), 0.05));
        ASSERT_TRUE(writeTone(file("long.wav"), 3.0));
        ASSERT_TRUE(writeTone(file("music.mp3"), 3.0));
        ASSERT_TRUE(writeTone(file("other.mp3"), 3.0));
        std::FILE* text = std::fopen(file("notes.wav").c_str(), "w");
        ASSERT_NE(text, nullptr);
        std::fputs("these are words, not sound\n", text);
        std::fclose(text);
        ASSERT_EQ(SoundSystem::create(&system), SOUND_OK);
    }
    void TearDown() override {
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

TEST_F(SoundSystemTest, ChannelOfAnEndedEffectIsAnInvalidHandle) {
    ASSERT_EQ(system->init(8), SOUND_OK);
    Sound* blip = load("blip.wav");
    SoundChannel channel;
    ASSERT_EQ(system->playSound(blip, false, &channel), SOUND_OK);
    EXPECT_EQ(system->soundOn(channel), blip);
    ASSERT_TRUE(waitFor([] { return Mix_Playing(-1) == 0; })) << "the effect never ended";

    bool paused = true;
    EXPECT_EQ(system->getPaused(channel, &paused), SOUND_ERR_INVALID_HANDLE);
    EXPECT_EQ(system->setPaused(channel, true), SOUND_ERR_INVALID_HANDLE);
    EXPECT_EQ(system->soundOn(channel), nullptr);
}

// The mixer hands the freed channel to the next effect; the old handle must not reach it.
TEST_F(SoundSystemTest, HandleOfAReusedMixerChannelStaysInvalid) {
    ASSERT_EQ(system->init(1), SOUND_OK);
    Sound* blip = load("blip.wav");
    Sound* longSound = load("long.wav");
    SoundChannel ended;
    ASSERT_EQ(system->playSound(blip, false, &ended), SOUND_OK);
    ASSERT_TRUE(waitFor([] { return Mix_Playing(-1) == 0; }));
    SoundChannel playing;
    ASSERT_EQ(system->playSound(longSound, false, &playing), SOUND_OK);
    ASSERT_EQ(playing.slot, ended.slot) << "the only mixer channel was not reused";

    EXPECT_EQ(system->soundOn(ended), nullptr);
    EXPECT_EQ(system->setPaused(ended, true), SOUND_ERR_INVALID_HANDLE);
    EXPECT_EQ(Mix_Paused(playing.slot), 0) << "a stale handle paused the new effect";
    EXPECT_EQ(system->soundOn(playing), longSound);
}

TEST_F(SoundSystemTest, ReplacedOrReleasedMusicIsAnInvalidHandle) {
    ASSERT_EQ(system->init(8), SOUND_OK);
    Sound* first = stream("music.mp3", SOUND_LOOP_NORMAL);
    Sound* second = stream("other.mp3", SOUND_LOOP_NORMAL);
    SoundChannel replaced, current;
    ASSERT_EQ(system->playSound(first, false, &replaced), SOUND_OK);
    ASSERT_EQ(system->playSound(second, false, &current), SOUND_OK);

    unsigned position = 1;
    EXPECT_EQ(system->getPosition(replaced, &position), SOUND_ERR_INVALID_HANDLE);
    EXPECT_EQ(system->setPaused(replaced, true), SOUND_ERR_INVALID_HANDLE);
    EXPECT_EQ(Mix_PausedMusic(), 0) << "a stale handle paused the music that replaced it";
    EXPECT_EQ(system->soundOn(replaced), nullptr);
    EXPECT_EQ(system->soundOn(current), second);
    EXPECT_EQ(system->getPosition(current, &position), SOUND_OK);

    EXPECT_EQ(system->releaseSound(second), SOUND_OK);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(system->soundOn(current), nullptr);
    EXPECT_EQ(system->getPosition(current, &position), SOUND_ERR_INVALID_HANDLE);
}

bool listed(const std::vector<SoundChannel>& channels, SoundChannel channel) {
    for (const SoundChannel& c : channels) {
        if (c.slot == channel.slot && c.serial == channel.serial)
            return true;
    }
    return false;
}

// What a pause has to silence: the music and every effect still heard, but neither an effect
// that has ended nor one paused already.
TEST_F(SoundSystemTest, PlayingChannelsAreTheMusicAndTheEffectsHeardNow) {
    ASSERT_EQ(system->init(8), SOUND_OK);
    Sound* blip = load("blip.wav");
    Sound* longSound = load("long.wav");
    Sound* music = stream("music.mp3", SOUND_LOOP_NORMAL);
    SoundChannel ended, heard, pausedEffect, musicChannel;
    ASSERT_EQ(system->playSound(blip, false, &ended), SOUND_OK);
    ASSERT_TRUE(waitFor([&] { return system->soundOn(ended) == nullptr; }));
    ASSERT_EQ(system->playSound(longSound, false, &heard), SOUND_OK);
    ASSERT_EQ(system->playSound(longSound, true, &pausedEffect), SOUND_OK);
    ASSERT_EQ(system->playSound(music, false, &musicChannel), SOUND_OK);

    const std::vector<SoundChannel> playing = system->playingChannels();
    EXPECT_EQ(playing.size(), 2u);
    EXPECT_TRUE(listed(playing, heard));
    EXPECT_TRUE(listed(playing, musicChannel));
    EXPECT_FALSE(listed(playing, pausedEffect));
    EXPECT_FALSE(listed(playing, ended));

    ASSERT_EQ(system->setPaused(musicChannel, true), SOUND_OK);
    EXPECT_FALSE(listed(system->playingChannels(), musicChannel));
}

struct BadFile {
    const char* name;
    SoundResult expected;
    const char* text;
};

const BadFile kBadFiles[] = {
    {"missing.wav", SOUND_ERR_FILE_NOT_FOUND, "File not found."},
    {"notes.wav", SOUND_ERR_FORMAT, "Unsupported file or audio format."},
};

TEST_F(SoundSystemTest, ErrorStringNamesTheFileThatFailed) {
    ASSERT_EQ(system->init(8), SOUND_OK);
    for (const BadFile& bad : kBadFiles) {
        const std::string path = file(bad.name);
        Sound* sound = reinterpret_cast<Sound*>(1);
        EXPECT_EQ(system->createSound(path.c_str(), SOUND_DEFAULT, &sound), bad.expected) << bad.name;
        EXPECT_EQ(sound, nullptr);
        std::string text = system->errorString(bad.expected);
        EXPECT_EQ(text.rfind(bad.text, 0), 0u) << text;
        EXPECT_NE(text.find(path), std::string::npos) << text;

        sound = reinterpret_cast<Sound*>(1);
        EXPECT_EQ(system->createStream(path.c_str(), SOUND_LOOP_NORMAL, &sound), bad.expected) << bad.name;
        EXPECT_EQ(sound, nullptr);
        text = system->errorString(bad.expected);
        EXPECT_NE(text.find(path), std::string::npos) << text;
    }
    EXPECT_EQ(system->errorString(SOUND_OK), "No errors.");
}

// A failure of one kind must not put its file into the text of an earlier failure of another.
TEST_F(SoundSystemTest, EachKindOfFailureKeepsItsOwnDetails) {
    ASSERT_EQ(system->init(8), SOUND_OK);
    Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(file("missing.wav").c_str(), SOUND_DEFAULT, &sound),
              SOUND_ERR_FILE_NOT_FOUND);
    ASSERT_EQ(system->createStream(file("notes.wav").c_str(), SOUND_DEFAULT, &sound), SOUND_ERR_FORMAT);

    const std::string notFound = system->errorString(SOUND_ERR_FILE_NOT_FOUND);
    EXPECT_NE(notFound.find("missing.wav"), std::string::npos) << notFound;
    EXPECT_EQ(notFound.find("notes.wav"), std::string::npos) << notFound;
    const std::string format = system->errorString(SOUND_ERR_FORMAT);
    EXPECT_NE(format.find("notes.wav"), std::string::npos) << format;
    EXPECT_EQ(format.find("missing.wav"), std::string::npos) << format;
}

TEST_F(SoundSystemTest, PlayingASoundThatNeverLoadedIsAnInvalidHandle) {
    ASSERT_EQ(system->init(8), SOUND_OK);
    SoundChannel channel;
    EXPECT_EQ(system->playSound(nullptr, false, &channel), SOUND_ERR_INVALID_HANDLE);
    EXPECT_TRUE(channel.isNone());
}

struct UnusableDevice {
    const char* driver;
    const char* diskFile; // where SDL's "disk" driver would write, or null
    const char* reason;   // what SDL's reason names
};

// A driver SDL does not have, and one it has whose device cannot be opened, as on a machine
// without a sound card.
const UnusableDevice kUnusableDevices[] = {
    {"tholm-no-such-driver", nullptr, "tholm-no-such-driver"},
    {"disk", "/nonexistent-tholm-folder/out.raw", "/nonexistent-tholm-folder/out.raw"},
};

// With no usable device the layer says why, then plays on the silent device anyway: the
// introduction is timed by its music's position, which must keep advancing.
TEST_F(SoundSystemTest, NoAudioDeviceReportsTheReasonAndComesUpSilent) {
    const std::string previousDriver = SDL_getenv("SDL_AUDIODRIVER");
    for (const UnusableDevice& device : kUnusableDevices) {
        SCOPED_TRACE(device.driver);
        SoundSystem* silent = nullptr;
        ASSERT_EQ(SoundSystem::create(&silent), SOUND_OK);
        SDL_setenv("SDL_AUDIODRIVER", device.driver, 1);
        if (device.diskFile)
            SDL_setenv("SDL_DISKAUDIOFILE", device.diskFile, 1);
        const SoundResult result = silent->init(8);
        SDL_setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
        const char* driver = SDL_GetCurrentAudioDriver();
        const std::string usedDriver = driver ? driver : "";
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);

        EXPECT_EQ(result, SOUND_ERR_OUTPUT_INIT);
        const std::string text = silent->errorString(result);
        EXPECT_EQ(text.rfind("Error initializing the output device", 0), 0u) << text;
        EXPECT_NE(text.find(device.reason), std::string::npos) << "SDL's reason is missing: " << text;
        EXPECT_EQ(usedDriver, "dummy");

        Sound* music = nullptr;
        ASSERT_EQ(silent->createStream(file("music.mp3").c_str(), SOUND_DEFAULT, &music), SOUND_OK);
        SoundChannel channel;
        ASSERT_EQ(silent->playSound(music, false, &channel), SOUND_OK);
        unsigned start = 0, later = 0;
        ASSERT_EQ(silent->getPosition(channel, &start), SOUND_OK);
        const bool advanced =
            waitFor([&] { return silent->getPosition(channel, &later) == SOUND_OK && later >= start + 200; });
        EXPECT_TRUE(advanced) << "stuck at " << later << " ms";
        silent->release();
    }
}

} // namespace
