/*
 * For each ship type that has a mission, resets the loaded materials and textures, shows that
 * mission's sky, builds the player's fighter, and renders the mission overlay twice. The first
 * render is intact, at 800 by 600 and full size, in the left column. The second is damaged, at
 * 1920 by 1080 and half size, to its right. showHud writes a HudState into the overlay's elements
 * before each render.
 */
#include "HudPanels.h"

#include "ContactSheet.h"
#include "PlayerShip.h"
#include "SheetEngine.h"
#include "ships/ShipTypes.h"
#include "world/HudGauges.h"
#include "world/Missions.h"

#include <Ogre.h>
#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>

#include <cstring>
#include <string>

namespace {

const char* const MISSION_OVERLAY = "Tholm/TholmMission";
const char* const ENERGY_ELEMENT = "Tholm/Energy";
const char* const COMMANDER_ELEMENT = "Tholm/FriendImage";
const char* const BOSS_ELEMENT = "Tholm/EnemyImage";
const char* const HEAT_ELEMENT = "Tholm/LaserHeat";
const char* const MISSILE_ELEMENT = "Tholm/Missile";
const char* const CROSSHAIR_ELEMENT = "Tholm/Mirino";
const float SKY_BOX_DISTANCE = 50;

// What one panel shows.
struct HudState {
    const char* energyPicture;
    int heatStep;
    int missilesLeft;
    // Also filled with the boss's taunt picture when the fighter is damaged, if the mission has
    // one.
    const char* bossPicture; // null: the boss is not in the field
};

struct PanelSize {
    int width;
    int height;
    float scale; // on the sheet
};

const PanelSize SMALL = {800, 600, 1.0f};
const PanelSize LARGE = {1920, 1080, 0.5f};
const int GAP = 12;
const int INTACT_HEAT = 2;
const int DAMAGED_HEAT = 4;
const int DAMAGED_MISSILES = 2;
const int SHOWN_DAMAGE_STEP = 1;  // of the ship type's damage pictures, worst first
const float THRUSTER_BURN = 1.0f; // seconds, so the flames have grown

// Returns the first mission, in mission number order, whose ship type name matches, or null if
// none does.
const Mission* firstMissionOf(const ShipType& type) {
    for (int number = FIRST_MISSION; number < FIRST_MISSION + MISSION_COUNT; ++number) {
        const Mission* mission = findMission(number);
        if (std::strcmp(mission->shipType, type.name) == 0)
            return mission;
    }
    return nullptr;
}

Ogre::OverlayElement* element(const char* name) {
    return Ogre::OverlayManager::getSingleton().getOverlayElement(name);
}

void showHud(const ShipType& type, const Mission& mission, const HudState& state) {
    const char* heat = heatBarByStep(state.heatStep);
    // A full magazine has its own material; any other count uses the gauge for that count.
    const std::string missiles = state.missilesLeft == PLAYER_MISSILE_COUNT
                                     ? fullMagazineMaterial(type)
                                     : missileGaugeMaterial(type, state.missilesLeft);
    element(ENERGY_ELEMENT)->setMaterialName(state.energyPicture);
    element(HEAT_ELEMENT)->setMaterialName(heat);
    element(MISSILE_ELEMENT)->setMaterialName(missiles);
    element(CROSSHAIR_ELEMENT)->setMaterialName(type.crosshair);
    element(COMMANDER_ELEMENT)->setMaterialName(mission.commander);
    Ogre::OverlayElement* boss = element(BOSS_ELEMENT);
    // Hiding on null keeps a boss picture from an earlier panel off this one.
    if (state.bossPicture) {
        boss->setMaterialName(state.bossPicture);
        boss->show();
    } else {
        boss->hide();
    }
}

} // namespace

void drawHudSheet(SheetEngine& engine, const std::string& path) {
    const int columnWidth = static_cast<int>(SMALL.width * SMALL.scale);
    const int rowHeight = static_cast<int>(SMALL.height * SMALL.scale);
    // With these sizes the sheet is 12 + 800 + 12 + 960 + 12 = 1796 wide, and each row takes 600 +
    // 12.
    const int width = GAP + columnWidth + GAP + static_cast<int>(LARGE.width * LARGE.scale) + GAP;
    const int height = GAP + static_cast<int>(shipTypeCount) * (rowHeight + GAP);
    ContactSheet sheet(width, height);
    Ogre::OverlayManager::getSingleton().getByName(MISSION_OVERLAY)->show();

    for (size_t row = 0; row < shipTypeCount; ++row) {
        const ShipType& type = shipTypes[row];
        const Mission* mission = firstMissionOf(type);
        // The row of a skipped type stays the background grey.
        if (!mission)
            continue;
        // As each new level does: whatever the last one loaded goes, and comes back on use.
        Ogre::MaterialManager::getSingleton().unloadAll();
        Ogre::TextureManager::getSingleton().unloadAll();
        engine.sceneManager->setSkyBox(true, mission->skyBox, SKY_BOX_DISTANCE);
        const int y = GAP + static_cast<int>(row) * (rowHeight + GAP);
        // Built fresh for each row and destroyed at the end of the iteration. This matters because
        // its constructor creates a camera under a fixed name.
        PlayerShip ship(engine, type);
        ship.burn(THRUSTER_BURN);
        ship.lookFromPlayersCamera();

        const HudState intact = {type.intactPicture, INTACT_HEAT, PLAYER_MISSILE_COUNT,
                                 mission->bossPortrait};
        showHud(type, *mission, intact);
        sheet.place(engine.render(SMALL.width, SMALL.height), GAP, y, SMALL.scale);

        // The taunt picture if the mission has one, otherwise the portrait again.
        const char* gloat = mission->bossTaunt ? mission->bossTaunt : mission->bossPortrait;
        const HudState damaged = {type.damagePictures[SHOWN_DAMAGE_STEP].material, DAMAGED_HEAT,
                                  DAMAGED_MISSILES, gloat};
        showHud(type, *mission, damaged);
        sheet.place(engine.render(LARGE.width, LARGE.height), GAP + columnWidth + GAP, y, LARGE.scale);
    }
    sheet.save(path);
}
