#pragma once
// The HUD's two gauges: the laser heat bar and the picture of the missiles left.
#include <string>

struct ShipType;

// The heat bar's material for this much laser heat.
const char* heatBarMaterial(float laserHeat);

// The gauges' elements, as the mission overlay names them.
const char* const HEAT_GAUGE_ELEMENT = "Tholm/LaserHeat";
const char* const MISSILE_GAUGE_ELEMENT = "Tholm/Missile";

// The heat bar's pictures, from cool (step 0) to red hot.
const int HEAT_BAR_COUNT = 7;
constexpr const char* HEAT_BARS[HEAT_BAR_COUNT] = {
    "Tholm/Bar0", "Tholm/Bar1", "Tholm/Bar2", "Tholm/Bar3", "Tholm/Bar4", "Tholm/Bar5", "Tholm/Bar6",
};
const char* heatBarByStep(int step);

// The missile picture for this many missiles left; empty where the picture stays as it is. A full
// magazine is shown only when the mission starts.
std::string missileGaugeMaterial(const ShipType& type, int missilesLeft);

// The missile picture of a full magazine.
std::string fullMagazineMaterial(const ShipType& type);
