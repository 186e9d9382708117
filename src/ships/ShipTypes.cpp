/*
 * Holds the table each ship type is built from, the two formation tables the wingman entries point
 * to, and a lookup by name. The game and the mesh generator read the same rows, so changing a
 * muzzle or emitter position moves both the shots and the drawn guns or nozzles. Rows are looked
 * up by their name field alone, so each name has to be unique for findShipType to reach its row.
 */
#include "ships/ShipTypes.h"

#include <cstring>

// Spelled out rather than the engine's named colours, which need not be initialised before
// this table.
static const Ogre::ColourValue red(1.0f, 0.0f, 0.0f);
static const Ogre::ColourValue blue(0.0f, 0.0f, 1.0f);

// The raptor's points are in its own node's units: the node is scaled by 0.2.
static const int raptorFormation[FORMATION_POINT_COUNT][3] = {
    {300, 0, 0},  {250, -130, -60}, {350, 100, 60},   {-150, 250, 60}, {-250, 300, 20},
    {-300, 0, 0}, {-400, -300, 60}, {-350, 150, -10}, {-300, 0, 0},    {200, 270, 10},
};

// Shared by the dominion and the jemcruiser, whose nodes are not scaled (scale 1.0), so these are
// world units. The raptor's table only looks larger: its first point, 300 at a node scale of 0.2,
// lands at 60, beside this table's 80.
static const int commonFormation[FORMATION_POINT_COUNT][3] = {
    {80, 0, 0},  {60, -24, -18},  {95, 20, 18},   {-30, 50, 18}, {-67, 60, 20},
    {-80, 0, 0}, {-107, -60, 60}, {-94, 30, -10}, {-80, 0, 0},   {54, 54, 3},
};

// clang-format off
const ShipType shipTypes[] = {
    {
        "raptor", 290,
        // lasers, missiles
        40, 1, "laser1.mesh", nullptr, 1, "missile1.mesh",
        // hull and node
        "TW.mesh", "RaptorShipNode", 0.2f,
        // thrusters, their node, the camera and the streak effect
        "ParticleSys1",
        {130, 6, 6, red, 2, {{Ogre::Vector3(5, 5.7f, 18), 0.2f, 70}, {Ogre::Vector3(-6, 5.7f, 18), 0.2f, 70}}},
        Ogre::Vector3(3, 0, 20), 1.0f,
        Ogre::Vector3(0, 5, 10),
        Ogre::Vector3(3, -7, -280),
        // weapons
        "laser1", 2, {Ogre::Vector3(10, 4, -20), Ogre::Vector3(-10, 4, -20)},
        Ogre::Vector3(0, 2.3f, -1), 1,
        // HUD
        "Tholm/Raptor100",
        {{54, "Tholm/Raptor10"}, {108, "Tholm/Raptor30"}, {162, "Tholm/Raptor50"}, {216, "Tholm/Raptor70"}},
        "Tholm/Mirino1", "Tholm/Missile",
        // wingman
        "PartRaptorShipNode", Ogre::Vector3(300, 0, 0), "PartParticleSys1",
        raptorFormation,
    },
    {
        "dominion", 390,
        40, 2, "laser1.mesh", "laser4", 2, "missile1.mesh",
        "dominion.mesh", "DominionShipNode", 1.0f,
        "Thrusters1",
        {60, 12, 12, blue, 1, {{Ogre::Vector3(0, 0, 0), 0.17f, 80}}},
        Ogre::Vector3(0, 1, 25), 1.0f,
        Ogre::Vector3(0, 3, 10),
        Ogre::Vector3(0, -52, -280),
        "laser2", 2, {Ogre::Vector3(8.5f, -1, -21), Ogre::Vector3(-8.7f, -1, -21)},
        Ogre::Vector3(1.3f, -2, -17), 2,
        "Tholm/Dominion100",
        {{74, "Tholm/Dominion10"}, {148, "Tholm/Dominion30"}, {222, "Tholm/Dominion50"}, {296, "Tholm/Dominion70"}},
        "Tholm/Mirino2", "Tholm/MissileB",
        "PartDominionShipNode", Ogre::Vector3(-80, 0, 0), "PartThrusters1",
        commonFormation,
    },
    {
        "jemcruiser", 500,
        70, 3, "laser1.mesh", "laser3", 2, "missile2.mesh",
        "jemcruiser.mesh", "JemCruiserShipNode", 1.0f,
        "ParticleSys1",
        {70, 6, 6, blue, 2, {{Ogre::Vector3(-2, 13, -14), 0.2f, 70}, {Ogre::Vector3(-12, 13, -14), 0.2f, 70}}},
        Ogre::Vector3(3, 0, 20), 0.2f,
        Ogre::Vector3(-4, 20, 10),
        Ogre::Vector3(-4, -40, -280),
        "laser3", 3, {Ogre::Vector3(-4, 8, -50), Ogre::Vector3(20, 2, -45), Ogre::Vector3(-29, 2, -45)},
        Ogre::Vector3(-2.5f, 5, -20), 2,
        "Tholm/Jemcruiser100",
        {{94, "Tholm/Jemcruiser10"}, {188, "Tholm/Jemcruiser30"}, {282, "Tholm/Jemcruiser50"}, {376, "Tholm/Jemcruiser70"}},
        "Tholm/Mirino3", "Tholm/MissileB",
        "PartJemCruiserShipNode", Ogre::Vector3(0, 0, 120), "PartParticleSys1",
        commonFormation,
    },
};
// clang-format on

const size_t shipTypeCount = sizeof shipTypes / sizeof shipTypes[0];

// A linear search with an exact, case-sensitive strcmp, so "Raptor" finds nothing. name must not
// be null, because strcmp reads it unchecked. With duplicate names the earlier row wins.
const ShipType* findShipType(const char* name) {
    // The loop runs over the array's full extent, which is the same count as shipTypeCount.
    for (const ShipType& type : shipTypes) {
        if (std::strcmp(type.name, name) == 0)
            return &type;
    }
    // Reached only when no row's name matches. Callers must check for null before reading the
    // type.
    return nullptr;
}
