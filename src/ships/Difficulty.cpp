#include "ships/Difficulty.h"

#include <cstring>

// clang-format off
// Tuned against the newcomer pilot (bench/difficulty.py). An invader's guns overheat when it asks
// for more than about one salvo a second, which Veteran's dice do at 60 steps a second: only a
// fire factor well below 1 makes the easier invaders fire less often, not just ask to.
const DifficultyLevel difficultyLevels[DIFFICULTY_COUNT] = {
    /* DIFFICULTY_RECRUIT */ {"recruit", {"Recluta",  "Recruit"}, 0.1f,  0.5f,  0.6f},
    /* DIFFICULTY_PILOT */   {"pilot",   {"Pilota",   "Pilot"},   0.25f, 0.75f, 0.8f},
    /* DIFFICULTY_VETERAN */ {"veteran", {"Veterano", "Veteran"}, 1.0f,  1.0f,  1.0f},
    /* DIFFICULTY_ACE */     {"ace",     {"Asso",     "Ace"},     1.3f,  1.25f, 1.2f},
};
// clang-format on

const DifficultyLevel& difficultyLevel(Difficulty difficulty) {
    if (difficulty < 0 || difficulty >= DIFFICULTY_COUNT)
        return difficultyLevels[DEFAULT_DIFFICULTY];
    return difficultyLevels[difficulty];
}

bool difficultyFromName(const char* name, Difficulty* difficulty) {
    for (int level = 0; level < DIFFICULTY_COUNT; ++level) {
        if (std::strcmp(difficultyLevels[level].name, name) == 0) {
            *difficulty = static_cast<Difficulty>(level);
            return true;
        }
    }
    return false;
}
