// The sound layer on SDL_mixer: it comes up on a silent device when there is no sound card,
// channel handles go stale once their sound ended or was replaced, and error texts name the file.
// Runs on SDL's silent "dummy" driver, which mixes in real time without a sound card. The
// limiter on the final mix is tested on synthetic buffers, then on what the device is given.
#include "platform/SoundSystem.h"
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
#include <initializer_list>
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

// The limiter, fed the way the mixer feeds it: stereo frames at 44.1 kHz, a device buffer at a time.
const int kRate = 44100;
const int kStereo = 2;
const int kDeviceBufferFrames = 1024;
const double kFullScale = 32768.0;
const int kLargestSample = 32767;
const double kLimiterOutputMax = 0.98; // what the limiter promises never to exceed
const double kToneHz = 440.0;

enum Wave { SINE, SQUARE, NOISE };

// Stereo frames of one wave at the given level of full scale; the right channel a little behind.
std::vector<int16_t> wave(Wave kind, double level, double seconds) {
    const int frames = static_cast<int>(std::lround(seconds * kRate));
    std::vector<int16_t> samples(static_cast<size_t>(frames) * kStereo);
    unsigned noise = 12345;
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < kStereo; ++c) {
            const double phase = 2.0 * M_PI * kToneHz * f / kRate + 0.3 * c;
            double v = std::sin(phase);
            if (kind == SQUARE)
                v = v < 0 ? -1.0 : 1.0;
            if (kind == NOISE) {
                noise = noise * 1664525u + 1013904223u;
                v = (noise >> 8) / 8388608.0 - 1.0;
            }
            const long scaled = std::lround(v * level * kFullScale);
            samples[static_cast<size_t>(f) * kStereo + c] = static_cast<int16_t>(
                std::max(-kLargestSample - 1L, std::min(static_cast<long>(kLargestSample), scaled)));
        }
    }
    return samples;
}

std::vector<int16_t> joined(std::initializer_list<std::vector<int16_t>> parts) {
    std::vector<int16_t> all;
    for (const std::vector<int16_t>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

void prepare(PeakLimiter& limiter, float mixGain) {
    limiter.prepare(kRate, kStereo);
    limiter.mixGain = mixGain;
}

void limitInDeviceBuffers(PeakLimiter& limiter, std::vector<int16_t>& samples) {
    const int frames = static_cast<int>(samples.size() / kStereo);
    for (int first = 0; first < frames; first += kDeviceBufferFrames)
        limiter.process(samples.data() + first * kStereo, std::min(kDeviceBufferFrames, frames - first));
}

// The gain after every frame, with the frames limited one at a time.
std::vector<float> gainsFrameByFrame(PeakLimiter& limiter, std::vector<int16_t>& samples) {
    std::vector<float> gains;
    for (size_t at = 0; at < samples.size(); at += kStereo) {
        limiter.process(samples.data() + at, 1);
        gains.push_back(limiter.gain);
    }
    return gains;
}

int largestOf(const std::vector<int16_t>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    int largest = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        largest = std::max(largest, std::abs(static_cast<int>(samples[i])));
    return largest;
}

struct QuietCase {
    float mixGain;
    Wave kind;
    double level; // of full scale, before the mix gain
};

// Below the ceiling nothing but the mix gain touches the mix, up to just under -1 dBFS after it.
const QuietCase kQuietCases[] = {
    {1.0f, SINE, 0.5},  {1.0f, SINE, 0.885},  {1.0f, NOISE, 0.88},
    {2.0f, SINE, 0.44}, {6.0f, SQUARE, 0.14}, {6.0f, SINE, 0.001},
};

TEST(PeakLimiter, QuietMaterialPassesUnchangedButForTheMixGain) {
    for (const QuietCase& c : kQuietCases) {
        SCOPED_TRACE(testing::Message()
                     << "gain " << c.mixGain << ", wave " << c.kind << ", level " << c.level);
        PeakLimiter limiter;
        prepare(limiter, c.mixGain);
        const std::vector<int16_t> input = wave(c.kind, c.level, 0.5);
        std::vector<int16_t> output = input;
        limitInDeviceBuffers(limiter, output);
        int differing = 0;
        for (size_t i = 0; i < input.size(); ++i) {
            if (output[i] != std::lround(input[i] * c.mixGain))
                ++differing;
        }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(limiter.gain, 1.0f);
    }
}

struct BurstCase {
    float mixGain;
    Wave kind;
    double level;
    bool steady; // its peaks repeat alike, so once pulled down its gain holds
};

// A full-scale square is the worst a limiter without look-ahead meets: it is at its peak at once.
const BurstCase kBursts[] = {
    {1.0f, SINE, 1.0, true},   {6.0f, SINE, 1.0, true},  {4.0f, SQUARE, 1.0, true},
    {3.0f, NOISE, 1.0, false}, {6.0f, SINE, 0.25, true},
};

const double kLeadSeconds = 0.2, kBurstSeconds = 0.5, kAfterSeconds = 1.5;
const double kQuietLevel = 0.05;

std::vector<int16_t> burstBetweenQuiet(const BurstCase& c) {
    return joined({wave(SINE, kQuietLevel, kLeadSeconds), wave(c.kind, c.level, kBurstSeconds),
                   wave(SINE, kQuietLevel, kAfterSeconds)});
}

size_t sampleAt(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate)) * kStereo;
}

