#include "ships/EnemyTypes.h"

#include <cstring>

// Spelled out rather than the engine's named colours, which need not be initialised before
// this table.
static const Ogre::ColourValue red(1.0f, 0.0f, 0.0f);
static const Ogre::ColourValue green(0.0f, 1.0f, 0.0f);
static const Ogre::ColourValue blue(0.0f, 0.0f, 1.0f);
static const Ogre::ColourValue translucentMagenta(1.0f, 0.0f, 1.0f, 0.3f);

// Per row: name, ship name format, energy; laser class and material; missile class and mesh;
// node scale; template mesh; thruster look; thruster node position; muzzles; missile launch
// offset and kind; whether it carries an enemy commander.
// clang-format off
const EnemyType enemyTypes[] = {
    {"razor", "%sRazor", 90, 1, nullptr, 1, "enemyMissile1.mesh", 0.3f, "razor.mesh",
     {70, 6, 6, red, 2, {{Ogre::Vector3(1.2f, 0, 0), 0.2f, 70}, {Ogre::Vector3(-5.5f, 0, 0), 0.2f, 70}}},
     Ogre::Vector3(0, 6, -55),
     {Ogre::Vector3(10, 1, -17), Ogre::Vector3(-10, 1, -17)}, Ogre::Vector3(0, 2.3f, -1), 1, false},
    {"demineship", "%sDemine", 200, 2, "laser4", 1, "enemyMissile1.mesh", 1.0f, "DemineShip.mesh",
     {60, 8, 8, translucentMagenta, 1, {{Ogre::Vector3(0, 0, 0), 0.25f, 80}}},
     Ogre::Vector3(0, 1, -10),
     {Ogre::Vector3(10, 1, -17), Ogre::Vector3(-10, 1, -17)}, Ogre::Vector3(0, 2.3f, -1), 1, true},
    {"ewing", "%sEwing", 250, 2, "laser4", 1, "enemyMissile1.mesh", 1.0f, "ewing.mesh",
     {50, 6, 6, green, 2, {{Ogre::Vector3(9.9f, 0, 0), 0.2f, 70}, {Ogre::Vector3(-10.4f, 0, 0), 0.2f, 70}}},
     Ogre::Vector3(0, 0.5f, -8.5f),
     {Ogre::Vector3(10, 1, -17), Ogre::Vector3(-10, 1, -17)}, Ogre::Vector3(0, 2.3f, -1), 1, true},
    {"jalthi", "%sJalthi", 150, 1, nullptr, 2, "enemyMissile2.mesh", 1.0f, "jalthi.mesh",
     {70, 6, 6, green, 2, {{Ogre::Vector3(21, 0, 0), 0.2f, 70}, {Ogre::Vector3(-21.5f, 0, 0), 0.2f, 70}}},
     Ogre::Vector3(0, 0, -10),
     {Ogre::Vector3(10, 0, -10), Ogre::Vector3(-10, 0, -10)}, Ogre::Vector3(0, -3.5f, -1), 2, false},
    {"cylon", "%sCylon", 400, 3, "laser3", 2, "enemyMissile2.mesh", 1.0f, "cylon.mesh",
     {50, 5, 5, blue, 3, {{Ogre::Vector3(4.5f, 0, 1), 0.15f, 70}, {Ogre::Vector3(-4.5f, 0, 0), 0.15f, 70},
                          {Ogre::Vector3(0, 2, -1), 0.15f, 70}}},
     Ogre::Vector3(0, -2, -30),
     {Ogre::Vector3(10, -1, -20), Ogre::Vector3(-10, -1, -20)}, Ogre::Vector3(0, 0.5f, -1), 2, true},
    {"romulanbop", "%sRomulanBop", 300, 2, "laser4", 2, "enemyMissile2.mesh", 1.0f, "romulanbop.mesh",
     {60, 6, 2, green, 2, {{Ogre::Vector3(4, 0, 0), 0.2f, 70}, {Ogre::Vector3(-4.5f, 0, 0), 0.2f, 70}}},
     Ogre::Vector3(0, -1, -12),
     {Ogre::Vector3(8, 0, -10), Ogre::Vector3(-8, 0, -10)}, Ogre::Vector3(0, -2.5f, -1), 2, true},
};
// clang-format on

const size_t enemyTypeCount = sizeof enemyTypes / sizeof enemyTypes[0];

const EnemyType* findEnemyType(const char* name) {
    for (const EnemyType& type : enemyTypes) {
        if (std::strcmp(type.name, name) == 0)
            return &type;
    }
    return nullptr;
}
