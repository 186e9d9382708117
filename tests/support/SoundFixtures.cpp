/*
 * Helpers for the sound tests: tone files written with libsndfile, polling with a deadline, a
 * count of audio handed to the device, capture of standard error, staged sounds decoded through
 * SDL_mixer and cached, and a sounds folder of links with one file left out. The three counting
 * functions share a baseline and a byte rate: start sets both, mixedAudioSeconds reads them, and
 * stop zeroes the rate so that readings fall to 0. Decoding opens and closes its own mixer on each
 * call.
 */
#include "support/SoundFixtures.h"

#include "audio/SoundFiles.h"
#include "platform/SoundSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sndfile.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <thread>
#include <unistd.h>
#include <vector>

static const int TONE_RATE = 22050;
// At 22050 samples a second, 0.06 radians a sample gives 0.06 × 22050 / 2π ≈ 210.6 Hz.
static const double TONE_STEP = 0.06;
static const double TONE_AMPLITUDE = 0.25;

bool writeTone(const std::string& path, double seconds) {
    // Truncated: 0.5 s gives 11025 samples.
    std::vector<float> samples(static_cast<size_t>(seconds * TONE_RATE));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(TONE_AMPLITUDE * std::sin(i * TONE_STEP));
    SF_INFO info = {};
    info.samplerate = TONE_RATE;
    info.channels = 1;
    // libsndfile converts the float samples to 16-bit PCM as it writes.
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    const sf_count_t frames = static_cast<sf_count_t>(samples.size());
    const bool written = sf_writef_float(file, samples.data(), frames) == frames;
    // The file is closed even after a short write; true needs every frame written and a clean
    // close.
    return sf_close(file) == 0 && written;
}

static const int POLL_MILLISECONDS = 10;

bool waitFor(const std::function<bool()>& done, int timeoutMilliseconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    // done() is checked before the deadline, so a condition that already holds succeeds even with
    // a zero timeout; it is polled every 10 ms.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MILLISECONDS));
    }
    return true;
}

static long long mixedBytesBefore = 0;
static double mixedBytesPerSecond = 0;

// The sound layer counts what it hands the device, on the audio thread.
void startCountingMixedAudio() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // SDL_AUDIO_BITSIZE gives bits; e.g. 44100 Hz, 2 channels, 16 bits make 44100 × 2 × 2 = 176400
    // bytes a second.
    mixedBytesPerSecond = static_cast<double>(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    mixedBytesBefore = SoundSystem::bytesMixed();
}

void stopCountingMixedAudio() {
    mixedBytesPerSecond = 0;
}

double mixedAudioSeconds() {
    // E.g. 352800 bytes past the baseline at 176400 bytes a second read as 2.0 s; with the rate
    // zeroed this stays 0.
    return mixedBytesPerSecond > 0 ? (SoundSystem::bytesMixed() - mixedBytesBefore) / mixedBytesPerSecond
                                   : 0.0;
}

bool waitForMixedAudio(double seconds, int timeoutMilliseconds) {
    // The target is relative to the count now, so earlier audio does not count towards it; after
    // stopCountingMixedAudio a positive wait can only time out.
    const double until = mixedAudioSeconds() + seconds;
    return waitFor([&] { return mixedAudioSeconds() >= until; }, timeoutMilliseconds);
}

std::string standardErrorOf(const std::function<void()>& action) {
    // Flushed first, so output buffered before the action is not captured.
    std::fflush(stderr);
    std::FILE* file = std::tmpfile();
    if (!file)
        return "(standard error could not be captured)";
    // The original descriptor 2 is kept and put back after the action, whatever the action wrote.
    const int saved = dup(2);
    dup2(fileno(file), 2);
    action();
    // Flushed before restoring, so what the action left in the stdio buffer lands in the file.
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
    // Matches are counted without overlap: "aa" occurs twice in "aaaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

static const int DEVICE_RATE = 44100;
static const int DEVICE_CHANNELS = 2;
static const int DEVICE_BUFFER = 1024;
// Divides a 16-bit sample into [-1, 1): -32768 becomes -1.
static const float SAMPLE_SCALE = 32768.0f;

std::vector<float> DecodedSound::mono() const {
    std::vector<float> average(frames());
    for (size_t i = 0; i < average.size(); ++i)
        average[i] = 0.5f * (left[i] + right[i]);
    return average;
}

// The mixer is open only while it decodes, so the tests of the sound layer that follow open
// their own device with the driver they choose.
static bool openMixerForDecoding() {
    // The last argument 0 keeps a driver already chosen in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(DEVICE_RATE, AUDIO_S16SYS, DEVICE_CHANNELS, DEVICE_BUFFER) == 0)
        return true;
    // On failure, what was started is undone in reverse order.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

static void closeMixerForDecoding() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The result stays empty (rate 0, no frames) when the mixer does not open, the file does not load,
// or the device is not 16-bit stereo; Mix_LoadWAV converts the file to the device format, so the
// buffer holds interleaved left and right samples, 4 bytes a frame.
static DecodedSound decode(const std::string& path) {
    DecodedSound result;
    if (!openMixerForDecoding())
        return result;
    if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str())) {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        if (format == AUDIO_S16SYS && channels == DEVICE_CHANNELS) {
            const Sint16* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
            const size_t frames = chunk->alen / (sizeof(Sint16) * DEVICE_CHANNELS);
            result.rate = rate;
            result.left.resize(frames);
            result.right.resize(frames);
            for (size_t i = 0; i < frames; ++i) {
                result.left[i] = samples[2 * i] / SAMPLE_SCALE;
                result.right[i] = samples[2 * i + 1] / SAMPLE_SCALE;
            }
        }
        // The chunk is freed while the mixer is still open.
        Mix_FreeChunk(chunk);
    }
    closeMixerForDecoding();
    return result;
}

const DecodedSound& stagedSound(const std::string& name) {
    // std::map keeps its elements in place as others are added, so returned references stay valid;
    // a failed decode is cached empty and not retried.
    static std::map<std::string, DecodedSound> cache;
    auto found = cache.find(name);
    if (found != cache.end())
        return found->second;
    DecodedSound& result = cache[name];
    result = decode(std::string(THOLM_GAME_DIR) + "/sounds/" + name);
    return result;
}

const char* effectFileOf(const std::string& name) {
    // The first entry whose name matches wins.
    for (const EffectFile& effect : effectFiles) {
        if (name == effect.name)
            return effect.file;
    }
    return nullptr;
}

void linkStagedSoundsWithout(const std::string& folder, const char* missingFile) {
    namespace fs = std::filesystem;
    const fs::path sounds = fs::path(folder) / "sounds";
    // Removes the link itself, not the staged files it points at.
    fs::remove(sounds);
    fs::create_directory(sounds);
    for (const fs::directory_entry& entry : fs::directory_iterator(THOLM_GAME_DIR "/sounds")) {
        if (entry.path().filename() != missingFile)
            fs::create_symlink(entry.path(), sounds / entry.path().filename());
    }
}
