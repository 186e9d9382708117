#pragma once
// Effects by name, one music stream at a time, the position of the introduction music, and
// pause. Every failure the game cares about shows the sound-error box, then the game goes on.
#include "platform/SoundSystem.h"

#include <string>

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
    Sound* musicStream = nullptr;

private:
    void report(SoundResult result);
};

extern const char* const SOUND_FOLDER;
extern const char* const SOUND_ERROR_TITLE;
