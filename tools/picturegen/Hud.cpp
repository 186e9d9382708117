// The mission HUD's pictures. Which pictures exist, and which ship or mission shows them, comes
// from the game's own ship and mission tables; this file only says how they look.
#include "Pictures.h"

#include "HudArt.h"
#include "Ships.h"
#include "ships/ShipTypes.h"
#include "world/HudGauges.h"
#include "world/HudMarks.h"
#include "world/Missions.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

// How each fighter of the game's table looks on the HUD.
struct HudShip {
    // Looked up by name through findShipType; if the game lacks that name, shipTypeOf ends the
    // program.
    const char* type; // a row of shipTypes
    ShipKind kind;    // its hull in Ships.cpp, as the story pictures draw it
    CrosshairStyle crosshair;
    unsigned crosshairColour;
};

const HudShip kHudShips[] = {
    {"raptor", ShipKind::Raptor, CrosshairStyle::Ring, 0x6cff9a},
    {"dominion", ShipKind::Dominion, CrosshairStyle::Brackets, 0xffb848},
    {"jemcruiser", ShipKind::Jemcruiser, CrosshairStyle::Trident, 0x5af0ff},
};

// The missile gauge's two looks, by the missile kind a family's ships fire: the raptor's slim
// red-nosed ones and the heavier fighters' blue ones.
struct MissileFamilyLook {
    // Matched against each ship type's missileKind; a kind that is not listed falls back to the
    // first look.
    int missileKind;
    MissileLook look;
};

const MissileFamilyLook kMissileLooks[] = {
    {1, {0.016f, 0xe8402a, false}},
    {2, {0.024f, 0x3a8aff, true}},
};

// The heat gauge: one more segment lit per step, cool blue up to red hot.
const unsigned kHeatColours[] = {0x3ab8ff, 0x3affd0, 0x9aff3a, 0xffe03a, 0xffa02a, 0xff5a1a, 0xff2a2a};
// The count comes from the array itself, and the assertion ties it to the game's heat bars, so a
// colour added without a matching bar fails to compile.
const int kHeatSteps = sizeof kHeatColours / sizeof kHeatColours[0];
static_assert(kHeatSteps == HEAT_BAR_COUNT, "one colour per heat bar");

// The status display's colour by how much of the ship is left.
struct StatusColour {
    // Breakpoints must rise in integrity from 0 to 1, because statusColour takes the first one at
    // or above the value.
    float integrity;
    unsigned colour;
};

const StatusColour kStatusRamp[] = {
    {0.0f, 0xff2a1a}, {0.3f, 0xff7a1a}, {0.5f, 0xffd030}, {0.75f, 0xb8ff4a}, {1.0f, 0x4aff8a},
};

const char* const kFriendFrame = "Tholm/FriendFrame";
const char* const kEnemyFrame = "Tholm/EnemyFrame";
const char* const kFriendPlate = "Tholm/FriendPlate";
const char* const kFriendlyName = "ZEDODOVEZ";
const unsigned kFriendColour = 0x4fb8ff;
const unsigned kEnemyColour = 0xff3a2a;

// Picture sizes are in pixels. Shapes are drawn in unit coordinates, so a size sets only the
// resolution.
const int kShipSize = 256;
const float kShipScale = 0.43f; // half the ship's length, in picture widths
const int kCrosshairSize = 256;
const int kMissileWidth = 256;
const int kMissileHeight = 128;
const int kHeatWidth = 64;
const int kHeatHeight = 256;
const int kFrameSize = 64;
const int kPlateWidth = 512;
const int kPlateHeight = 64;
const int kGloatSize = 256;

// The flight marks. Invaders are amber, their commander magenta, the lead mark and its target
// pale gold; the player's own marks are cool white and cyan, the wingman the home side's blue.
// None is red: red is for the bolts and for being hit.
struct BracketColour {
    BracketLook look;
    unsigned colour;
    bool bold;
};

const unsigned kEnemyColourMark = 0xffc830;
const unsigned kBossColourMark = 0xff4cff;
const unsigned kTargetColourMark = 0xfff2a0;

