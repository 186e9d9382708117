#include "world/HudGauges.h"
#include "combat/ShipWeapons.h"
#include "ships/ShipTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// As the heat rises from cool to far past anything a salvo brings, the bar climbs through every
// picture once, in order, from cool to red hot; the heat of the frame after cooling past zero
// still shows cool.
TEST(HeatGauge, RisingHeatClimbsThroughEveryBarInOrderFromCoolToRedHot) {
    std::vector<std::string> shown;
    const float FAR_PAST_RED_HOT = 20 * HEAT_PER_SALVO;
    for (float heat = 0; heat <= FAR_PAST_RED_HOT; heat += 0.01f) {
        const char* bar = heatBarMaterial(heat);
        ASSERT_NE(bar, nullptr) << "heat " << heat;
        if (shown.empty() || shown.back() != bar)
            shown.push_back(bar);
    }
    std::vector<std::string> everyBar;
    for (int step = 0; step < HEAT_BAR_COUNT; ++step)
        everyBar.push_back(heatBarByStep(step));
    EXPECT_EQ(shown, everyBar);
    EXPECT_STREQ(heatBarMaterial(-HEAT_COOLING_PER_SECOND), heatBarByStep(0));
}

struct MissileCase {
    const char* shipType;
    int missilesLeft;
    const char* picture; // empty: the picture stays as it is
};

const MissileCase missileCases[] = {
    {"raptor", 3, "Tholm/Missile3"},
    {"raptor", 1, "Tholm/Missile1"},
    {"raptor", 0, "Tholm/Missile0"},
    {"dominion", 2, "Tholm/MissileB2"},
    {"jemcruiser", 1, "Tholm/MissileB1"},
    {"jemcruiser", 0, "Tholm/Missile0"},
    {"dominion", 4, ""},
    {"raptor", 5, ""},
    {"raptor", -1, ""},
};

TEST(MissileGauge, ShowsTheCountLeftInTheShipsFamilyAndTheEmptyMagazineForAll) {
    for (const MissileCase& c : missileCases) {
        const ShipType* type = findShipType(c.shipType);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(missileGaugeMaterial(*type, c.missilesLeft), c.picture)
            << c.shipType << " with " << c.missilesLeft << " left";
    }
}

TEST(MissileGauge, AFullMagazineIsFourOfTheFamily) {
    EXPECT_EQ(fullMagazineMaterial(*findShipType("raptor")), "Tholm/Missile4");
    EXPECT_EQ(fullMagazineMaterial(*findShipType("dominion")), "Tholm/MissileB4");
    EXPECT_EQ(fullMagazineMaterial(*findShipType("jemcruiser")), "Tholm/MissileB4");
}

} // namespace
