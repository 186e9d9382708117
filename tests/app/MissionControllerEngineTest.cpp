/*
 * Tests the mission controller inside a headless game: the opening fly-by cut-scene and its skip
 * key, winning and losing a mission and the save each writes, the wingman's steering cycle, the
 * HUD gauges, resetting the mouse turn, and retrying after a defeat. Each test starts a mission
 * through HeadlessGame and forces a state directly on the Level, such as waves cleared, ships gone
 * or heat set. It then runs frames of FRAME seconds and checks the global `game`, the scene
 * manager, the save file in the session's folder and the trace records. The screens seen go from
 * cut-scene to flight to debrief, then on to briefing or defeat.
 */
#include "support/HeadlessGame.h"

#include "flow/GameController.h"
#include "flow/PauseMenu.h"
#include "flow/ScreenFlow.h"
#include "input/Controls.h"
#include "platform/InputEvents.h"
#include "platform/KeyCodes.h"
#include "session/AppState.h"
#include "ships/EnemyShip.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "story/DialogManager.h"
#include "world/Hud.h"
#include "world/HudGauges.h"
#include "world/Level.h"
#include "world/Missions.h"

#include <OgreAnimationState.h>
#include <OgreOverlayElement.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

// A 20-frames-a-second display; most tests run their frames at this length.
const float FRAME = 0.05f;

