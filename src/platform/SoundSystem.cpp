/*
 * Plays sounds through SDL_mixer. createSound decodes a whole file into a chunk, createStream
 * opens a music stream, and playSound starts either one on a mixer channel or in the single music
 * slot. Each start is stamped with a fresh serial, and a SoundChannel is honoured only while its
 * slot still carries that serial and still sounds. Failures go through fail, which keeps their
 * detail by kind for errorString. After init the limiter runs as SDL_mixer's post-mix hook on the
 * audio thread. Only the atomic mix gain and byte count are shared with the game.
 */
#include "platform/SoundSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

// createSound fills in only chunk and createStream only music. playSound and releaseSound choose
// their path by whichever of the two is set.
struct Sound {
    Mix_Chunk* chunk = nullptr; // a sound decoded into memory
    Mix_Music* music = nullptr; // a stream
    bool loop = false;
    int volume = MIX_MAX_VOLUME; // a stream's; SDL_mixer sets music's volume only while it plays
};

static int heldSounds = 0;

static const int SAMPLE_RATE = 44100;
static const int OUTPUT_CHANNELS = 2;
// At 44100 Hz, 1024 frames are about 23 ms of audio per device buffer.
static const int BUFFER_SAMPLES = 1024;
// Matches the 256 entries of channelSerials and channelSounds. init caps the mixer's channel count
// to this, so every slot indexes those arrays.
static const int MAX_CHANNELS = 256;
static const int LOOP_FOREVER = -1;
// Mix_PlayChannel counts repeats after the first play, so a chunk gets 0 to play once. Music is
// passed 1.
static const int PLAY_ONCE_MUSIC = 1;
static const int PLAY_ONCE_CHUNK = 0;

// -32768 maps to exactly -1, and 32767 to just under 1.
static const float SAMPLE_SCALE = 32768.0f;
// Where the limiter's gain starts to come down (-1 dBFS), the most that ever leaves it, how
// fast it pulls down and how slowly it lets go.
static const float LIMITER_CEILING = 0.89f;
static const float LIMITER_OUTPUT_MAX = 0.98f;
static const float LIMITER_ATTACK_SECONDS = 0.0005f;
static const float LIMITER_RELEASE_SECONDS = 0.15f;

struct ResultText {
    SoundResult result;
    const char* text;
};

static const ResultText resultTexts[] = {
    {SOUND_OK, "No errors."},
    {SOUND_ERR_INITIALIZATION, "The sound system is not initialized."},
    {SOUND_ERR_OUTPUT_INIT, "Error initializing the output device; playing on a silent device."},
    {SOUND_ERR_FILE_NOT_FOUND, "File not found."},
    {SOUND_ERR_FORMAT, "Unsupported file or audio format."},
    {SOUND_ERR_INVALID_HANDLE, "An invalid object handle was used."},
    {SOUND_ERR_CHANNEL_ALLOC, "Error trying to allocate a channel."},
    {SOUND_ERR_UNSUPPORTED, "A command issued was not supported by this object."},
};

void PeakLimiter::prepare(int framesPerSecond, int frameChannels) {
    channels = frameChannels;
    envelope = 0.0f;
    gain = 1.0f;
    attackStep = 1.0f - std::exp(-1.0f / (LIMITER_ATTACK_SECONDS * framesPerSecond));
    releaseFactor = std::exp(-1.0f / (LIMITER_RELEASE_SECONDS * framesPerSecond));
}

// Above the ceiling the curve bends towards LIMITER_OUTPUT_MAX and never reaches it; its slope
// is 1 where it leaves the straight line, so the bend adds no edge of its own.
static float underFullScale(float x) {
    const float size = std::fabs(x);
    if (size <= LIMITER_CEILING)
        return x;
    const float room = LIMITER_OUTPUT_MAX - LIMITER_CEILING;
    // Example: x = 1.0 is 0.11 over the ceiling, and room is 0.09. tanh(1.222) ≈ 0.840, so the
    // output is 0.89 + 0.0756 ≈ 0.966.
    const float bent = LIMITER_CEILING + room * std::tanh((size - LIMITER_CEILING) / room);
    return x < 0 ? -bent : bent;
}

