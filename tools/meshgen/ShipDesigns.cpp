/*
 * Pairs each ship type name from the game's tables with a side flag, three paint colours, a size
 * value and the function that builds its hull. The lookups below find the matching player or enemy
 * type by name, depending on the side flag, and read its mesh file, anchors and thruster colour.
 * The material prefix comes from the mesh file name.
 */
#include "ShipDesigns.h"

#include "FriendlyShips.h"
#include "InvaderShips.h"

// This splits 0xRRGGBB into channels from 0 to 1, and alpha keeps Ogre's default of 1. Example:
// 0x804020 gives about (0.502, 0.251, 0.125).
static Ogre::ColourValue hex(unsigned value) {
    return Ogre::ColourValue(((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f,
                             (value & 0xff) / 255.0f);
}

const SideLook homeSide = {"Home", "shipPanelsHome.png", "shipCanopyHome.png", "shipInsigniaHome.png"};
const SideLook invaderSide = {"Invader", "shipPanelsInvader.png", "shipCanopyInvader.png",
                              "shipInsigniaInvader.png"};

// Friendly paint follows the story pictures of the three fighters; the invaders share a palette of
// bruised violets, soot and blood red.
// clang-format off
const ShipDesign shipDesigns[] = {
    {"raptor",     false, hex(0xc7d0db), hex(0xc8323c), hex(0x5a6270), 9.0f, buildRaptor},
    {"dominion",   false, hex(0xb8ad84), hex(0x2f6b3a), hex(0x6f6a55), 9.0f, buildDominion},
    {"jemcruiser", false, hex(0x8593a3), hex(0x18a8a0), hex(0x3c4450), 11.0f, buildJemcruiser},
    {"razor",      true,  hex(0x4a3f52), hex(0x9b1020), hex(0x221c26), 9.0f, buildRazor},
    {"jalthi",     true,  hex(0x5c5048), hex(0xb02a18), hex(0x2a2224), 11.0f, buildJalthi},
    {"demineship", true,  hex(0x3a3240), hex(0xd8401c), hex(0x1c1820), 14.0f, buildDemine},
    {"ewing",      true,  hex(0x6a6478), hex(0x9b1020), hex(0x2b2530), 12.0f, buildEwing},
    {"romulanbop", true,  hex(0x4c5a44), hex(0xa81830), hex(0x262a22), 13.0f, buildRomulanBop},
    {"cylon",      true,  hex(0x8a8690), hex(0xe03020), hex(0x302a34), 14.0f, buildCylon},
};
// clang-format on

const size_t shipDesignCount = sizeof shipDesigns / sizeof shipDesigns[0];

const SideLook& sideOf(const ShipDesign& design) {
    return design.invader ? invaderSide : homeSide;
}

std::string meshFileOf(const ShipDesign& design) {
    if (design.invader)
        return findEnemyType(design.typeName)->templateMesh;
    return findShipType(design.typeName)->shipMesh;
}

ShipAnchors anchorsOf(const ShipDesign& design) {
    if (design.invader)
        return invaderAnchors(*findEnemyType(design.typeName));
    return playerAnchors(*findShipType(design.typeName));
}

Ogre::ColourValue glowColourOf(const ShipDesign& design) {
    const ThrusterLook& thruster =
        design.invader ? findEnemyType(design.typeName)->thruster : findShipType(design.typeName)->thruster;
    // The plume runs from white to this colour; the nozzle shows the middle of that range.
    Ogre::ColourValue colour = (Ogre::ColourValue::White + thruster.colourEnd) * 0.5f;
    colour.a = 1.0f;
    return colour;
}

std::string materialPrefixOf(const ShipDesign& design) {
    const std::string file = meshFileOf(design);
    // The prefix runs up to the last dot, so "hull.mesh" gives "hull". A name with no dot is
    // returned whole, because rfind returns npos.
    return file.substr(0, file.rfind('.'));
}