// Never a sample at full scale, yet the burst stays loud: pulled down to the ceiling, not muted.
TEST(PeakLimiter, ALoudBurstComesOutBelowFullScaleAndStillLoud) {
    const double settleSeconds = 0.01, stillLoud = 0.85;
    for (const BurstCase& c : kBursts) {
        SCOPED_TRACE(testing::Message()
                     << "gain " << c.mixGain << ", wave " << c.kind << ", level " << c.level);
        PeakLimiter limiter;
        prepare(limiter, c.mixGain);
        std::vector<int16_t> samples = burstBetweenQuiet(c);
        limitInDeviceBuffers(limiter, samples);
        EXPECT_LT(largestOf(samples), kLargestSample);
        EXPECT_LE(largestOf(samples), std::lround(kLimiterOutputMax * kFullScale));
        const size_t settled = sampleAt(kLeadSeconds + settleSeconds);
        const size_t burstEnd = sampleAt(kLeadSeconds + kBurstSeconds);
        EXPECT_GT(largestOf(samples, settled, burstEnd), stillLoud * kFullScale);
    }
}

// A gain that jumps clicks, and one that follows each wave of a tone distorts it. Pulled down,
// the gain falls over many samples and holds while the tone lasts; let go, it rises steadily
// back to 1 within a second, and the quiet material after the burst then passes unchanged.
TEST(PeakLimiter, GainMovesInSmallStepsHoldsOnAToneAndRecoversSmoothly) {
    const float largestStep = 0.05f, steadyRipple = 0.01f;
    const double settleSeconds = 0.02, recoverySeconds = 1.0;
    for (const BurstCase& c : kBursts) {
        SCOPED_TRACE(testing::Message()
                     << "gain " << c.mixGain << ", wave " << c.kind << ", level " << c.level);
        PeakLimiter limiter;
        prepare(limiter, c.mixGain);
        std::vector<int16_t> samples = burstBetweenQuiet(c);
        const std::vector<float> gains = gainsFrameByFrame(limiter, samples);
        const size_t burstEnd = sampleAt(kLeadSeconds + kBurstSeconds) / kStereo;
        const size_t recovered = sampleAt(kLeadSeconds + kBurstSeconds + recoverySeconds) / kStereo;
        float steepest = 0.0f;
        int dipsWhileRecovering = 0;
        for (size_t f = 1; f < gains.size(); ++f) {
            steepest = std::max(steepest, std::fabs(gains[f] - gains[f - 1]));
            if (f > burstEnd && gains[f] < gains[f - 1])
                ++dipsWhileRecovering;
        }
        EXPECT_LE(steepest, largestStep);
        EXPECT_LT(*std::min_element(gains.begin(), gains.end()), 1.0f) << "the burst was never limited";
        const auto held = std::minmax_element(
            gains.begin() + sampleAt(kLeadSeconds + settleSeconds) / kStereo, gains.begin() + burstEnd);
        if (c.steady) {
            EXPECT_LT(*held.second - *held.first, steadyRipple);
        }
        EXPECT_EQ(dipsWhileRecovering, 0);
        EXPECT_NEAR(gains[recovered], 1.0f, 1e-6f);
        const std::vector<int16_t> quiet = wave(SINE, kQuietLevel, kAfterSeconds);
        const size_t quietFrom = sampleAt(kLeadSeconds + kBurstSeconds);
        for (size_t i = sampleAt(kLeadSeconds + kBurstSeconds + recoverySeconds); i < samples.size(); ++i)
            ASSERT_EQ(samples[i], std::lround(quiet[i - quietFrom] * c.mixGain)) << "sample " << i;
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
    const int playMilliseconds = 300;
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
        ASSERT_EQ(device->playSound(tone, false, &channel), SOUND_OK);
        std::this_thread::sleep_for(std::chrono::milliseconds(playMilliseconds));
        device->release(); // closes the device, so the file holds all it was given

        const double peak = largestSampleIn(output) / kFullScale;
        EXPECT_GE(peak, c.lowestPeak);
        EXPECT_LE(peak, c.highestPeak);
    }
}

} // namespace
