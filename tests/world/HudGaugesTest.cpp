#include "world/HudGauges.h"
#include "ships/ShipTypes.h"

#include <gtest/gtest.h>

namespace {

struct HeatCase {
    float heat;
    const char* bar;
};

// Each bar holds up to and including its limit.
const HeatCase heatCases[] = {
    {0, "Tholm/Bar0"},     {10, "Tholm/Bar0"},  {10.01f, "Tholm/Bar1"}, {20, "Tholm/Bar1"},
    {30, "Tholm/Bar2"},    {40, "Tholm/Bar3"},  {50, "Tholm/Bar4"},     {60, "Tholm/Bar5"},
    {60.5f, "Tholm/Bar6"}, {500, "Tholm/Bar6"}, {-5.8f, "Tholm/Bar0"},
};

TEST(HeatGauge, ShowsTheFirstBarWhoseLimitTheHeatDoesNotPass) {
    for (const HeatCase& c : heatCases)
        EXPECT_STREQ(heatBarMaterial(c.heat), c.bar) << "heat " << c.heat;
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
