/*
 * Holds the campaign's data: one row for each mission, looked up by number through findMission,
 * and one row for each enemy naming its mission, wave, index, type and spawn point. A level
 * filters the enemy rows by mission number to build its templates in index order, and by wave to
 * spawn them. Rows of different missions therefore need not be grouped, but within a mission their
 * indices must rise 1, 2, 3 in table order.
 */
#include "world/Missions.h"

#include "audio/SoundFiles.h"

// Row n sits at position n - 1, which findMission relies on. The columns follow Mission: ship
// type, friendly commander, boss portrait, boss taunt, sky box and music. Missions 1, 3, 5 and 7
// bring no boss, and mission 6 has a boss but no taunt.
const Mission missions[MISSION_COUNT] = {
    {1, "raptor", "Tholm/Syria", nullptr, nullptr, "Examples/SpaceSkyBox", BATTLE1_MUSIC_FILE},
    {2, "raptor", "Tholm/Syria", "Tholm/Demine", "Tholm/Demine_2", "THOLM/ely2", BATTLE1_MUSIC_FILE},
    {3, "raptor", "Tholm/Iceblack", nullptr, nullptr, "THOLM/ely3", BATTLE1_MUSIC_FILE},
    {4, "dominion", "Tholm/Gas", "Tholm/Metra", "Tholm/Metra_2", "THOLM/ely4", BATTLE2_MUSIC_FILE},
    {5, "dominion", "Tholm/Furius", nullptr, nullptr, "THOLM/ely5", BATTLE2_MUSIC_FILE},
    {6, "dominion", "Tholm/Furius", "Tholm/Raiden", nullptr, "THOLM/ely6", BATTLE2_MUSIC_FILE},
    {7, "jemcruiser", "Tholm/Boss", nullptr, nullptr, "THOLM/ely7", BATTLE3_MUSIC_FILE},
    {8, "jemcruiser", "Tholm/Boss", "Tholm/Sharad", "Tholm/Sharad_2", "THOLM/ely8", BATTLE3_MUSIC_FILE},
};

const Mission* findMission(int number) {
    // Any number below 1 or above 8 gives null, which the level turns into an exception. A valid
    // number maps straight to its row, so 8 gives missions[7].
    if (number < FIRST_MISSION || number > MISSION_COUNT)
        return nullptr;
    return &missions[number - FIRST_MISSION];
}

