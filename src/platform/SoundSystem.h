#pragma once
// The game's small sound library on SDL2_mixer: a system, sounds decoded into memory, streamed
// music, playback on a free channel, channel position and pause, and the error text of every
// result. Only one stream plays at a time (SDL_mixer has one music slot).
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

enum SoundResult {
    SOUND_OK = 0,
    SOUND_ERR_INITIALIZATION,
    SOUND_ERR_OUTPUT_INIT,
    SOUND_ERR_FILE_NOT_FOUND,
    SOUND_ERR_FORMAT,
    SOUND_ERR_INVALID_HANDLE,
    SOUND_ERR_CHANNEL_ALLOC,
    SOUND_ERR_UNSUPPORTED,
};

enum SoundMode {
    SOUND_DEFAULT = 0,     // played once
    SOUND_LOOP_NORMAL = 2, // looped until stopped
};

struct Sound;

// A channel handle stays valid while the sound started on it plays or is paused; once the sound
// has ended, been stopped or replaced, operations on it report SOUND_ERR_INVALID_HANDLE.
struct SoundChannel {
    int slot = -1; // a mixer channel, MUSIC_SLOT, or NO_SLOT for "none"
    unsigned serial = 0;

    static const int NO_SLOT = -1;
    static const int MUSIC_SLOT = -2;
    bool isNone() const { return slot == NO_SLOT; }
};

// The limiter on the final mix. It raises the mix by its mix gain and keeps every peak under
// full scale. Without look-ahead it cannot see a peak coming: it pulls its gain down within a
// fraction of a millisecond of a peak over its ceiling, so the gain never jumps (a jump clicks),
// and the few samples of an attack that still overshoot are bent softly under full scale. The
// gain comes back as the peak envelope decays; a mix that never reaches the ceiling passes
// untouched.
struct PeakLimiter {
    std::atomic<float> mixGain{1.0f}; // set by the game while the mixer thread runs
    int channels = 2;                 // interleaved in each frame
    float envelope = 0.0f;            // the raised mix's peak, decaying
    float gain = 1.0f;                // the limiter's own, on top of the mix gain; at most 1
    float attackStep = 1.0f;          // the share of the way to the wanted gain taken each frame
    float releaseFactor = 0.0f;       // the envelope's decay each frame

    // Fresh state for a device of that rate and layout.
    void prepare(int framesPerSecond, int frameChannels);
    // 16-bit frames, in place.
    void process(int16_t* samples, int frames);
};

class SoundSystem {
public:
    static SoundResult create(SoundSystem** system);
    // Bytes of final mix handed to the device so far, by any system of the process: how much
    // audio has really been played.
    static long long bytesMixed();

    // Opens the audio device. When no device can be opened, the system still comes up on a silent
    // device, so positions advance in real time, and the result tells what went wrong.
    SoundResult init(int maxChannels);
    SoundResult createSound(const char* path, SoundMode mode, Sound** sound);
    SoundResult createStream(const char* path, SoundMode mode, Sound** sound);
    SoundResult playSound(Sound* sound, bool paused, SoundChannel* channel);
    SoundResult releaseSound(Sound* sound);
    // The level a sound plays at from its next start on (an effect: at once), 0 silent to 1 as
    // recorded.
    SoundResult setVolume(Sound* sound, float volume);
    // What the final mix is raised by in front of the limiter; 1 leaves it as mixed.
    void setMixGain(float gain);
    SoundResult getPosition(SoundChannel channel, unsigned* milliseconds);
    SoundResult getPaused(SoundChannel channel, bool* paused);
    SoundResult setPaused(SoundChannel channel, bool paused);
    // The sound a channel plays, or null once it has ended or been replaced.
    Sound* soundOn(SoundChannel channel) const;
    // Every channel heard now, the music's among them: playing and not paused.
    std::vector<SoundChannel> playingChannels() const;
    bool isLooping(const Sound* sound) const;
    SoundResult update();
    SoundResult close();
    SoundResult release();

    // The description of a result, with the details of the last failure of that kind.
    std::string errorString(SoundResult result) const;

    // Sounds created and not yet released, over every system: what a shutdown leaves behind.
    static int soundsHeld();

private:
    SoundResult fail(SoundResult result, const std::string& detail);
    bool channelIsCurrent(SoundChannel channel) const;
    void startLimiter();

    bool open = false;
    PeakLimiter limiter;
    int channelCount = 0;
    unsigned nextSerial = 1;
    unsigned channelSerials[256] = {};
    Sound* channelSounds[256] = {};
    Sound* currentMusic = nullptr;
    unsigned musicSerial = 0;
    static const int RESULT_KINDS = SOUND_ERR_UNSUPPORTED + 1;
    std::string lastDetails[RESULT_KINDS]; // by result, so a later failure cannot relabel an earlier one
};
