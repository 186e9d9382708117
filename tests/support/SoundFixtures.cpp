#include "support/SoundFixtures.h"

#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <unistd.h>
#include <vector>

static const int TONE_RATE = 22050;
static const double TONE_STEP = 0.06;
static const double TONE_AMPLITUDE = 0.25;

bool writeTone(const std::string& path, double seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * TONE_RATE));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(TONE_AMPLITUDE * std::sin(i * TONE_STEP));
    SF_INFO info = {};
    info.samplerate = TONE_RATE;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    const sf_count_t frames = static_cast<sf_count_t>(samples.size());
    const bool written = sf_writef_float(file, samples.data(), frames) == frames;
    return sf_close(file) == 0 && written;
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

std::string standardErrorOf(const std::function<void()>& action) {
    std::fflush(stderr);
    std::FILE* file = std::tmpfile();
    if (!file)
        return "(standard error could not be captured)";
    const int saved = dup(2);
    dup2(fileno(file), 2);
    action();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::rewind(file);
    std::string text;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, read);
    std::fclose(file);
    return text;
}

int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}
