#include "support/SoundFixtures.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

static const int TONE_RATE = 22050;
static const double TONE_STEP = 0.06;
static const double TONE_AMPLITUDE = 8000;

bool writeTone(const std::string& path, double seconds) {
    const uint32_t frames = static_cast<uint32_t>(seconds * TONE_RATE);
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(TONE_AMPLITUDE * std::sin(i * TONE_STEP));
    const uint32_t dataBytes = frames * 2, riffBytes = 36 + dataBytes, fmtBytes = 16, rate = TONE_RATE,
                   byteRate = TONE_RATE * 2;
    const uint16_t pcm = 1, channels = 1, blockAlign = 2, bits = 16;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::fwrite("RIFF", 1, 4, file);
    std::fwrite(&riffBytes, 4, 1, file);
    std::fwrite("WAVEfmt ", 1, 8, file);
    std::fwrite(&fmtBytes, 4, 1, file);
    std::fwrite(&pcm, 2, 1, file);
    std::fwrite(&channels, 2, 1, file);
    std::fwrite(&rate, 4, 1, file);
    std::fwrite(&byteRate, 4, 1, file);
    std::fwrite(&blockAlign, 2, 1, file);
    std::fwrite(&bits, 2, 1, file);
    std::fwrite("data", 1, 4, file);
    std::fwrite(&dataBytes, 4, 1, file);
    std::fwrite(samples.data(), 2, frames, file);
    return std::fclose(file) == 0;
}

bool waitFor(const std::function<bool()>& done, int timeoutMilliseconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
