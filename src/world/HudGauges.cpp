#include "world/HudGauges.h"

#include "ships/ShipTypes.h"

static const char* const heatBars[HEAT_BAR_COUNT] = {
    "Tholm/Bar0", "Tholm/Bar1", "Tholm/Bar2", "Tholm/Bar3", "Tholm/Bar4", "Tholm/Bar5", "Tholm/Bar6",
};

// The heat each bar shows up to, included; the last bar shows all that is hotter.
static const float heatLimits[HEAT_BAR_COUNT - 1] = {10, 20, 30, 40, 50, 60};

const char* heatBarMaterial(float laserHeat) {
    for (int step = 0; step < HEAT_BAR_COUNT - 1; ++step) {
        if (laserHeat <= heatLimits[step])
            return heatBars[step];
    }
    return heatBars[HEAT_BAR_COUNT - 1];
}

const char* heatBarByStep(int step) {
    if (step < 0 || step >= HEAT_BAR_COUNT)
        return nullptr;
    return heatBars[step];
}

std::string missileGaugeMaterial(const ShipType& type, int missilesLeft) {
    if (missilesLeft == 0)
        return NO_MISSILES_PICTURE;
    if (missilesLeft < 0 || missilesLeft >= PLAYER_MISSILE_COUNT)
        return std::string();
    return type.missilePictureFamily + std::to_string(missilesLeft);
}

std::string fullMagazineMaterial(const ShipType& type) {
    return type.missilePictureFamily + std::to_string(PLAYER_MISSILE_COUNT);
}
