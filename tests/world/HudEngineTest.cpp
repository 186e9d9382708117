/*
 * Checks the mission HUD against the mission and ship tables under a headless engine session. Each
 * Hud is built from a Mission row and the ShipType it names, and the tests read back the material
 * names and visibility of its overlay elements. The constructor dresses every element and shows
 * the mission overlay, and destroying the Hud hides it again, so each Hud lives in its own scope.
 * Later energy, heat, missile, commander and boss calls change only pictures, and the gauge trace
 * records a change of picture rather than every call.
 */
#include "world/Hud.h"

#include "session/AppState.h"
#include "ships/ShipTypes.h"
#include "support/HeadlessGame.h"
#include "world/HudGauges.h"
#include "world/Missions.h"

#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Dereferences without a check, so this assumes every mission's shipType names a row in the ship
// table.
const ShipType& shipOf(const Mission& mission) {
    return *findShipType(mission.shipType);
}

TEST(Hud, EachMissionDressesItFromItsRowAndItsShipsRow) {
    HeadlessGame session;
    for (int number = FIRST_MISSION; number <= MISSION_COUNT; ++number) {
        const Mission& mission = *findMission(number);
        const ShipType& ship = shipOf(mission);
        SCOPED_TRACE(number);
        {
            // The inner scope ends the Hud before the check after it, so the overlay is tested
            // both while the Hud lives and after its destructor has run.
            Hud hud(game, mission, ship);
            EXPECT_TRUE(game.missionOverlay->isVisible());
            EXPECT_EQ(hud.energyElement->getMaterialName(), ship.intactPicture);
            EXPECT_EQ(hud.crosshairElement->getMaterialName(), ship.crosshair);
            // A fresh HUD shows a full magazine: the ship's missile family name followed by the
            // player's missile count.
            EXPECT_EQ(hud.missileElement->getMaterialName(),
                      ship.missilePictureFamily + std::to_string(PLAYER_MISSILE_COUNT));
            EXPECT_EQ(hud.commanderElement->getMaterialName(), mission.commander);
            // The heat bar starts on the picture for zero heat.
            EXPECT_EQ(hud.laserHeatElement->getMaterialName(), heatBarMaterial(0));
            EXPECT_FALSE(hud.bossElement->isVisible()) << "the boss shows only with the last wave";
            // Only missions with a boss portrait have one to compare; for the others the boss
            // material is left unchecked.
            if (mission.bossPortrait) {
                EXPECT_EQ(hud.bossElement->getMaterialName(), mission.bossPortrait);
            }
        }
        EXPECT_FALSE(game.missionOverlay->isVisible()) << "gone with the level";
    }
}

// These are the rules the showEnergy checks below rely on: each step's maxEnergy is strictly above
// the one before and below the ship's full energy.
TEST(Hud, EachShipsDamageStepsRunFromTheWorstUpBelowItsFullEnergy) {
    for (size_t row = 0; row < shipTypeCount; ++row) {
        const ShipType& ship = shipTypes[row];
        SCOPED_TRACE(ship.name);
        for (int i = 0; i < DAMAGE_PICTURE_STEPS; ++i) {
            // For i = 0 the lower bound is 0, so the worst step needs a positive maxEnergy; steps
            // 10, 25, 50 under energy 100 pass, while 10, 10 would fail.
            EXPECT_GT(ship.damagePictures[i].maxEnergy, i ? ship.damagePictures[i - 1].maxEnergy : 0) << i;
            EXPECT_LT(ship.damagePictures[i].maxEnergy, ship.energy) << i;
        }
    }
}

