#pragma once
// The nine ships: which table row each hull belongs to, its side's look, its paint and the
// function that builds it. The mesh file, the glow colour and the anchor points come from the
// game's tables.
#include "ShipAnchors.h"
#include "ShipKit.h"

#include <Ogre.h>

#include <cstddef>
#include <string>

// The home world's fighters and the invaders each share a look: plating, canopy glass, insignia.
struct SideLook {
    const char* materials; // prefix of the side's shared materials
    const char* panelTexture;
    const char* canopyTexture;
    const char* insigniaTexture;
};

extern const SideLook homeSide;
extern const SideLook invaderSide;

struct ShipDesign {
    const char* typeName; // a row of the player's or the invaders' table
    bool invader;
    Ogre::ColourValue hull, trim, metal;
    float panelSize; // world units per repeat of the plating texture
    void (*build)(const ShipAnchors& anchors, ShipParts& parts);
};

extern const ShipDesign shipDesigns[];
extern const size_t shipDesignCount;

const SideLook& sideOf(const ShipDesign& design);
// From the game's tables: the mesh file, the anchors and the thruster colour.
std::string meshFileOf(const ShipDesign& design);
ShipAnchors anchorsOf(const ShipDesign& design);
Ogre::ColourValue glowColourOf(const ShipDesign& design);
// The mesh file without its extension: the prefix of the ship's own materials.
std::string materialPrefixOf(const ShipDesign& design);