std::string fileContent(const std::string& path) {
    std::ifstream in(path);
    // A missing file reads as "(no file)", so one string comparison covers both the written and
    // the unwritten save.
    if (!in)
        return "(no file)";
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Every enemy of the waves so far gone, and no wave left: the next frame wins the mission.
void clearTheLastWave(Level* level) {
    // Spawns each remaining wave and empties its enemies at once, leaving no wave to come and no
    // enemy alive.
    while (level->hasMoreWaves()) {
        level->spawnNextWave();
        level->enemies.clear();
    }
}

TEST(MissionController, TheFirstFrameStartsTheFlightAndTheWaveComesBetween12Point8And13Seconds) {
    HeadlessGame session;
    Level* level = session.startMission(1);
    // The first frame starts the fly-by: one flight frame counted, the cut-scene screen, and a
    // flight animation state held.
    session.frame(FRAME);
    EXPECT_EQ(level->flyByFrames, 1);
    EXPECT_EQ(game.screen, SCREEN_CUTSCENE);
    ASSERT_NE(level->flyByState, nullptr);
    // 0.7 s frames jump from 12.6 s past 13 s: the looping flight goes round once more, from
    // 0.3 s, and meets the window at 12.9 s on its 37th advance.
    int advances = 0;
    // The cap of 100 advances keeps the loop finite if the wave never comes.
    while (level->waveCounter == 0 && advances < 100) {
        session.frame(0.7f);
        ++advances;
    }
    EXPECT_EQ(advances, 37);
    EXPECT_EQ(level->waveCounter, 1);
    // The wave's arrival ends the cut-scene: the flight counter and state are cleared, one enemy
    // is out and the screen is flight.
    EXPECT_EQ(level->flyByFrames, 0);
    EXPECT_EQ(level->enemies.size(), 1u);
    EXPECT_EQ(level->flyByState, nullptr);
    EXPECT_EQ(game.screen, SCREEN_FLIGHT);
}

TEST(MissionController, AWonMissionTearsDownSavesAndShowsTheNextBriefing) {
    // The save file is written only when autosave is on; otherwise it must stay absent.
    for (bool autosave : {true, false}) {
        SCOPED_TRACE(autosave);
        HeadlessGame session;
        game.autosave = autosave;
        Level* level = session.startMission(3);
        clearTheLastWave(level);
        // With no wave left and no enemy, one frame wins the mission and tears the level down.
        session.frame(FRAME);

        EXPECT_EQ(game.controller->level, nullptr);
        EXPECT_EQ(game.screen, SCREEN_DEBRIEF);
        session.click(MouseEvent::BUTTON0_MASK); // past the debrief
        EXPECT_EQ(game.screen, SCREEN_BRIEFING);
        EXPECT_TRUE(legacyFlags().dialogMode);
        EXPECT_EQ(session.traced("missionWon").size(), 1u);
        // The save holds the won mission's number, 3.
        EXPECT_EQ(fileContent(session.folder + "/svgm.tholm"), autosave ? "3\n" : "(no file)");
        const std::vector<TraceRecord> lines = session.traced("dialog");
        ASSERT_FALSE(lines.empty());
        // The next briefing opens at its first line, index 0, of briefing 3.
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
    level->mainShip->lifeState = SHIP_GONE;
    // With only the main ship gone the mission goes on, because the wingman still counts.
    session.frame(FRAME);
    EXPECT_NE(game.controller->level, nullptr) << "the wingman still flies";
    level->partnerShip->lifeState = SHIP_GONE;
    session.frame(FRAME);
    EXPECT_EQ(game.controller->level, nullptr);
    EXPECT_EQ(session.traced("missionLost").size(), 1u);
    // The save records 0, the mission before the lost mission 1, so a retry replays mission 1.
    EXPECT_EQ(fileContent(session.folder + "/svgm.tholm"), "0\n");
    EXPECT_EQ(game.screen, SCREEN_DEBRIEF);
    session.click(MouseEvent::BUTTON0_MASK); // past the debrief
    EXPECT_EQ(game.screen, SCREEN_DEFEAT);
    EXPECT_TRUE(game.dialogManager->defeatMode);
    EXPECT_EQ(session.traced("dialog").back().at("document"), "defeat");
}

TEST(MissionController, AMissionWithNoWaveLeftIsWonEvenWhenBothShipsAreGone) {
    HeadlessGame session;
    Level* level = session.startMission(1);
    clearTheLastWave(level);
    level->mainShip->lifeState = SHIP_GONE;
    level->partnerShip->lifeState = SHIP_GONE;
    // The win is checked ahead of the loss: with no wave left, both ships gone still counts as a
    // win and traces no loss.
    session.frame(FRAME);
    EXPECT_EQ(session.traced("missionWon").size(), 1u);
    EXPECT_TRUE(session.traced("missionLost").empty());
}

TEST(MissionController, TheWingmanSteersInTheLastPartOfEachCycleAndRetargetsAtItsEnd) {
    HeadlessGame session;
    Level* level = session.startMission(1);
    session.frame(FRAME); // the cut-scene starts; the frames go on
    // Resetting the timer and the flag makes the cycle count from a known start.
    game.controller->wingmanCycle.seconds = 0;
    level->partnerShip->retarget = false;
    const float dt = 0.5f;
    // The timer reaches 0.5 ... 3.5 (steering from 2.5 on), then 4.0 ends the cycle.
    for (int frame = 0; frame < 7; ++frame) {
        session.frame(dt);
        EXPECT_FALSE(level->partnerShip->retarget) << frame;
    }
    // The eighth half-second brings the timer to 4.0, which ends the cycle: the wingman retargets
    // and the timer goes back to 0.
    session.frame(dt);
    EXPECT_TRUE(level->partnerShip->retarget);
    EXPECT_EQ(game.controller->wingmanCycle.seconds, 0.0f);
}

TEST(MissionController, TheMissileGaugeFollowsTheMagazineOnlyWhileTheMissileControlIsHeld) {
    HeadlessGame session;
    Level* level = session.startMission(4); // a dominion: the heavy family of pictures
    level->spawnNextWave();
    // The gauge is set to the four-missile picture first, so any update by the frame would show.
    level->hud->missileElement->setMaterialName("Tholm/MissileB4");
    level->mainShip->missilePool.pop_back(); // three left, but the control is not held
    session.frame(FRAME);
    EXPECT_EQ(level->hud->missileElement->getMaterialName(), "Tholm/MissileB4");
    // Holding M makes the frame fire one missile, and only then does the gauge follow the
    // magazine: B2 for two left.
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
    // The heat as the frame's cooling left it.
    const std::string shown = heatBarMaterial(level->mainShip->laserHeat);
    // The frame's cooling must leave some heat, otherwise the check below could not tell an update
    // from the empty bar.
    EXPECT_NE(shown, heatBarByStep(0));
    EXPECT_EQ(level->hud->laserHeatElement->getMaterialName(), shown);
    const std::vector<TraceRecord> gauges = session.traced("gauge");
    ASSERT_FALSE(gauges.empty());
    EXPECT_EQ(gauges.back().at("material"), shown);
}

// What the end of the first cut-scene leaves: the wave, the ship's own orientation and the HUD.
struct FlightEnd {
    int frames = 0; // of the flight, the first included
    std::vector<Ogre::Vector3> enemyPositions;
    Ogre::Quaternion shipOrientation;
    std::vector<bool> hudShown;
};

// A turn of 40 degrees about the normalised (1, 1, 0) axis, so the test can see whether the end of
// the cut-scene hands the ship back its own orientation.
const Ogre::Quaternion OWN_ORIENTATION(Ogre::Degree(40), Ogre::Vector3(1, 1, 0).normalisedCopy());

// Runs mission 1 until the first wave is out, pressing K in the loop pass numbered
// skipAfterFrames; -1 never presses it. The cap of 1000 frames keeps a wave that never comes from
// hanging the test.
FlightEnd firstFlight(int skipAfterFrames) {
    HeadlessGame session;
    Level* level = session.startMission(1);
    level->mainShip->shipNode->setOrientation(OWN_ORIENTATION);
    FlightEnd end;
    for (; level->waveCounter == 0 && end.frames < 1000; ++end.frames) {
        if (end.frames != skipAfterFrames) {
            session.frame(FRAME);
            continue;
        }
        session.key(KC_K);
        EXPECT_EQ(level->waveCounter, 1) << "the wave is out with the key";
        // The natural end comes inside a frame, whose steps then move the wave once.
        session.frame(FRAME);
    }
    for (const auto& enemy : level->enemies)
        end.enemyPositions.push_back(enemy->shipNode->getPosition());
    end.shipOrientation = level->mainShip->shipNode->getOrientation();
    Hud& hud = *level->hud;
    // The visibility of five HUD elements, in a fixed order so runs can be compared element by
    // element.
    for (Ogre::OverlayElement* element : {hud.crosshairElement, hud.missileElement, hud.energyElement,
                                          hud.commanderElement, hud.laserHeatElement})
        end.hudShown.push_back(element->isVisible());
    EXPECT_EQ(game.screen, SCREEN_FLIGHT);
    EXPECT_EQ(level->flyByState, nullptr);
    EXPECT_EQ(level->flyByFrames, 0);
    // Whichever way the cut-scene ends, its camera node is removed, and exactly one skip is traced
    // only when K was pressed.
    EXPECT_FALSE(game.sceneManager->hasSceneNode("FlyingCamNode"));
    const std::vector<TraceRecord> flights = session.traced("flyBy");
    EXPECT_EQ(flights.back().at("action"), "end");
    EXPECT_EQ(flights.back().at("wave"), "1");
    const std::vector<TraceRecord> skipped = session.traced("cutSceneSkipped");
    EXPECT_EQ(skipped.size(), skipAfterFrames < 0 ? 0u : 1u);
    return end;
}

TEST(MissionController, TheSkipKeyEndsTheCutSceneAtOnceAsItsNaturalEndWould) {
    const FlightEnd natural = firstFlight(-1);
    ASSERT_EQ(natural.enemyPositions.size(), 1u);
    EXPECT_EQ(natural.shipOrientation, OWN_ORIENTATION);
    // The key on the flight's first frame, and halfway through.
    for (int skipAfter : {1, 130}) {
        SCOPED_TRACE(skipAfter);
        const FlightEnd skipped = firstFlight(skipAfter);
        // The pass that presses K also runs one frame and is counted, so skipping after 1 gives
        // frames 0 and 1, two in all.
        EXPECT_EQ(skipped.frames, skipAfter + 1);
        EXPECT_EQ(skipped.enemyPositions, natural.enemyPositions);
        EXPECT_EQ(skipped.shipOrientation, natural.shipOrientation);
        EXPECT_EQ(skipped.hudShown, natural.hudShown);
    }
}

TEST(MissionController, TheSkipKeyOutsideACutSceneOrWhilePausedBringsNoWave) {
    HeadlessGame session;
    Level* level = session.startMission(1);
    // K before the cut-scene has begun is ignored; the frame after it starts the cut-scene.
    session.key(KC_K); // in flight, before the first cut-scene
    session.frame(FRAME);
    ASSERT_EQ(game.screen, SCREEN_CUTSCENE);
    // While paused, K brings no wave and traces no skip.
    session.key(KC_P);
    session.key(KC_K);
    EXPECT_EQ(level->waveCounter, 0);
    EXPECT_EQ(game.screen, SCREEN_CUTSCENE);
    EXPECT_TRUE(session.traced("cutSceneSkipped").empty());
    // Once unpaused, K skips to the first wave and traces one skip.
    session.key(KC_P);
    session.key(KC_K);
    EXPECT_EQ(level->waveCounter, 1);
    session.key(KC_K); // the wave is out: nothing more to skip
    EXPECT_EQ(level->waveCounter, 1);
    EXPECT_EQ(session.traced("cutSceneSkipped").size(), 1u);
}

TEST(MissionController, CAndTheMiddleButtonStopTheMouseTurnButNotTheKeys) {
    struct Reset {
        const char* what;
        void (*press)(HeadlessGame& session);
    };
    const Reset resets[] = {
        {"C", [](HeadlessGame& s) { s.key(KC_C); }},
        {"middle button", [](HeadlessGame& s) { s.click(MouseEvent::BUTTON2_MASK); }},
    };
    for (const Reset& reset : resets) {
        SCOPED_TRACE(reset.what);
        HeadlessGame session;
        // A known window size turns the mouse motion below into non-zero yaw and pitch rates.
        game.controls->setWindowSize(800, 600);
        Level* level = session.startMission(1);
        level->spawnNextWave();
        MainShip* ship = level->mainShip;
        session.move(300, -120);
        ASSERT_NE(ship->mouseYawRate, 0.0f);
        ASSERT_NE(ship->mousePitchRate, 0.0f);
        // Holding Left for one frame gives a key yaw rate that the reset must leave alone.
        session.events.keyDown(KC_LEFT);
        session.frame(FRAME);
        const float keyYaw = ship->keyYawRate;
        ASSERT_NE(keyYaw, 0.0f);

        reset.press(session);
        EXPECT_EQ(ship->mouseYawRate, 0.0f);
        EXPECT_EQ(ship->mousePitchRate, 0.0f);
        EXPECT_EQ(ship->keyYawRate, keyYaw);
        EXPECT_TRUE(game.controls->held(ACTION_TURN_LEFT));
        // Neither reset fires anything: no laser or missile control is held.
        EXPECT_FALSE(game.controls->held(ACTION_LASERS)) << "the middle button fires nothing";
        EXPECT_FALSE(game.controls->held(ACTION_MISSILES));
        // The held key still turns the ship; once it is let go nothing turns it any more.
        const Ogre::Quaternion before = ship->shipNode->getOrientation();
        session.frame(FRAME);
        EXPECT_FALSE(ship->shipNode->getOrientation().equals(before, Ogre::Degree(0.001f)));
        session.events.keyUp(KC_LEFT);
        // With the key released and 100 frames run, nothing turns the ship any more, so one more
        // frame leaves its orientation within 0.001 degrees.
        for (int frame = 0; frame < 100; ++frame)
            session.frame(FRAME);
        EXPECT_EQ(ship->mouseYawRate, 0.0f);
        EXPECT_EQ(ship->mousePitchRate, 0.0f);
        const Ogre::Quaternion settled = ship->shipNode->getOrientation();
        session.frame(FRAME);
        EXPECT_TRUE(ship->shipNode->getOrientation().equals(settled, Ogre::Degree(0.001f)));
    }
}

// Mission N lost, as both ships gone lose it, and its debrief read.
void loseMission(HeadlessGame& session, int mission) {
    // A failed assertion here returns only from this helper; the caller goes on with whatever
    // screen was reached.
    Level* level = session.startMission(mission);
    level->spawnNextWave();
    level->mainShip->lifeState = SHIP_GONE;
    level->partnerShip->lifeState = SHIP_GONE;
    session.frame(FRAME);
    ASSERT_EQ(game.screen, SCREEN_DEBRIEF);
    session.key(KC_RETURN);
    ASSERT_EQ(game.screen, SCREEN_DEFEAT);
}

TEST(MissionController, ReturnAfterADefeatFliesTheLostMissionAgainFromItsBriefing) {
    for (int mission : {1, 4}) {
        SCOPED_TRACE(mission);
        // Only the briefings document is given, so the retry's dialog line can be checked by its
        // text.
        HeadlessGame session({{"DialogMission.xml", briefingsXml()}});
        loseMission(session, mission);
        const std::string saved = fileContent(session.folder + "/svgm.tholm");
        // A loss saves the mission before, e.g. 3 after losing mission 4.
        EXPECT_EQ(saved, std::to_string(mission - 1) + "\n");
        session.click(MouseEvent::BUTTON0_MASK); // a line or two of the defeat first
        session.clearTrace();

        // Return on the defeat dialog retries: the briefing for the lost mission opens, one retry
        // is traced, and the save is left as it was.
        session.key(KC_RETURN);
        EXPECT_EQ(game.screen, SCREEN_BRIEFING);
        EXPECT_FALSE(game.dialogManager->defeatMode);
        const std::vector<TraceRecord> retries = session.traced("retry");
        ASSERT_EQ(retries.size(), 1u);
        EXPECT_EQ(retries[0].at("missionNumber"), std::to_string(mission));
        std::vector<TraceRecord> lines = session.traced("dialog");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].at("text"), "Briefing " + std::to_string(mission - 1) + " line 0");
        EXPECT_EQ(fileContent(session.folder + "/svgm.tholm"), saved);

        session.click(MouseEvent::BUTTON0_MASK);
        session.click(MouseEvent::BUTTON0_MASK); // the briefing ends
        // At most three frames are given to build the level; it must be the lost mission again,
        // with no quit set.
        for (int frame = 0; frame < 3 && !game.controller->level; ++frame)
            session.frame(FRAME);
        ASSERT_NE(game.controller->level, nullptr);
        EXPECT_EQ(game.missionNumber, mission);
        EXPECT_EQ(game.controller->level->mission->number, mission);
        EXPECT_FALSE(game.controls->quit);
    }
}

// Esc brings the pause menu over the dialog; its last entry, Quit, leaves the game.
TEST(MissionController, EscapeAndQuitStillLeaveTheDefeatDialog) {
    HeadlessGame session;
    loseMission(session, 1);
    // Escape opens the pause menu over the defeat dialog without quitting; enough Down presses
    // then reach Quit, and Return quits without any retry.
    session.key(KC_ESCAPE);
    EXPECT_FALSE(game.controls->quit);
    for (int entry = 0; entry < PAUSE_ENTRY_COUNT; ++entry)
        session.key(KC_DOWN);
    session.key(KC_RETURN);
    EXPECT_TRUE(game.controls->quit);
    EXPECT_TRUE(session.traced("retry").empty());
}

} // namespace
