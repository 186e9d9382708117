// The sound layer on SDL_mixer as the mixer really plays: channel handles go stale once their
// sound ended, a pause knows what is heard, the layer comes up on a silent device when there is no
// sound card, and the device gets the mix raised and limited. Runs on SDL's silent "dummy"
// driver, which mixes in real time; every wait is for a condition, with a generous deadline.
#include "platform/SoundSystem.h"
#include "platform/SoundSystemFixture.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const double kFullScale = 32768.0;
const double kLimiterOutputMax = 0.98; // what the limiter promises never to exceed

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

struct DeviceCase {
    float mixGain;
    double lowestPeak, highestPeak; // of what the device was given, in full scale
};

// The fixtures' tones peak at a quarter of full scale: raised twice they pass as they are, raised
// eight times they meet the limiter.
const DeviceCase kDeviceCases[] = {
    {1.0f, 0.24, 0.26},
    {2.0f, 0.48, 0.52},
    {8.0f, 0.85, kLimiterOutputMax},
};

// The largest sample's size, or -1 when nothing was written.
int largestSampleIn(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return -1;
    int16_t samples[4096];
    size_t read = 0;
    int largest = 0;
    while ((read = std::fread(samples, sizeof samples[0], 4096, file)) > 0) {
        for (size_t i = 0; i < read; ++i)
            largest = std::max(largest, std::abs(static_cast<int>(samples[i])));
    }
    std::fclose(file);
    return largest;
}

// What SDL's "disk" driver writes is what a sound card would get: the mix raised and limited.
TEST_F(SoundSystemTest, TheDeviceGetsTheMixRaisedByItsGainAndLimited) {
    const double playSeconds = 0.3;
    const std::string previousDriver = SDL_getenv("SDL_AUDIODRIVER");
    for (const DeviceCase& c : kDeviceCases) {
        SCOPED_TRACE(testing::Message() << "gain " << c.mixGain);
        const std::string output = file("device.raw");
        std::remove(output.c_str());
        SoundSystem* device = nullptr;
        ASSERT_EQ(SoundSystem::create(&device), SOUND_OK);
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        const SoundResult opened = device->init(8);
        SDL_setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
        ASSERT_EQ(opened, SOUND_OK) << device->errorString(opened);
        device->setMixGain(c.mixGain);
        Sound* tone = nullptr;
        ASSERT_EQ(device->createSound(file("long.wav").c_str(), SOUND_DEFAULT, &tone), SOUND_OK);
        SoundChannel channel;
        startCountingMixedAudio();
        ASSERT_EQ(device->playSound(tone, false, &channel), SOUND_OK);
        ASSERT_TRUE(waitForMixedAudio(playSeconds));
        stopCountingMixedAudio();
        device->release(); // closes the device, so the file holds all it was given

        const double peak = largestSampleIn(output) / kFullScale;
        EXPECT_GE(peak, c.lowestPeak);
        EXPECT_LE(peak, c.highestPeak);
    }
}

} // namespace
