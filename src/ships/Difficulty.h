#pragma once
// How hard the invaders fight. Veteran is the game as it was designed and the default; the easier
// levels soften what makes a fight hard, Ace sharpens it. Waves, ship types, the story and the
// player's own weapons are the same at every level. The player picks a level in the options; a
// mission takes the level it starts with.

enum Difficulty {
    DIFFICULTY_RECRUIT,
    DIFFICULTY_PILOT,
    DIFFICULTY_VETERAN,
    DIFFICULTY_ACE,
    DIFFICULTY_COUNT
};

const Difficulty DEFAULT_DIFFICULTY = DIFFICULTY_VETERAN;

// What a level changes, as factors of the game's own numbers: 1 leaves a number as it is.
struct DifficultyLevel {
    const char* name;       // in the settings file and the trace: "recruit", "pilot", ...
    const char* caption[2]; // as the options show it: Italian, English
    float enemyFireChance;  // an invader's chance to fire a bolt, or a missile, in a step
    float damageToPlayer;   // what an invader's bolt, missile or ram costs the player's hull
    float enemyTurn;        // how much of the way to its goal an invader turns in a step
};

extern const DifficultyLevel difficultyLevels[DIFFICULTY_COUNT];

const DifficultyLevel& difficultyLevel(Difficulty difficulty);
// False for a name that is no level's.
bool difficultyFromName(const char* name, Difficulty* difficulty);
