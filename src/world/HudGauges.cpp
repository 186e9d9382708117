#include "world/HudGauges.h"

#include "ships/ShipTypes.h"

struct HeatStep {
    float maxHeat; // the first step whose limit the heat does not pass
    const char* material;
};

static const HeatStep heatSteps[] = {
    {10, "Tholm/Bar0"}, {20, "Tholm/Bar1"}, {30, "Tholm/Bar2"},
    {40, "Tholm/Bar3"}, {50, "Tholm/Bar4"}, {60, "Tholm/Bar5"},
};
static const char* const HOTTEST_BAR = "Tholm/Bar6";

const char* heatBarMaterial(float laserHeat) {
    for (const HeatStep& step : heatSteps) {
        if (laserHeat <= step.maxHeat)
            return step.material;
    }
    return HOTTEST_BAR;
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
