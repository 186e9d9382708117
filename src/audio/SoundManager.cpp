/*
 * Loads each effect file into its own member at construction, plays effects by their table name,
 * and holds one music stream at a time in musicStream. playChapterMusic and playIntroMusic replace
 * that stream, stopMusic releases it, and musicReleased keeps it from being released twice.
 * musicPosition times the introduction's pictures by the stream's own position while it answers,
 * then by the last heard position carried on by the clock. togglePause freezes that clock reading
 * as well as the sounds. Each failing result goes through report, which shows the error box and
 * lets the game go on.
 */
#include "audio/SoundManager.h"

#include "audio/MixLevels.h"
#include "audio/SoundFiles.h"
#include "base/Trace.h"
#include "platform/MessageBox.h"

#include <cmath>
#include <iterator>

const char* const SOUND_FOLDER = "./sounds/";
const char* const SOUND_ERROR_TITLE = "FMOD errors:";

static const int CHANNEL_COUNT = 100;
static const unsigned NO_INTRO_MUSIC_POSITION = 90000;
static const double MILLISECONDS_PER_SECOND = 1000.0;

// The member each row of the effect table loads into, in the table's order.
static Sound* SoundManager::*const effectMembers[] = {
    &SoundManager::swooshSound,     &SoundManager::alarmSound,          &SoundManager::missileSound,
    &SoundManager::laughSound,      &SoundManager::laser1Sound,         &SoundManager::laser2Sound,
    &SoundManager::laser3Sound,     &SoundManager::laserExplosionSound, &SoundManager::missileExplosionSound,
    &SoundManager::noMissilesSound, &SoundManager::explosionSound,      &SoundManager::bossExplosionSound,
    &SoundManager::hullHitSound,
};
// The order of effectMembers must match effectFiles row by row; this check only catches a
// difference in count.
static_assert(std::size(effectMembers) == EFFECT_COUNT, "one member for each effect");

static std::string soundPath(const std::string& fileName) {
    return SOUND_FOLDER + fileName;
}

SoundManager::SoundManager(const Clock& gameClock) : clock(&gameClock) {
    report(SoundSystem::create(&system));
    report(system->init(CHANNEL_COUNT));
    system->setMixGain(MIX_GAIN);
    effectChannel = SoundChannel();
    musicChannel = SoundChannel();
    musicReleased = true;
    for (int i = 0; i < EFFECT_COUNT; ++i) {
        Sound*& sound = this->*effectMembers[i];
        // A file that fails to load leaves its member null, and the volume step skips it.
        report(system->createSound(soundPath(effectFiles[i].file).c_str(), SOUND_DEFAULT, &sound));
        if (sound)
            system->setVolume(sound, EFFECT_VOLUME * effectsShare);
    }
}

SoundManager::~SoundManager() {
    // The music stream is released before the effects, and the system is closed and released last,
    // after every sound it made.
    stopMusic();
    for (Sound* SoundManager::*member : effectMembers) {
        if (this->*member)
            report(system->releaseSound(this->*member));
        this->*member = nullptr;
    }
    report(system->close());
    report(system->release());
    system = nullptr;
}

void SoundManager::report(SoundResult result) {
    if (result == SOUND_OK)
        return;
    // With no system there is nothing to ask for the error text, so a fixed message is shown
    // instead.
    showErrorBox(SOUND_ERROR_TITLE,
                 system ? system->errorString(result) : "The sound system was not created.");
}

void SoundManager::play(const std::string& name) {
    // A name that is not in effectFiles plays nothing and reports nothing.
    for (int i = 0; i < EFFECT_COUNT; ++i) {
        if (name != effectFiles[i].name)
            continue;
        TraceLine("effect").field("name", name);
        Sound* sound = this->*effectMembers[i];
        // A file that did not load plays nothing. Its first play says so; a box at every salvo
        // would stop the battle.
        if (!sound && missingReported[i])
            return;
        // The first play of a missing file still calls playSound, so its result reaches report
        // once; missingReported then makes later plays return early.
        if (!sound)
            missingReported[i] = true;
        report(system->playSound(sound, false, &effectChannel));
        return;
    }
}

static bool playedOnce(const std::string& fileName) {
    const MusicFile* music = findMusicFile(fileName.c_str());
    return music && music->repeat == MUSIC_PLAYED_ONCE;
}

