#include "support/HeadlessGame.h"

#include "app/GameController.h"
#include "base/GameState.h"
#include "platform/KeyCodes.h"
#include "ships/EnemyShip.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "story/DialogManager.h"
#include "world/Level.h"

#include <OgreAnimationState.h>
#include <OgreOverlayElement.h>
#include <OgreSceneManager.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

const float FRAME = 0.05f;

std::string fileContent(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return "(no file)";
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Every enemy of the waves so far gone, and no wave left: the next frame wins the mission.
void clearTheLastWave(Level* level) {
    while (level->hasMoreWaves()) {
        level->spawnNextWave();
        level->enemies.clear();
    }
}

TEST(MissionController, TheFirstFrameStartsTheFlightAndTheWaveComesBetween12Point8And13Seconds) {
    HeadlessGame session;
    Level* level = session.startMission(1);
    session.frame(FRAME);
    EXPECT_EQ(level->flyByFrames, 1);
    EXPECT_EQ(game.screen, SCREEN_CUTSCENE);
    ASSERT_NE(level->flyByState, nullptr);
    // 0.7 s frames jump from 12.6 s past 13 s: the looping flight goes round once more, from
    // 0.3 s, and meets the window at 12.9 s on its 37th advance.
    int advances = 0;
    while (level->waveCounter == 0 && advances < 100) {
        session.frame(0.7f);
        ++advances;
    }
    EXPECT_EQ(advances, 37);
    EXPECT_EQ(level->waveCounter, 1);
    EXPECT_EQ(level->flyByFrames, 0);
    EXPECT_EQ(level->enemies.size(), 1u);
    EXPECT_EQ(level->flyByState, nullptr);
    EXPECT_EQ(game.screen, SCREEN_FLIGHT);
}

TEST(MissionController, AWonMissionTearsDownSavesAndShowsTheNextBriefing) {
    for (bool autosave : {true, false}) {
        SCOPED_TRACE(autosave);
        HeadlessGame session;
        game.autosave = autosave;
        Level* level = session.startMission(3);
        clearTheLastWave(level);
        session.frame(FRAME);

        EXPECT_EQ(game.controller->level, nullptr);
        EXPECT_EQ(game.screen, SCREEN_BRIEFING);
        EXPECT_TRUE(game.dialogMode);
        EXPECT_EQ(session.traced("missionWon").size(), 1u);
        EXPECT_EQ(fileContent(session.folder + "/svgm.tholm"), autosave ? "3\n" : "(no file)");
        const std::vector<TraceRecord> lines = session.traced("dialog");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().at("missionNumber"), "3");
        EXPECT_EQ(lines.back().at("index"), "0");
        // Nothing of the mission is left for the next one to trip over.
        EXPECT_TRUE(game.sceneManager->getMovableObjects("Entity").empty());
        EXPECT_TRUE(game.sceneManager->getMovableObjects("ParticleSystem").empty());
        EXPECT_EQ(game.sceneManager->getRootSceneNode()->numChildren(), 0u);
    }
}

TEST(MissionController, BothShipsGoneLosesTheMissionAndSavesTheOneBefore) {
    HeadlessGame session;
    Level* level = session.startMission(1);
    level->spawnNextWave();
    level->mainShip->lifeState = -1;
    session.frame(FRAME);
    EXPECT_NE(game.controller->level, nullptr) << "the wingman still flies";
    level->partnerShip->lifeState = -1;
    session.frame(FRAME);
    EXPECT_EQ(game.controller->level, nullptr);
    EXPECT_EQ(session.traced("missionLost").size(), 1u);
    EXPECT_EQ(fileContent(session.folder + "/svgm.tholm"), "0\n");
    EXPECT_EQ(game.screen, SCREEN_DEFEAT);
    EXPECT_TRUE(game.dialogManager->defeatMode);
    EXPECT_EQ(session.traced("dialog").back().at("document"), "defeat");
}

TEST(MissionController, AMissionWithNoWaveLeftIsWonEvenWhenBothShipsAreGone) {
    HeadlessGame session;
    Level* level = session.startMission(1);
    clearTheLastWave(level);
    level->mainShip->lifeState = -1;
    level->partnerShip->lifeState = -1;
    session.frame(FRAME);
    EXPECT_EQ(session.traced("missionWon").size(), 1u);
    EXPECT_TRUE(session.traced("missionLost").empty());
}

TEST(MissionController, TheWingmanSteersInTheLastPartOfEachCycleAndRetargetsAtItsEnd) {
    HeadlessGame session;
    Level* level = session.startMission(1);
    session.frame(FRAME); // the cut-scene starts; the frames go on
    game.controller->wingmanTimer = 0;
    level->partnerShip->retarget = false;
    const float dt = 0.5f;
    // The timer reaches 0.5 ... 3.5 (steering from 2.5 on), then 4.0 ends the cycle.
    for (int frame = 0; frame < 7; ++frame) {
        session.frame(dt);
        EXPECT_FALSE(level->partnerShip->retarget) << frame;
    }
    session.frame(dt);
    EXPECT_TRUE(level->partnerShip->retarget);
    EXPECT_EQ(game.controller->wingmanTimer, 0.0f);
}

TEST(MissionController, TheMissileGaugeFollowsTheMagazineOnlyWhileTheMissileControlIsHeld) {
    HeadlessGame session;
    Level* level = session.startMission(4); // a dominion: the heavy family of pictures
    level->spawnNextWave();
    level->hud->missileElement->setMaterialName("Tholm/MissileB4");
    level->mainShip->missilePool.pop_back(); // three left, but the control is not held
    session.frame(FRAME);
    EXPECT_EQ(level->hud->missileElement->getMaterialName(), "Tholm/MissileB4");
    session.events.keyDown(KC_M);
    session.frame(FRAME); // fires one: two left
    EXPECT_EQ(level->mainShip->missilePool.size(), 2u);
    EXPECT_EQ(level->hud->missileElement->getMaterialName(), "Tholm/MissileB2");
}

TEST(MissionController, TheHeatGaugeFollowsTheLaserHeatEveryFrame) {
    HeadlessGame session;
    Level* level = session.startMission(1);
    level->spawnNextWave();
    level->mainShip->laserHeat = 45;
    session.frame(FRAME);
    // Cooling takes 0.79 before the gauge is read.
    EXPECT_EQ(level->hud->laserHeatElement->getMaterialName(), "Tholm/Bar4");
    const std::vector<TraceRecord> gauges = session.traced("gauge");
    ASSERT_FALSE(gauges.empty());
    EXPECT_EQ(gauges.back().at("material"), "Tholm/Bar4");
}

} // namespace