TEST(Hud, TheEnergyPictureIsTheWorstStepTheEnergyHasReached) {
    HeadlessGame session;
    const Mission& mission = *findMission(FIRST_MISSION);
    for (size_t row = 0; row < shipTypeCount; ++row) {
        const ShipType& ship = shipTypes[row];
        SCOPED_TRACE(ship.name);
        Hud hud(game, mission, ship);
        // The picture shown after the energy, starting from the intact ship.
        auto shownFor = [&](int energy) {
            // Resetting to the intact picture before each reading makes it independent of the
            // previous energy.
            hud.energyElement->setMaterialName(ship.intactPicture);
            hud.showEnergy(energy);
            return hud.energyElement->getMaterialName();
        };
        for (int i = 0; i < DAMAGE_PICTURE_STEPS; ++i) {
            const DamagePicture& step = ship.damagePictures[i];
            SCOPED_TRACE(step.maxEnergy);
            // A step's maxEnergy is inclusive: with steps 10 and 25, energy 10 shows step 0, 11
            // and 25 show step 1, and 26 shows the intact ship.
            EXPECT_EQ(shownFor(step.maxEnergy), step.material);
            const char* above =
                i + 1 < DAMAGE_PICTURE_STEPS ? ship.damagePictures[i + 1].material : ship.intactPicture;
            EXPECT_EQ(shownFor(step.maxEnergy + 1), above);
        }
        const char* worst = ship.damagePictures[0].material;
        // Energy at or below one, including zero and negative values, stays on the worst picture.
        EXPECT_EQ(shownFor(1), worst);
        EXPECT_EQ(shownFor(0), worst);
        EXPECT_EQ(shownFor(-22), worst);
        EXPECT_EQ(shownFor(ship.energy), ship.intactPicture);
    }
}

TEST(Hud, TheCommandersReactAndTheBossComesOnlyWhereTheMissionHasOne) {
    HeadlessGame session;
    for (int number = FIRST_MISSION; number <= MISSION_COUNT; ++number) {
        const Mission& mission = *findMission(number);
        SCOPED_TRACE(number);
        Hud hud(game, mission, shipOf(mission));
        hud.commanderSmiles();
        // Smiling appends "Smile" to the commander's material, and looking on returns to the bare
        // name.
        EXPECT_EQ(hud.commanderElement->getMaterialName(), std::string(mission.commander) + "Smile");
        hud.commanderLooksOn();
        EXPECT_EQ(hud.commanderElement->getMaterialName(), mission.commander);
        hud.hideCommander();
        EXPECT_FALSE(hud.commanderElement->isVisible());

        hud.showBoss();
        // showBoss makes the element visible only for missions with a portrait.
        EXPECT_EQ(hud.bossElement->isVisible(), mission.bossPortrait != nullptr);
        // The material is captured first because a mission without a taunt must leave the gloat
        // picture unchanged.
        const std::string before = hud.bossElement->getMaterialName();
        hud.bossGloats();
        EXPECT_EQ(hud.bossElement->getMaterialName(), mission.bossTaunt ? mission.bossTaunt : before);
        hud.hideBoss();
        EXPECT_FALSE(hud.bossElement->isVisible());
    }
}

TEST(Hud, AGaugeTracesOnlyAChangeOfPicture) {
    HeadlessGame session;
    const Mission& mission = *findMission(FIRST_MISSION);
    const ShipType& ship = shipOf(mission);
    Hud hud(game, mission, ship);
    // Clears the records left by construction so only the calls that follow are counted.
    session.clearTrace();

    // Heat 0 gives the bar the constructor already set, so nothing is traced.
    hud.showHeat(0);
    EXPECT_TRUE(session.traced("gauge").empty()) << "the bar is cool already";
    hud.showHeat(15);
    // The repeated 15 maps to the same bar and adds no record.
    hud.showHeat(15);
    hud.showMissilesLeft(PLAYER_MISSILE_COUNT - 1);
    hud.showMissilesLeft(PLAYER_MISSILE_COUNT + 1); // no picture for that: it stays
    EXPECT_EQ(hud.missileElement->getMaterialName(), missileGaugeMaterial(ship, PLAYER_MISSILE_COUNT - 1));

    const std::vector<TraceRecord> gauges = session.traced("gauge");
    // Exactly two records: the first heat change and the first missile change; the repeat and the
    // count past the magazine add none.
    ASSERT_EQ(gauges.size(), 2u);
    EXPECT_EQ(gauges[0].at("gauge"), "heat");
    EXPECT_EQ(gauges[0].at("material"), heatBarMaterial(15));
    EXPECT_EQ(gauges[1].at("gauge"), "missile");
    EXPECT_EQ(gauges[1].at("material"), missileGaugeMaterial(ship, PLAYER_MISSILE_COUNT - 1));
}

} // namespace