// One gain for all the channels of a frame, so a peak on one side does not move the image.
void PeakLimiter::process(int16_t* samples, int frames) {
    // Folds the mix gain and the 16-bit scale into one factor. With a mix gain of 2, a sample of
    // 16384 reaches the limiter as 1.0. The gain is read once per buffer, so a change from
    // setMixGain lands at the next buffer.
    const float scale = mixGain.load(std::memory_order_relaxed) / SAMPLE_SCALE;
    for (int f = 0; f < frames; ++f) {
        int16_t* frame = samples + f * channels;
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, std::fabs(frame[c] * scale));
        // The envelope jumps straight up to a new peak; otherwise it decays by releaseFactor each
        // frame.
        envelope = std::max(peak, envelope * releaseFactor);
        // Example: an envelope of 1.2 wants 0.89 / 1.2 ≈ 0.742. The gain closes about 4.4% of the
        // gap per frame at 44100 Hz, so the first frames of a sudden peak still exceed the ceiling
        // and are bent by underFullScale.
        const float wanted = envelope > LIMITER_CEILING ? LIMITER_CEILING / envelope : 1.0f;
        gain += (wanted - gain) * attackStep;
        // underFullScale keeps each value below 0.98, so the rounded result stays within ±32113
        // and fits in int16_t.
        for (int c = 0; c < channels; ++c)
            frame[c] =
                static_cast<int16_t>(std::lrint(underFullScale(frame[c] * scale * gain) * SAMPLE_SCALE));
    }
}

// Static, so it counts the bytes of every SoundSystem in the process.
static std::atomic<long long> bytesHandedToDevice{0};

long long SoundSystem::bytesMixed() {
    return bytesHandedToDevice.load();
}

// Called on SDL_mixer's audio thread with each finished mix, which it changes in place. Example:
// 4096 bytes of stereo 16-bit audio is 4096 / 4 = 1024 frames.
static void limitMix(void* limiter, Uint8* stream, int bytes) {
    bytesHandedToDevice += bytes;
    PeakLimiter* target = static_cast<PeakLimiter*>(limiter);
    const int frameBytes = static_cast<int>(sizeof(int16_t)) * target->channels;
    target->process(reinterpret_cast<int16_t*>(stream), bytes / frameBytes);
}

// Always succeeds. The system can play nothing until init opens a device, and it is destroyed
// through release rather than delete.
SoundResult SoundSystem::create(SoundSystem** system) {
    *system = new SoundSystem();
    return SOUND_OK;
}

// Keeps the detail under its result kind and hands the result back, so callers can write return
// fail(...). A later failure of the same kind overwrites the detail; values outside
// 0..RESULT_KINDS-1 keep none.
SoundResult SoundSystem::fail(SoundResult result, const std::string& detail) {
    if (result >= 0 && result < RESULT_KINDS)
        lastDetails[result] = detail;
    return result;
}

// Leaves both the SDL audio subsystem and the mixer device open, or neither, so a second attempt
// starts clean.
static bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BUFFER_SAMPLES) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

SoundResult SoundSystem::init(int maxChannels) {
    Mix_Init(MIX_INIT_MP3);
    SoundResult result = SOUND_OK;
    if (!openDevice()) {
        // Copied now, because the second attempt overwrites SDL's error text.
        std::string reason = SDL_GetError();
        // Without a device nothing would advance the introduction, which is timed by its music.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!openDevice())
            return fail(SOUND_ERR_OUTPUT_INIT, reason + "; the silent device failed too: " + SDL_GetError());
        // The system still opens, but the caller learns that it plays on the silent device.
        result = fail(SOUND_ERR_OUTPUT_INIT, reason);
    }
    // Example: init(300) gets 256 channels.
    channelCount = maxChannels < MAX_CHANNELS ? maxChannels : MAX_CHANNELS;
    Mix_AllocateChannels(channelCount);
    startLimiter();
    open = true;
    return result;
}

// The device is opened in 16 bits, which the limiter works on; it is left out on anything else.
void SoundSystem::startLimiter() {
    int rate = 0, outputs = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &outputs);
    // A device with zero outputs would make limitMix divide by a zero frame size.
    if (format != AUDIO_S16SYS || rate <= 0 || outputs <= 0)
        return;
    limiter.prepare(rate, outputs);
    Mix_SetPostMix(limitMix, &limiter);
}

// Atomic because process reads it on the mixer thread.
void SoundSystem::setMixGain(float gain) {
    limiter.mixGain = gain;
}

static SDL_RWops* openFile(const char* path) {
    return SDL_RWFromFile(path, "rb");
}

// *sound is nulled first, so a failed load leaves a null, which playSound rejects as
// SOUND_ERR_INVALID_HANDLE. With freesrc set to 1, SDL_mixer closes the file whether or not it
// decodes.
SoundResult SoundSystem::createSound(const char* path, SoundMode mode, Sound** sound) {
    *sound = nullptr;
    if (!open)
        return fail(SOUND_ERR_INITIALIZATION, path);
    SDL_RWops* file = openFile(path);
    if (!file)
        return fail(SOUND_ERR_FILE_NOT_FOUND, std::string(path) + ": " + SDL_GetError());
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
    if (!chunk)
        return fail(SOUND_ERR_FORMAT, std::string(path) + ": " + Mix_GetError());
    *sound = new Sound();
    // Raised only after a successful load; releaseSound lowers it.
    ++heldSounds;
    (*sound)->chunk = chunk;
    (*sound)->loop = mode == SOUND_LOOP_NORMAL;
    return SOUND_OK;
}