const BracketColour kBracketColours[] = {
    {BRACKET_ENEMY, kEnemyColourMark, false},
    {BRACKET_ENEMY_TARGET, kTargetColourMark, true},
    {BRACKET_BOSS, kBossColourMark, false},
    {BRACKET_BOSS_TARGET, 0xffb8ff, true},
};
// The count must match the game's bracket looks. Each entry names its own look, so the order of
// entries does not matter.
static_assert(sizeof kBracketColours / sizeof kBracketColours[0] == BRACKET_LOOK_COUNT,
              "one colour per look");

// Edge arrows take the same colours as the enemy and boss brackets.
const unsigned kEnemyArrowColour = kEnemyColourMark;
const unsigned kBossArrowColour = kBossColourMark;
const unsigned kGunMarkColour = 0xe0f4ff;
const unsigned kLeadMarkColour = kTargetColourMark;
const unsigned kSteerColour = 0x52d6ff;
const unsigned kHitFlashColour = 0xff1a0a;
const float kHitFlashReach = 0.1f; // of the view's width and height, from its edges
const char* const kGunMark = "Tholm/GunMark";
const char* const kLeadMark = "Tholm/LeadMark";
const char* const kSteerMark = "Tholm/SteerMark";
const char* const kSteerTrail = "Tholm/SteerTrail";
const char* const kFriendMark = "Tholm/FriendMark";
const int kBracketSize = 128;
const int kArrowSize = 64;
const int kMarkSize = 128;
const int kTrailSize = 32;
const int kFlashSize = 256;

// "Tholm/Raptor70" is drawn into "hud_raptor70.png".
std::string fileFor(const std::string& material) {
    // Keeps what follows the first slash. With no slash, find returns npos and npos + 1 wraps to
    // 0, so the whole name is kept before it is lowercased.
    std::string name = material.substr(material.find('/') + 1);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "hud_" + name + ".png";
}

// Builds an Overlay picture whose file name is derived from the material by fileFor.
Picture overlayPicture(const std::string& material, int width, int height,
                       std::function<void(Canvas&)> draw) {
    return {material, fileFor(material), width, height, PictureLook::Overlay, std::move(draw)};
}

// Exits with code 1 instead of drawing for a ship type the game does not have.
const ShipType& shipTypeOf(const HudShip& ship) {
    const ShipType* type = findShipType(ship.type);
    if (!type) {
        std::fprintf(stderr, "picturegen: the game has no ship type \"%s\"\n", ship.type);
        std::exit(1);
    }
    return *type;
}

// Interpolates linearly between the two breakpoints around the integrity. 0.4 lies between 0.3 and
// 0.5, so t = 0.5, halfway from 0xff7a1a to 0xffd030. Values above 1 take the last colour; values
// below 0 clip to the first.
Colour statusColour(float integrity) {
    const size_t count = sizeof kStatusRamp / sizeof kStatusRamp[0];
    for (size_t i = 1; i < count; ++i)
        if (integrity <= kStatusRamp[i].integrity) {
            const StatusColour& low = kStatusRamp[i - 1];
            const StatusColour& high = kStatusRamp[i];
            const float t = clamp01((integrity - low.integrity) / (high.integrity - low.integrity));
            return mix(rgb(low.colour), rgb(high.colour), t);
        }
    return rgb(kStatusRamp[count - 1].colour);
}

void drawStatus(Canvas& canvas, ShipKind kind, float integrity) {
    // The ship is centred, with half its length kShipScale picture widths, and is coloured by how
    // much of it is left.
    drawShipStatus(canvas, kind, Vec2(0.5f, 0.5f), kShipScale, integrity, statusColour(integrity));
}

// "Tholm/Demine" shows the character "Demine".
std::string characterOf(const char* portraitMaterial) {
    const std::string material = portraitMaterial;
    return material.substr(material.find('/') + 1);
}