void SoundManager::playChapterMusic(const std::string& fileName) {
    const std::string path = soundPath(fileName);
    // A stream still held, the introduction's or an earlier chapter piece, is released first, so
    // pieces replace each other instead of mixing.
    if (!musicReleased && musicStream)
        report(system->releaseSound(musicStream));
    // Only files the table marks as played once open without looping: capitolo.mp3 plays once,
    // while a file missing from the table loops.
    const SoundMode mode = playedOnce(fileName) ? SOUND_DEFAULT : SOUND_LOOP_NORMAL;
    SoundResult created = system->createStream(path.c_str(), mode, &musicStream);
    // musicReleased is cleared even when creation failed; stopMusic then releases the stream only
    // if it is not null.
    musicReleased = false;
    report(created);
    if (musicStream)
        system->setVolume(musicStream, MUSIC_VOLUME * musicShare);
    TraceLine("music")
        .field("action", "play")
        .field("file", fileName)
        .field("loop", mode == SOUND_LOOP_NORMAL);
    report(system->playSound(musicStream, false, &effectChannel));
}

void SoundManager::playIntroMusic() {
    report(system->createStream(soundPath(INTRO_MUSIC_FILE).c_str(), SOUND_DEFAULT, &musicStream));
    if (musicStream)
        system->setVolume(musicStream, MUSIC_VOLUME * musicShare);
    SoundResult played = system->playSound(musicStream, false, &musicChannel);
    musicReleased = false;
    // Restarting the introduction resets the position record, so the clock-driven position starts
    // from 0 at the present reading.
    introHeardPosition = 0;
    introHeardAt = clock->seconds();
    introMusicEnded = false;
    TraceLine("music").field("action", "play").field("file", INTRO_MUSIC_FILE).field("loop", false);
    report(played);
}

void SoundManager::stopMusic() {
    if (musicReleased)
        return;
    // A stream whose file failed to load was reported then; there is nothing to release.
    if (musicStream)
        report(system->releaseSound(musicStream));
    musicStream = nullptr;
    musicReleased = true;
    TraceLine("music").field("action", "stop");
}

// While paused, the reading frozen at pausedAt is used, so the position stands still. Example:
// last heard at 5000 ms when the clock read 10.0 s, clock now 12.3 s: 2300 ms are added, giving
// 7300.
unsigned SoundManager::introClockPosition() const {
    const double now = paused ? pausedAt : clock->seconds();
    const double since = std::round((now - introHeardAt) * MILLISECONDS_PER_SECOND);
    return introHeardPosition + static_cast<unsigned>(since);
}

unsigned SoundManager::musicPosition() {
    // When the introduction channel was never played, a fixed position is returned.
    if (musicChannel.isNone())
        return NO_INTRO_MUSIC_POSITION;
    if (introMusicEnded)
        return introClockPosition();
    unsigned position = 0;
    const SoundResult result = system->getPosition(musicChannel, &position);
    if (result == SOUND_OK) {
        introHeardPosition = position;
        introHeardAt = paused ? pausedAt : clock->seconds();
        return position;
    }
    // Music shorter than the introduction: said once, then the pictures go on by the clock.
    report(result);
    introMusicEnded = true;
    return introClockPosition();
}

// Pauses every sound heard, the music and each effect, and resumes exactly those: a sound
// that was paused on its own stays paused.
void SoundManager::togglePause() {
    if (paused) {
        for (SoundChannel channel : pausedChannels)
            system->setPaused(channel, false);
        pausedChannels.clear();
        // The pause's length is added to introHeardAt so the clock-driven position resumes where
        // it stopped: paused at 20 s and resumed at 25 s moves it 5 s later.
        introHeardAt += clock->seconds() - pausedAt;
        paused = false;
        return;
    }
    pausedChannels = system->playingChannels();
    for (SoundChannel channel : pausedChannels)
        system->setPaused(channel, true);
    pausedAt = clock->seconds();
    paused = true;
}

void SoundManager::update() {
    system->update();
}

void SoundManager::setMusicVolume(float share) {
    // The share is kept for streams made later and applied at once to the stream held now.
    musicShare = share;
    if (!musicReleased && musicStream)
        system->setVolume(musicStream, MUSIC_VOLUME * musicShare);
}

void SoundManager::setEffectsVolume(float share) {
    // The volume is EFFECT_VOLUME times the share: 0.5 gives 1.45 / 6 × 0.5, about 0.12. Effects
    // that did not load are skipped.
    effectsShare = share;
    for (Sound* SoundManager::*member : effectMembers) {
        if (this->*member)
            system->setVolume(this->*member, EFFECT_VOLUME * effectsShare);
    }
}