SoundResult SoundSystem::createStream(const char* path, SoundMode mode, Sound** sound) {
    *sound = nullptr;
    if (!open)
        return fail(SOUND_ERR_INITIALIZATION, path);
    SDL_RWops* file = openFile(path);
    if (!file)
        return fail(SOUND_ERR_FILE_NOT_FOUND, std::string(path) + ": " + SDL_GetError());
    // Music keeps reading from the file while it plays. With freesrc set to 1, SDL_mixer closes
    // the file once the music is freed.
    Mix_Music* music = Mix_LoadMUS_RW(file, 1);
    if (!music)
        return fail(SOUND_ERR_FORMAT, std::string(path) + ": " + Mix_GetError());
    *sound = new Sound();
    ++heldSounds;
    (*sound)->music = music;
    (*sound)->loop = mode == SOUND_LOOP_NORMAL;
    return SOUND_OK;
}

SoundResult SoundSystem::playSound(Sound* sound, bool paused, SoundChannel* channel) {
    if (!open)
        return fail(SOUND_ERR_INITIALIZATION, "playSound");
    if (!sound)
        return fail(SOUND_ERR_INVALID_HANDLE, "no sound to play (its file did not load)");
    if (sound->music) {
        // SDL_mixer has a single music volume, so each stream's own level is applied every time it
        // starts.
        Mix_VolumeMusic(sound->volume);
        if (Mix_PlayMusic(sound->music, sound->loop ? LOOP_FOREVER : PLAY_ONCE_MUSIC) != 0)
            return fail(SOUND_ERR_FORMAT, Mix_GetError());
        if (paused)
            Mix_PauseMusic();
        currentMusic = sound;
        // The single music slot is taken over, and the new serial makes every earlier music handle
        // stale.
        musicSerial = nextSerial++;
        channel->slot = SoundChannel::MUSIC_SLOT;
        channel->serial = musicSerial;
        return SOUND_OK;
    }
    // Passing -1 lets SDL_mixer pick a free channel. With every channel busy it fails, and this
    // returns SOUND_ERR_CHANNEL_ALLOC.
    int slot = Mix_PlayChannel(-1, sound->chunk, sound->loop ? LOOP_FOREVER : PLAY_ONCE_CHUNK);
    if (slot < 0 || slot >= MAX_CHANNELS)
        return fail(SOUND_ERR_CHANNEL_ALLOC, Mix_GetError());
    if (paused)
        Mix_Pause(slot);
    // Slots are reused, and serials tell the sounds apart. Example: A plays on slot 3 with serial
    // 5 and ends, then B gets slot 3 with serial 6. The handle {3, 5} no longer matches.
    channelSerials[slot] = nextSerial++;
    channelSounds[slot] = sound;
    channel->slot = slot;
    channel->serial = channelSerials[slot];
    return SOUND_OK;
}

SoundResult SoundSystem::releaseSound(Sound* sound) {
    if (!sound)
        return fail(SOUND_ERR_INVALID_HANDLE, "releaseSound");
    if (sound->music) {
        // Another stream may have taken the slot since; that one keeps playing.
        if (sound == currentMusic) {
            Mix_HaltMusic();
            currentMusic = nullptr;
            musicSerial = 0;
        }
        Mix_FreeMusic(sound->music);
    }
    if (sound->chunk) {
        // Free the chunk only where no channel still plays it.
        for (int slot = 0; slot < channelCount; ++slot) {
            if (Mix_GetChunk(slot) == sound->chunk)
                Mix_HaltChannel(slot);
        }
        Mix_FreeChunk(sound->chunk);
    }
    // channelSounds may still hold this pointer. soundOn reaches it only through a channel that
    // still sounds, and every channel playing this chunk was just halted.
    delete sound;
    --heldSounds;
    return SOUND_OK;
}

// Clamps to 0..1 and rounds onto 0..MIX_MAX_VOLUME: 0.5 gives 0.5 × 128 + 0.5 = 64.5, which
// truncates to 64.
static int mixerVolume(float volume) {
    const float clamped = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    return static_cast<int>(clamped * MIX_MAX_VOLUME + 0.5f);
}

SoundResult SoundSystem::setVolume(Sound* sound, float volume) {
    if (!sound)
        return fail(SOUND_ERR_INVALID_HANDLE, "setVolume");
    sound->volume = mixerVolume(volume);
    if (sound->chunk)
        Mix_VolumeChunk(sound->chunk, sound->volume);
    // Music that is not playing keeps the level in sound->volume until playSound applies it.
    if (sound->music && sound == currentMusic)
        Mix_VolumeMusic(sound->volume);
    return SOUND_OK;
}