// A RELATIVE point is added to the player's turned position without being turned itself. Each
// index is read as templates[index - 1], so mission 8's ten rows need ten templates, which are
// made in this order when its level is built.
const WaveEnemy waveEnemies[] = {
    {1, 1, 1, "razor", ABSOLUTE, Ogre::Vector3(640, 160, -650)},
    {1, 2, 2, "razor", RELATIVE, Ogre::Vector3(140, 260, -1250)},
    {1, 3, 3, "razor", RELATIVE, Ogre::Vector3(210, -290, -1150)},
    {1, 3, 4, "razor", RELATIVE, Ogre::Vector3(420, 350, -90)},

    {2, 1, 1, "razor", RELATIVE, Ogre::Vector3(640, 160, -650)},
    {2, 1, 2, "razor", RELATIVE, Ogre::Vector3(340, 60, -750)},
    {2, 2, 3, "razor", RELATIVE, Ogre::Vector3(140, -360, -1450)},
    {2, 2, 4, "razor", RELATIVE, Ogre::Vector3(40, 560, -950)},
    {2, 3, 5, "razor", RELATIVE, Ogre::Vector3(240, -260, -1350)},
    {2, 3, 6, "demineship", ABSOLUTE, Ogre::Vector3(220, 260, -1010)},

    {3, 1, 1, "razor", RELATIVE, Ogre::Vector3(640, 160, -650)},
    {3, 1, 2, "razor", ABSOLUTE, Ogre::Vector3(340, 160, -950)},
    {3, 2, 3, "razor", ABSOLUTE, Ogre::Vector3(140, -360, -1450)},
    {3, 2, 4, "razor", RELATIVE, Ogre::Vector3(40, 260, -1050)},
    {3, 3, 5, "razor", RELATIVE, Ogre::Vector3(140, -260, -1300)},
    {3, 3, 6, "razor", RELATIVE, Ogre::Vector3(340, 260, -1350)},
    {3, 3, 7, "jalthi", ABSOLUTE, Ogre::Vector3(220, 260, -1010)},

    {4, 1, 1, "razor", ABSOLUTE, Ogre::Vector3(640, 160, -650)},
    {4, 1, 2, "razor", ABSOLUTE, Ogre::Vector3(340, 60, -950)},
    {4, 2, 3, "jalthi", ABSOLUTE, Ogre::Vector3(140, 360, -1450)},
    {4, 2, 4, "jalthi", RELATIVE, Ogre::Vector3(40, 360, -950)},
    {4, 3, 5, "razor", RELATIVE, Ogre::Vector3(240, -260, -1150)},
    {4, 3, 6, "jalthi", ABSOLUTE, Ogre::Vector3(270, 560, -1010)},
    {4, 3, 7, "ewing", RELATIVE, Ogre::Vector3(220, 260, -810)},

    {5, 1, 1, "razor", ABSOLUTE, Ogre::Vector3(640, 160, -650)},
    {5, 1, 2, "razor", ABSOLUTE, Ogre::Vector3(340, 60, -750)},
    {5, 2, 3, "razor", ABSOLUTE, Ogre::Vector3(240, -360, -1450)},
    {5, 2, 4, "razor", RELATIVE, Ogre::Vector3(-40, 560, -750)},
    {5, 2, 5, "jalthi", ABSOLUTE, Ogre::Vector3(240, 660, -1050)},
    {5, 3, 6, "jalthi", RELATIVE, Ogre::Vector3(-240, -260, -1350)},
    {5, 3, 7, "jalthi", RELATIVE, Ogre::Vector3(200, 460, -1210)},

    {6, 1, 1, "razor", RELATIVE, Ogre::Vector3(640, 160, -650)},
    {6, 1, 2, "jalthi", RELATIVE, Ogre::Vector3(-340, -60, -750)},
    {6, 2, 3, "jalthi", RELATIVE, Ogre::Vector3(170, -360, -1450)},
    {6, 2, 4, "jalthi", RELATIVE, Ogre::Vector3(140, -560, -950)},
    {6, 3, 5, "jalthi", ABSOLUTE, Ogre::Vector3(240, 200, -1250)},
    {6, 3, 6, "romulanbop", ABSOLUTE, Ogre::Vector3(210, -260, -950)},

    {7, 1, 1, "jalthi", ABSOLUTE, Ogre::Vector3(640, -160, -650)},
    {7, 1, 2, "jalthi", ABSOLUTE, Ogre::Vector3(-340, 160, -750)},
    {7, 2, 3, "jalthi", ABSOLUTE, Ogre::Vector3(140, -360, -1450)},
    {7, 2, 4, "jalthi", RELATIVE, Ogre::Vector3(110, 360, -1250)},
    {7, 2, 5, "jalthi", ABSOLUTE, Ogre::Vector3(340, 560, -950)},
    {7, 3, 6, "jalthi", ABSOLUTE, Ogre::Vector3(240, -260, -850)},
    {7, 3, 7, "jalthi", RELATIVE, Ogre::Vector3(-140, -660, -1450)},
    {7, 3, 8, "jalthi", ABSOLUTE, Ogre::Vector3(220, 260, -910)},

    {8, 1, 1, "jalthi", ABSOLUTE, Ogre::Vector3(640, 160, -650)},
    {8, 1, 2, "jalthi", ABSOLUTE, Ogre::Vector3(340, 460, -750)},
    {8, 1, 3, "jalthi", ABSOLUTE, Ogre::Vector3(340, -60, -790)},
    {8, 2, 4, "razor", ABSOLUTE, Ogre::Vector3(140, -360, -1150)},
    {8, 2, 5, "jalthi", ABSOLUTE, Ogre::Vector3(240, 560, -950)},
    {8, 2, 6, "razor", ABSOLUTE, Ogre::Vector3(40, -560, -1050)},
    {8, 3, 7, "jalthi", RELATIVE, Ogre::Vector3(640, 190, -650)},
    {8, 3, 8, "jalthi", RELATIVE, Ogre::Vector3(340, -60, -550)},
    {8, 3, 9, "jalthi", ABSOLUTE, Ogre::Vector3(-240, -460, -1150)},
    {8, 3, 10, "cylon", RELATIVE, Ogre::Vector3(210, -260, -1010)},
};

// Computed here, where the array's length is visible. The header declares the array without a
// size, so other files count its rows through this constant.
const size_t waveEnemyCount = sizeof waveEnemies / sizeof waveEnemies[0];
