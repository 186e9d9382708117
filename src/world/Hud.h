#pragma once
// The HUD of a mission: the ship's damage picture, the commanders' portraits, the crosshair and
// the two gauges, shown over the flight and rested during cut-scenes; and the marks that follow
// the ships each step of flight (brackets, edge arrows, the aim and steering marks, the hit
// flash). Made with the level, it shows the mission overlay; gone with it, it hides it.
#include "base/Engine.h"
#include "world/HudAim.h"
#include "world/HudFlash.h"
#include "world/HudMarkers.h"

#include <string>

namespace Ogre {
class OverlayElement;
}
class Level;
struct Mission;
struct ShipType;

// What the marks showed at the last step, for the hints that teach a player to read them.
struct HudSight {
    int brackets = 0; // invaders on screen
    int arrows = 0;   // invaders off it
    bool leadMark = false;
    bool gunOnLead = false;
};

class Hud {
public:
    // engine is the level's: its HUD overlay shows while the HUD lives.
    Hud(const Engine& engine, const Mission& mission, const ShipType& ship);
    ~Hud();
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    void showHeat(float laserHeat);
    // Changes the picture only where the gauge has one for that count.
    void showMissilesLeft(int missilesLeft);
    void showEnergy(int energy);
    void hideFlightElements();
    void showFlightElements();
    void commanderSmiles();
    void commanderLooksOn();
    void hideCommander();
    // The enemy commander leads the last wave in.
    void showBoss();
    void hideBoss();
    void bossGloats();
    // One step of the mission: the marks follow the ships while the player flies, and rest in
    // cut-scenes and once the player's ship is lost.
    void track(const Level& level);

    Ogre::OverlayElement* energyElement = nullptr;
    Ogre::OverlayElement* commanderElement = nullptr;
    Ogre::OverlayElement* friendElement = nullptr;
    Ogre::OverlayElement* bossElement = nullptr;
    Ogre::OverlayElement* laserHeatElement = nullptr;
    Ogre::OverlayElement* missileElement = nullptr;
    Ogre::OverlayElement* crosshairElement = nullptr;
    HudSight sight;

private:
    void setGauge(Ogre::OverlayElement* gauge, const std::string& material, const char* name);

    const Engine& engine;
    const Mission& mission;
    const ShipType& ship;
    HudAim aim;
    HudMarkers markers;
    HudFlash flash;
};
