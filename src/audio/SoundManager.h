#pragma once
// Effects by name, one music stream at a time, the position of the introduction music, and
// pause. Every failure the game cares about shows the sound-error box, then the game goes on.
#include "platform/SoundSystem.h"

#include <chrono>
#include <string>
#include <vector>

class SoundManager {
public:
    SoundManager();
    ~SoundManager();

    void play(const std::string& name);
    void playChapterMusic(const std::string& fileName);
    void playIntroMusic();
    void stopMusic();
    unsigned musicPosition();
    void togglePause();
    void update();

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

    bool paused = false;
    std::vector<SoundChannel> pausedChannels; // what the pause silenced, and so what it resumes
    // The introduction music's last position heard and when; once the music has ended before
    // the introduction, the position runs on from there by this clock.
    unsigned introHeardPosition = 0;
    std::chrono::steady_clock::time_point introHeardAt;
    std::chrono::steady_clock::time_point pausedAt;
    bool introMusicEnded = false;

private:
    void report(SoundResult result);
    unsigned introClockPosition() const;
};

extern const char* const SOUND_FOLDER;
extern const char* const SOUND_ERROR_TITLE;
