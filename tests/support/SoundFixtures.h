#pragma once
// Small sound files, waiting, and what the sound layer reports, for the tests of the sound
// layer, the sound manager and the introduction.
#include <functional>
#include <string>
#include <vector>

// Long enough for anything the sound device brings about, on a machine busy with other work.
const int DEVICE_WAIT_MILLISECONDS = 30000;

// A mono 16-bit tone. SDL_mixer recognises the format from the content, whatever the file's name
// says, so a tone saved as "capitolo.mp3" plays as that music. False when it cannot be written.
bool writeTone(const std::string& path, double seconds);

// Polls until done() holds; false after the timeout. The sound device plays in real time.
bool waitFor(const std::function<bool()>& done, int timeoutMilliseconds = DEVICE_WAIT_MILLISECONDS);

// Counts the audio the open device has been given, on the mixer's own thread: how long the device
// has played, whatever the test's thread was doing meanwhile. Start after the device opens and
// stop before it closes.
void startCountingMixedAudio();
void stopCountingMixedAudio();
// Waits until the device has been given that many more seconds of audio; false after the timeout.
bool waitForMixedAudio(double seconds, int timeoutMilliseconds = DEVICE_WAIT_MILLISECONDS);
// Seconds of audio given to the device since counting started.
double mixedAudioSeconds();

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

// The title of every report of the sound manager.
const char* const SOUND_REPORT_TITLE = "FMOD errors:";

// The file an effect of that name loads, from the game's table; null for another name.
const char* effectFileOf(const std::string& name);

// Fills `folder`/sounds with links to the staged sounds, all but the one named, in place of the
// link to the whole staged folder that a headless game starts with.
void linkStagedSoundsWithout(const std::string& folder, const char* missingFile);