// NO_SLOT (-1) fails the range check. A handle counts only while its serial is the latest for its
// slot and that slot is playing or paused.
bool SoundSystem::channelIsCurrent(SoundChannel channel) const {
    if (channel.slot == SoundChannel::MUSIC_SLOT)
        return currentMusic && channel.serial == musicSerial && (Mix_PlayingMusic() || Mix_PausedMusic());
    if (channel.slot < 0 || channel.slot >= channelCount)
        return false;
    return channel.serial == channelSerials[channel.slot] &&
           (Mix_Playing(channel.slot) || Mix_Paused(channel.slot));
}

SoundResult SoundSystem::getPosition(SoundChannel channel, unsigned* milliseconds) {
    *milliseconds = 0;
    if (!channelIsCurrent(channel))
        return fail(SOUND_ERR_INVALID_HANDLE, "the channel's sound has ended or was replaced");
    if (channel.slot != SoundChannel::MUSIC_SLOT)
        return fail(SOUND_ERR_UNSUPPORTED, "positions are kept for music only");
    // SDL_mixer gives seconds and a negative value when the format cannot tell. 12.3456 s becomes
    // 12346 ms.
    double seconds = Mix_GetMusicPosition(currentMusic->music);
    if (seconds < 0)
        return fail(SOUND_ERR_UNSUPPORTED, Mix_GetError());
    *milliseconds = static_cast<unsigned>(seconds * 1000.0 + 0.5);
    return SOUND_OK;
}

SoundResult SoundSystem::getPaused(SoundChannel channel, bool* paused) {
    *paused = false;
    if (!channelIsCurrent(channel))
        return fail(SOUND_ERR_INVALID_HANDLE, "the channel's sound has ended or was replaced");
    *paused =
        channel.slot == SoundChannel::MUSIC_SLOT ? Mix_PausedMusic() != 0 : Mix_Paused(channel.slot) != 0;
    return SOUND_OK;
}

SoundResult SoundSystem::setPaused(SoundChannel channel, bool paused) {
    if (!channelIsCurrent(channel))
        return fail(SOUND_ERR_INVALID_HANDLE, "the channel's sound has ended or was replaced");
    if (channel.slot == SoundChannel::MUSIC_SLOT) {
        if (paused)
            Mix_PauseMusic();
        else
            Mix_ResumeMusic();
        return SOUND_OK;
    }
    if (paused)
        Mix_Pause(channel.slot);
    else
        Mix_Resume(channel.slot);
    return SOUND_OK;
}

Sound* SoundSystem::soundOn(SoundChannel channel) const {
    if (!channelIsCurrent(channel))
        return nullptr;
    if (channel.slot == SoundChannel::MUSIC_SLOT)
        return currentMusic;
    return channelSounds[channel.slot];
}

// Music comes first. Paused channels are left out, although channelIsCurrent accepts them.
std::vector<SoundChannel> SoundSystem::playingChannels() const {
    std::vector<SoundChannel> playing;
    if (currentMusic && Mix_PlayingMusic() && !Mix_PausedMusic())
        playing.push_back({SoundChannel::MUSIC_SLOT, musicSerial});
    for (int slot = 0; slot < channelCount; ++slot) {
        if (Mix_Playing(slot) && !Mix_Paused(slot))
            playing.push_back({slot, channelSerials[slot]});
    }
    return playing;
}

bool SoundSystem::isLooping(const Sound* sound) const {
    return sound && sound->loop;
}

// SDL_mixer mixes on its own thread; nothing needs doing once a frame.
SoundResult SoundSystem::update() {
    return open ? SOUND_OK : SOUND_ERR_INITIALIZATION;
}

SoundResult SoundSystem::close() {
    if (!open)
        return fail(SOUND_ERR_INITIALIZATION, "close");
    // -1 halts every channel.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    currentMusic = nullptr;
    // The hook outlives the device in SDL_mixer and would reach a released system.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
    return SOUND_OK;
}

// Deletes this object, so the pointer must not be used afterwards. Sounds that were never released
// stay counted in soundsHeld.
SoundResult SoundSystem::release() {
    if (open)
        close();
    Mix_Quit();
    delete this;
    return SOUND_OK;
}

int SoundSystem::soundsHeld() {
    return heldSounds;
}

std::string SoundSystem::errorString(SoundResult result) const {
    std::string text = "Unknown error.";
    for (const ResultText& entry : resultTexts) {
        if (entry.result == result)
            text = entry.text;
    }
    // Details are added only for failure kinds with one recorded. SOUND_OK and unknown values get
    // the bare text.
    if (result <= SOUND_OK || result >= RESULT_KINDS || lastDetails[result].empty())
        return text;
    return text + " (" + lastDetails[result] + ")";
}