// Adds the intact picture at integrity 1, one picture per damage entry, and then the crosshair,
// whose gun count comes from the ship type's muzzle count.
void addShipPictures(std::vector<Picture>& pictures, const HudShip& ship) {
    const ShipType& type = shipTypeOf(ship);
    const ShipKind kind = ship.kind;
    pictures.push_back(overlayPicture(type.intactPicture, kShipSize, kShipSize,
                                      [kind](Canvas& c) { drawStatus(c, kind, 1.0f); }));
    for (const DamagePicture& damage : type.damagePictures) {
        // Each picture shows the ship as it stands at the highest energy that shows it.
        const float integrity = static_cast<float>(damage.maxEnergy) / type.energy;
        pictures.push_back(overlayPicture(damage.material, kShipSize, kShipSize,
                                          [kind, integrity](Canvas& c) { drawStatus(c, kind, integrity); }));
    }
    const Colour colour = rgb(ship.crosshairColour);
    const CrosshairStyle style = ship.crosshair;
    const int guns = type.muzzleCount;
    pictures.push_back(overlayPicture(type.crosshair, kCrosshairSize, kCrosshairSize,
                                      [=](Canvas& c) { drawCrosshair(c, style, colour, guns); }));
}

const MissileLook* missileLookOf(int missileKind) {
    for (const MissileFamilyLook& family : kMissileLooks)
        if (family.missileKind == missileKind)
            return &family.look;
    return &kMissileLooks[0].look;
}

void addMissilePictures(std::vector<Picture>& pictures) {
    std::set<std::string> families;
    for (size_t i = 0; i < shipTypeCount; ++i) {
        const ShipType& type = shipTypes[i];
        // Ship types that share a missile picture family are drawn once, by the first type naming
        // that family and with that type's missile kind.
        if (!families.insert(type.missilePictureFamily).second)
            continue;
        const MissileLook* look = missileLookOf(type.missileKind);
        // Adds one gauge per loaded count from 1 to PLAYER_MISSILE_COUNT, each named after the
        // family plus the count.
        for (int loaded = 1; loaded <= PLAYER_MISSILE_COUNT; ++loaded)
            pictures.push_back(overlayPicture(
                type.missilePictureFamily + std::to_string(loaded), kMissileWidth, kMissileHeight,
                [loaded, look](Canvas& c) { drawMissileGauge(c, loaded, PLAYER_MISSILE_COUNT, look); }));
    }
    // One empty gauge serves every family and is drawn with no look.
    pictures.push_back(overlayPicture(NO_MISSILES_PICTURE, kMissileWidth, kMissileHeight, [](Canvas& c) {
        drawMissileGauge(c, 0, PLAYER_MISSILE_COUNT, nullptr);
    }));
}

void addHeatPictures(std::vector<Picture>& pictures) {
    // Adds one picture per heat step, 0 to kHeatSteps - 1. Each gets the whole colour table, and
    // heatBarByStep names its material.
    for (int step = 0; step < kHeatSteps; ++step) {
        pictures.push_back(overlayPicture(heatBarByStep(step), kHeatWidth, kHeatHeight, [step](Canvas& c) {
            drawHeatGauge(c, step, kHeatColours, kHeatSteps);
        }));
    }
}

void addGloats(std::vector<Picture>& pictures) {
    std::set<std::string> drawn;
    for (int number = FIRST_MISSION; number < FIRST_MISSION + MISSION_COUNT; ++number) {
        const Mission& mission = *findMission(number);
        // Missions without a taunt or a portrait get no picture. A taunt shared by several
        // missions is drawn once, for the first; the set compares taunt names as strings.
        if (!mission.bossTaunt || !mission.bossPortrait || !drawn.insert(mission.bossTaunt).second)
            continue;
        const std::string who = characterOf(mission.bossPortrait);
        // Gloats use the Opaque look rather than Overlay, and show the character named after the
        // portrait material's slash.
        pictures.push_back({mission.bossTaunt, fileFor(mission.bossTaunt), kGloatSize, kGloatSize,
                            PictureLook::Opaque, [who](Canvas& c) { drawGloat(c, who); }});
    }
}

