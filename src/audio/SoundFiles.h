#pragma once
// The game's sound files: the effects the sound manager loads by name and every piece of music.
// The sound generator makes exactly these files, so both read these tables. Plain data: the
// generator compiles it too.
#include <cstring>

struct EffectFile {
    const char* name; // what `SoundManager::play` is given
    const char* file; // in the sounds folder
};

// In the order they load at start-up.
inline constexpr EffectFile effectFiles[] = {
    {"swoosh", "space_whoosh.mp3"},
    {"alarm", "alarm.mp3"},
    {"missile", "missile.mp3"},
    {"sghignazz", "sghignazz.mp3"},
    {"laser1", "laser1.wav"},
    {"laser2", "laser2.wav"},
    {"laser3", "laser3.wav"},
    {"laserExplosion", "laserExplosion.wav"},
    {"missileExplosion", "missileExplosion.wav"},
    {"noMissiles", "noMissiles.wav"},
    {"esplosione", "esplosione.wav"},
    {"esplosioneBoss", "esplosioneBoss.wav"},
    {"hullHit", "hullHit.wav"},
};

constexpr int EFFECT_COUNT = sizeof(effectFiles) / sizeof(effectFiles[0]);

// The music. The story files name the pieces of their lines by file, in `sound` attributes.
inline constexpr const char* INTRO_MUSIC_FILE = "presentazione1.mp3";
inline constexpr const char* MENU_MUSIC_FILE = "briefing3.mp3";
inline constexpr const char* BATTLE1_MUSIC_FILE = "battle1.mp3";
inline constexpr const char* BATTLE2_MUSIC_FILE = "battle2.mp3";
inline constexpr const char* BATTLE3_MUSIC_FILE = "battle3.mp3";
inline constexpr const char* CREDITS_MUSIC_FILE = "titoli.mp3";
inline constexpr const char* CHAPTER_MUSIC_FILE = "capitolo.mp3";
inline constexpr const char* TENSION_MUSIC_FILE = "tensione.mp3";
inline constexpr const char* DEFEAT_MUSIC_FILE = "sconfitta.mp3";
inline constexpr const char* VICTORY_MUSIC_FILE = "vittoria.mp3";

enum MusicRepeat {
    MUSIC_PLAYED_ONCE,
    MUSIC_LOOPED, // until replaced or stopped
};

struct MusicFile {
    const char* file; // in the sounds folder
    MusicRepeat repeat;
};

// clang-format off
inline constexpr MusicFile musicFiles[] = {
    {INTRO_MUSIC_FILE,   MUSIC_PLAYED_ONCE}, // the introduction's pictures, timed by it
    {MENU_MUSIC_FILE,    MUSIC_LOOPED},      // the main menu and the briefings
    {BATTLE1_MUSIC_FILE, MUSIC_LOOPED},      // the battles; each mission names its own
    {BATTLE2_MUSIC_FILE, MUSIC_LOOPED},
    {BATTLE3_MUSIC_FILE, MUSIC_LOOPED},
    {CREDITS_MUSIC_FILE, MUSIC_PLAYED_ONCE}, // the credits roll
    {CHAPTER_MUSIC_FILE, MUSIC_PLAYED_ONCE}, // a chapter's title
    {TENSION_MUSIC_FILE, MUSIC_LOOPED},      // bad news
    {DEFEAT_MUSIC_FILE,  MUSIC_LOOPED},      // after a lost mission
    {VICTORY_MUSIC_FILE, MUSIC_LOOPED},      // after a won mission
};
// clang-format on

constexpr int MUSIC_COUNT = sizeof(musicFiles) / sizeof(musicFiles[0]);

// The row of that file, or null when the table has none.
inline const MusicFile* findMusicFile(const char* file) {
    for (const MusicFile& music : musicFiles) {
        if (std::strcmp(music.file, file) == 0)
            return &music;
    }
    return nullptr;
}
