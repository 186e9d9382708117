// The sound layer on SDL_mixer without waiting for the audio thread: replaced and released music
// handles go stale, error texts name the file, and the limiter on the final mix does what it
// promises on synthetic buffers. What needs the mixer to really play is in
// SoundSystemPlaybackEngineTest.
#include "platform/SoundSystem.h"
#include "platform/SoundSystemFixture.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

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

} // namespace
