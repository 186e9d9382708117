#pragma once
// The game's sound files: the effects the sound manager loads by name and the introduction
// music. The sound generator makes exactly these files, so both read this table. Plain data:
// the generator compiles it too.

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
};

constexpr int EFFECT_COUNT = sizeof(effectFiles) / sizeof(effectFiles[0]);

inline constexpr const char* INTRO_MUSIC_FILE = "presentazione1.mp3";

// Chapter music played once; every other chapter music loops.
inline constexpr const char* musicPlayedOnce[] = {"capitolo.mp3", "titoli.mp3"};
