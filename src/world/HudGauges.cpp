/*
 * Maps laser heat to one of the heat bar materials, and missile counts to picture names built from
 * the ship type's picture family.
 */
#include "world/HudGauges.h"

#include "ships/ShipTypes.h"

// The heat each bar shows up to, included; the last bar shows all that is hotter.
static const float heatLimits[HEAT_BAR_COUNT - 1] = {10, 20, 30, 40, 50, 60};

const char* heatBarMaterial(float laserHeat) {
    // Example: heat 25 passes 10 and 20 and stops at 30, step 2, Bar2; heat above 60 falls through
    // to Bar6.
    for (int step = 0; step < HEAT_BAR_COUNT - 1; ++step) {
        if (laserHeat <= heatLimits[step])
            return HEAT_BARS[step];
    }
    return HEAT_BARS[HEAT_BAR_COUNT - 1];
}

const char* heatBarByStep(int step) {
    if (step < 0 || step >= HEAT_BAR_COUNT)
        return nullptr;
    return HEAT_BARS[step];
}

std::string missileGaugeMaterial(const ShipType& type, int missilesLeft) {
    if (missilesLeft == 0)
        return NO_MISSILES_PICTURE;
    // Returning empty for counts out of range, a full magazine included, leaves the gauge's
    // current picture alone.
    if (missilesLeft < 0 || missilesLeft >= PLAYER_MISSILE_COUNT)
        return std::string();
    return type.missilePictureFamily + std::to_string(missilesLeft);
}

std::string fullMagazineMaterial(const ShipType& type) {
    return type.missilePictureFamily + std::to_string(PLAYER_MISSILE_COUNT);
}
