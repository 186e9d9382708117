#pragma once
// The campaign as data: the eight missions and the waves that bring their enemies. A level
// preloads one template entity for each wave row, of the row's type.
#include <OgreVector.h>

#include <cstddef>

const int FIRST_MISSION = 1;
const int MISSION_COUNT = 8;
const int WAVES_PER_MISSION = 3;

struct Mission {
    int number;
    const char* shipType;     // a row of shipTypes
    const char* commander;    // the friendly commander's portrait; "<commander>Smile" smiles
    const char* bossPortrait; // null when no enemy commander shows up
    const char* bossTaunt;    // the boss gloating over the player's wreck; null for none
    const char* skyBox;
    const char* music;
};

extern const Mission missions[];

// The mission of that number, or null outside 1 to MISSION_COUNT.
const Mission* findMission(int number);

enum Placement {
    ABSOLUTE, // the point itself
    RELATIVE, // the player's position turned by the ship's orientation, plus the point
};

struct WaveEnemy {
    int mission;
    int wave;  // 1 to WAVES_PER_MISSION
    int index; // 1 for the mission's first enemy, counting through all its waves
    const char* type;
    Placement placement;
    Ogre::Vector3 point;
};

extern const WaveEnemy waveEnemies[];
extern const size_t waveEnemyCount;