void addMarkPictures(std::vector<Picture>& pictures) {
    for (const BracketColour& bracket : kBracketColours) {
        const Colour colour = rgb(bracket.colour);
        const bool bold = bracket.bold;
        pictures.push_back(overlayPicture(bracketMaterials[bracket.look], kBracketSize, kBracketSize,
                                          [=](Canvas& c) { drawBracketCorners(c, colour, bold); }));
    }
    for (int direction = 0; direction < EDGE_ARROW_DIRECTIONS; ++direction) {
        // Directions split the full turn evenly: with 8 directions, number 2 is at pi/2.
        const float angle = 2 * kPi * direction / EDGE_ARROW_DIRECTIONS;
        const std::string number = std::to_string(direction);
        pictures.push_back(
            overlayPicture(ENEMY_ARROW_MATERIAL_PREFIX + number, kArrowSize, kArrowSize,
                           [angle](Canvas& c) { drawEdgeArrow(c, rgb(kEnemyArrowColour), angle); }));
        pictures.push_back(
            overlayPicture(BOSS_ARROW_MATERIAL_PREFIX + number, kArrowSize, kArrowSize,
                           [angle](Canvas& c) { drawEdgeArrow(c, rgb(kBossArrowColour), angle); }));
    }
    pictures.push_back(overlayPicture(kGunMark, kMarkSize, kMarkSize,
                                      [](Canvas& c) { drawGunMark(c, rgb(kGunMarkColour)); }));
    pictures.push_back(overlayPicture(kLeadMark, kMarkSize, kMarkSize,
                                      [](Canvas& c) { drawLeadMark(c, rgb(kLeadMarkColour)); }));
    pictures.push_back(overlayPicture(kSteerMark, kMarkSize, kMarkSize,
                                      [](Canvas& c) { drawSteerMark(c, rgb(kSteerColour)); }));
    pictures.push_back(overlayPicture(kSteerTrail, kTrailSize, kTrailSize,
                                      [](Canvas& c) { drawSteerTrail(c, rgb(kSteerColour)); }));
    pictures.push_back(overlayPicture(kFriendMark, kMarkSize, kMarkSize,
                                      [](Canvas& c) { drawFriendMark(c, rgb(kFriendColour)); }));
    for (int level = 1; level <= HIT_FLASH_LEVELS; ++level) {
        // Levels run from 1 to HIT_FLASH_LEVELS, so strength never reaches 0: with 4 levels it is
        // 0.25, 0.5, 0.75 and 1.
        const float strength = static_cast<float>(level) / HIT_FLASH_LEVELS;
        pictures.push_back(overlayPicture(
            HIT_FLASH_MATERIAL_PREFIX + std::to_string(level), kFlashSize, kFlashSize,
            [strength](Canvas& c) { drawHitFlash(c, rgb(kHitFlashColour), kHitFlashReach, strength); }));
    }
}

// Lists the pictures in this order: ships, missiles, heat, gloats and marks, then the two portrait
// frames and the friendly name plate.
std::vector<Picture> makeHudPictures() {
    std::vector<Picture> pictures;
    for (const HudShip& ship : kHudShips)
        addShipPictures(pictures, ship);
    addMissilePictures(pictures);
    addHeatPictures(pictures);
    addGloats(pictures);
    addMarkPictures(pictures);
    pictures.push_back(overlayPicture(kFriendFrame, kFrameSize, kFrameSize,
                                      [](Canvas& c) { drawPortraitFrame(c, rgb(kFriendColour)); }));
    pictures.push_back(overlayPicture(kEnemyFrame, kFrameSize, kFrameSize,
                                      [](Canvas& c) { drawPortraitFrame(c, rgb(kEnemyColour)); }));
    pictures.push_back(overlayPicture(kFriendPlate, kPlateWidth, kPlateHeight, [](Canvas& c) {
        drawNamePlate(c, kFriendlyName, rgb(kFriendColour));
    }));
    return pictures;
}

} // namespace

// Built on the first call and kept for the rest of the run. A function-local static is initialised
// only once, even when several threads call.
const std::vector<Picture>& hudPictures() {
    static const std::vector<Picture> table = makeHudPictures();
    return table;
}
