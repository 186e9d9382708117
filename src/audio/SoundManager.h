#pragma once
// Effects by name, one music stream at a time, the position of the introduction music, and
// pause. Every failure the game cares about shows the sound-error box, then the game goes on;
// an effect whose file did not load says so at start-up and at its first play, not at every play.
#include "audio/SoundFiles.h"
#include "base/Clock.h"
#include "platform/SoundSystem.h"

#include <string>
#include <vector>

class SoundManager {
public:
    // The clock runs the introduction's position on once its music has ended.
    explicit SoundManager(const Clock& clock = steadyClock());
    ~SoundManager();

    void play(const std::string& name);
    void playChapterMusic(const std::string& fileName);
    void playIntroMusic();
    void stopMusic();
    unsigned musicPosition();
    void togglePause();
    void update();
    // The player's volumes, each a share of the game's own mix: 1 plays it as mixed, 0 silences
    // it. A change is heard at once, in what plays already too.
    void setMusicVolume(float share);
    void setEffectsVolume(float share);

    SoundChannel musicChannel;  // the introduction music
    SoundChannel effectChannel; // the last effect started, and the chapter music
    bool musicReleased = true;
    SoundSystem* system = nullptr;
    Sound* swooshSound = nullptr;
    Sound* alarmSound = nullptr;
    Sound* laser1Sound = nullptr;
    Sound* laser2Sound = nullptr;
    Sound* laser3Sound = nullptr;
    Sound* missileSound = nullptr;
    Sound* laughSound = nullptr;
    Sound* missileExplosionSound = nullptr;
    Sound* laserExplosionSound = nullptr;
    Sound* noMissilesSound = nullptr;
    Sound* explosionSound = nullptr;
    Sound* bossExplosionSound = nullptr;
    Sound* hullHitSound = nullptr;
    Sound* musicStream = nullptr;

    float musicShare = 1;
    float effectsShare = 1;
    bool paused = false;
    std::vector<SoundChannel> pausedChannels; // what the pause silenced, and so what it resumes
    // The introduction music's last position heard and when, in the clock's seconds; once the
    // music has ended before the introduction, the position runs on from there by the clock.
    // Another clock may be set only while no introduction plays.
    const Clock* clock;
    unsigned introHeardPosition = 0;
    double introHeardAt = 0;
    double pausedAt = 0;
    bool introMusicEnded = false;

private:
    void report(SoundResult result);
    unsigned introClockPosition() const;

    bool missingReported[EFFECT_COUNT] = {}; // by effect: its first play said that its file is missing
};

extern const char* const SOUND_FOLDER;
extern const char* const SOUND_ERROR_TITLE;
