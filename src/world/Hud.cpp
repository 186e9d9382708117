/*
 * Builds and drives the mission HUD over Ogre overlay elements. The constructor fills each element
 * field through a table of member pointers, applies the first mission's default pictures, then
 * overrides them with the ship's and mission's own; every other method assumes those lookups were
 * done. Later calls only swap materials or hide and show elements, while track runs each step,
 * placing the aim, markers and flash and recording what they showed in sight.
 */
#include "world/Hud.h"

#include "base/Trace.h"
#include "ships/MainShip.h"
#include "ships/ShipTypes.h"
#include "world/HudGauges.h"
#include "world/Level.h"
#include "world/Missions.h"

#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>

struct HudElement {
    // A pointer to a Hud field, so one loop can fill every element by name.
    Ogre::OverlayElement* Hud::*member;
    const char* name;
    const char* defaultMaterial; // null: none set at construction
};

// In the order they are looked up. The defaults are the first mission's look; each mission then
// sets its own.
static const HudElement hudElements[] = {
    {&Hud::energyElement, "Tholm/Energy", "Tholm/Raptor100"},
    {&Hud::commanderElement, "Tholm/FriendImage", "Tholm/Presentation_1"},
    {&Hud::bossElement, "Tholm/EnemyImage", "Tholm/Demine"},
    {&Hud::friendElement, "Tholm/Friend", nullptr},
    {&Hud::laserHeatElement, HEAT_GAUGE_ELEMENT, HEAT_BARS[0]},
    {&Hud::missileElement, MISSILE_GAUGE_ELEMENT, nullptr}, // the ship's full magazine, below
    {&Hud::crosshairElement, "Tholm/Mirino", "Tholm/Mirino1"},
};

// The elements a cut-scene flight hides and brings back, in that order.
static Ogre::OverlayElement* Hud::*const flightHiddenElements[] = {
    &Hud::crosshairElement, &Hud::missileElement,   &Hud::energyElement,
    &Hud::commanderElement, &Hud::laserHeatElement,
};

static const char* const COMMANDER_SMILE_SUFFIX = "Smile";

Hud::Hud(const Engine& engine, const Mission& mission, const ShipType& ship)
    : engine(engine), mission(mission), ship(ship), markers(engine.missionOverlay) {
    engine.missionOverlay->show();
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    for (const HudElement& hud : hudElements)
        this->*hud.member = overlays.getOverlayElement(hud.name, false);
    // Defaults go on in a second pass, after every element is looked up; entries with a null
    // default keep the overlay's own material.
    for (const HudElement& hud : hudElements) {
        if (hud.defaultMaterial)
            (this->*hud.member)->setMaterialName(hud.defaultMaterial);
    }
    bossElement->hide();
    // The ship's and mission's pictures replace the defaults, so the boss keeps its default
    // portrait when the mission names none.
    energyElement->setMaterialName(ship.intactPicture);
    crosshairElement->setMaterialName(ship.crosshair);
    if (mission.bossPortrait)
        bossElement->setMaterialName(mission.bossPortrait);
    missileElement->setMaterialName(fullMagazineMaterial(ship));
    commanderElement->setMaterialName(mission.commander);
}

Hud::~Hud() {
    engine.missionOverlay->hide();
}

void Hud::setGauge(Ogre::OverlayElement* gauge, const std::string& material, const char* name) {
    // Only a change is traced, so a steady gauge logs nothing each frame; the material is still
    // set on every call.
    if (gauge->getMaterialName() != material)
        TraceLine("gauge").field("gauge", name).field("material", material);
    gauge->setMaterialName(material);
}

void Hud::showHeat(float laserHeat) {
    setGauge(laserHeatElement, heatBarMaterial(laserHeat), "heat");
}

void Hud::showMissilesLeft(int missilesLeft) {
    const std::string picture = missileGaugeMaterial(ship, missilesLeft);
    // An empty name means no picture for that count, and the gauge keeps the one it has.
    if (!picture.empty())
        setGauge(missileElement, picture, "missile");
}

// The worst picture whose threshold the energy has reached; none above them all.
void Hud::showEnergy(int energy) {
    // The first step whose maxEnergy is at least the energy decides: with steps of 25, 50 and 100,
    // an energy of 40 takes the 50 picture and 120 changes nothing.
    for (const DamagePicture& step : ship.damagePictures) {
        if (energy <= step.maxEnergy) {
            energyElement->setMaterialName(step.material);
            return;
        }
    }
}

void Hud::hideFlightElements() {
    for (Ogre::OverlayElement* Hud::*member : flightHiddenElements)
        (this->*member)->hide();
}

void Hud::showFlightElements() {
    for (Ogre::OverlayElement* Hud::*member : flightHiddenElements)
        (this->*member)->show();
}

void Hud::commanderSmiles() {
    // The smiling portrait is the commander's material name followed by "Smile".
    commanderElement->setMaterialName(std::string(mission.commander) + COMMANDER_SMILE_SUFFIX);
}

void Hud::commanderLooksOn() {
    commanderElement->setMaterialName(mission.commander);
}

void Hud::hideCommander() {
    commanderElement->hide();
}

void Hud::showBoss() {
    // Without a portrait the element stays hidden.
    if (!mission.bossPortrait)
        return;
    bossElement->setMaterialName(mission.bossPortrait);
    bossElement->show();
}

void Hud::hideBoss() {
    bossElement->hide();
}

void Hud::bossGloats() {
    if (mission.bossTaunt)
        bossElement->setMaterialName(mission.bossTaunt);
}

void Hud::track(const Level& level) {
    const MainShip* player = level.mainShip;
    // Marks rest off the flight screen, while a fly-by is counting frames, once the ship no longer
    // flies, or without a camera.
    if (level.flow.screen != SCREEN_FLIGHT || level.flyByFrames != 0 || player->lifeState != SHIP_FLYING ||
        !engine.camera) {
        aim.hide();
        markers.hide();
        flash.hide();
        // Cleared so the hints see nothing shown while the marks rest.
        sight = HudSight();
        return;
    }
    const HudLens lens = lensOf(engine.camera);
    // The target the aim picks also drives the markers and the lead-mark flag in sight.
    const EnemyShip* target = aim.place(*player, level.enemies, lens);
    markers.place(level, lens, target);
    flash.show(player->energy, ship.energy);
    sight = {markers.bracketsShown(), markers.arrowsShown(), target != nullptr, aim.gunOnLead()};
}
