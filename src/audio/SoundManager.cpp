#include "audio/SoundManager.h"

#include "base/Trace.h"
#include "platform/MessageBox.h"

const char* const SOUND_FOLDER = "./sounds/";
const char* const SOUND_ERROR_TITLE = "FMOD errors:";

static const int CHANNEL_COUNT = 100;
static const unsigned NO_INTRO_MUSIC_POSITION = 90000;
static const char* const INTRO_MUSIC_FILE = "presentazione1.mp3";

struct EffectFile {
    const char* name;
    const char* file;
    Sound* SoundManager::*member;
};

static const EffectFile effectFiles[] = {
    {"swoosh", "space_whoosh.mp3", &SoundManager::swooshSound},
    {"alarm", "alarm.mp3", &SoundManager::alarmSound},
    {"missile", "missile.mp3", &SoundManager::missileSound},
    {"sghignazz", "sghignazz.mp3", &SoundManager::laughSound},
    {"laser1", "laser1.wav", &SoundManager::laser1Sound},
    {"laser2", "laser2.wav", &SoundManager::laser2Sound},
    {"laser3", "laser3.wav", &SoundManager::laser3Sound},
    {"laserExplosion", "laserExplosion.wav", &SoundManager::laserExplosionSound},
    {"missileExplosion", "missileExplosion.wav", &SoundManager::missileExplosionSound},
    {"noMissiles", "noMissiles.wav", &SoundManager::noMissilesSound},
    {"esplosione", "esplosione.wav", &SoundManager::explosionSound},
    {"esplosioneBoss", "esplosioneBoss.wav", &SoundManager::bossExplosionSound},
};

// Music played once; every other chapter music loops.
static const char* const musicPlayedOnce[] = {"capitolo.mp3", "titoli.mp3"};

static std::string soundPath(const std::string& fileName) {
    return SOUND_FOLDER + fileName;
}

SoundManager::SoundManager() {
    report(SoundSystem::create(&system));
    report(system->init(CHANNEL_COUNT));
    effectChannel = SoundChannel();
    musicChannel = SoundChannel();
    musicReleased = true;
    for (const EffectFile& effect : effectFiles)
        report(system->createSound(soundPath(effect.file).c_str(), SOUND_DEFAULT, &(this->*effect.member)));
}

SoundManager::~SoundManager() {
    report(system->close());
    report(system->release());
}

void SoundManager::report(SoundResult result) {
    if (result == SOUND_OK)
        return;
    showErrorBox(SOUND_ERROR_TITLE,
                 system ? system->errorString(result) : "The sound system was not created.");
}

void SoundManager::play(const std::string& name) {
    for (const EffectFile& effect : effectFiles) {
        if (name != effect.name)
            continue;
        TraceLine("effect").field("name", name);
        report(system->playSound(this->*effect.member, false, &effectChannel));
        return;
    }
}

void SoundManager::playChapterMusic(const std::string& fileName) {
    const std::string path = soundPath(fileName);
    if (!musicReleased && musicStream)
        report(system->releaseSound(musicStream));
    SoundMode mode = SOUND_LOOP_NORMAL;
    for (const char* once : musicPlayedOnce) {
        if (fileName == once)
            mode = SOUND_DEFAULT;
    }
    SoundResult created = system->createStream(path.c_str(), mode, &musicStream);
    musicReleased = false;
    report(created);
    TraceLine("music")
        .field("action", "play")
        .field("file", fileName)
        .field("loop", mode == SOUND_LOOP_NORMAL);
    report(system->playSound(musicStream, false, &effectChannel));
}

void SoundManager::playIntroMusic() {
    report(system->createStream(soundPath(INTRO_MUSIC_FILE).c_str(), SOUND_DEFAULT, &musicStream));
    SoundResult played = system->playSound(musicStream, false, &musicChannel);
    musicReleased = false;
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

unsigned SoundManager::musicPosition() {
    if (musicChannel.isNone())
        return NO_INTRO_MUSIC_POSITION;
    unsigned position = 0;
    report(system->getPosition(musicChannel, &position));
    return position;
}

void SoundManager::togglePause() {
    SoundChannel* channels[] = {&effectChannel, &musicChannel};
    for (SoundChannel* channel : channels) {
        if (channel->isNone())
            continue;
        bool paused = false;
        system->getPaused(*channel, &paused);
        system->setPaused(*channel, !paused);
    }
}

void SoundManager::update() {
    system->update();
}
