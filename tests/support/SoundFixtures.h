#pragma once
// Small sound files, waiting, and what the sound layer reports, for the tests of the sound
// layer, the sound manager and the introduction.
#include <functional>
#include <string>
#include <vector>

// A mono 16-bit tone. SDL_mixer recognises the format from the content, whatever the file's name
// says, so a tone saved as "capitolo.mp3" plays as that music. False when it cannot be written.
bool writeTone(const std::string& path, double seconds);

// Polls until done() holds; false after the timeout. The sound device plays in real time.
bool waitFor(const std::function<bool()>& done, int timeoutMilliseconds = 5000);

// What the action writes to standard error (file descriptor 2): with message boxes sent to
// standard error only, the sound errors it reports.
std::string standardErrorOf(const std::function<void()>& action);

int countOf(const std::string& text, const std::string& part);

// A sound file decoded the way the game decodes it: by SDL_mixer, at the device's rate, in
// 16-bit stereo, here as two channels of samples in [-1, 1].
struct DecodedSound {
    std::vector<float> left, right;
    int rate = 0;

    size_t frames() const { return left.size(); }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
    std::vector<float> mono() const; // the two channels' average
};

// A file of the game's staged sounds folder, decoded once per process; empty when it does not
// load. Decoding needs no sound card: the mixer runs on SDL's silent "dummy" driver.
const DecodedSound& stagedSound(const std::string& name);
