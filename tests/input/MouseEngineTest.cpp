/*
 * Drives a headless game with mouse clicks, button presses and motion, and checks three things.
 * First, a click advances a briefing but does nothing in the menu, the introduction or the
 * credits. Second, the left button holds lasers and the right holds missiles, across cut-scenes,
 * pauses and the end of a mission. Third, motion becomes the ship's mouse yaw and pitch rates,
 * scaled by the window size, sensitivity and invert-Y. Every test builds a fresh HeadlessGame, and
 * the table-driven tests loop under SCOPED_TRACE so a failure names its case.
 */
#include "support/HeadlessGame.h"

#include "flow/ScreenFlow.h"
#include "input/Controls.h"
#include "options/Settings.h"
#include "platform/KeyCodes.h"
#include "session/AppState.h"
#include "ships/EnemyShip.h"
#include "ships/MainShip.h"
#include "story/DialogManager.h"
#include "story/Presentation.h"
#include "world/Level.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// In these tests LEFT holds ACTION_LASERS and RIGHT holds ACTION_MISSILES.
const int LEFT = MouseEvent::BUTTON0_MASK;
const int RIGHT = MouseEvent::BUTTON1_MASK;

TEST(MouseClicks, ShowTheNextLineOfABriefing) {
    HeadlessGame session({{"DialogMission.xml", briefingsXml()}});
    // The trace is cleared after continuing, so only what the one click produces is counted.
    session.continueFrom("4\n");
    session.clearTrace();
    session.click(LEFT);
    const std::vector<TraceRecord> lines = session.traced("dialog");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("text"), "Briefing 4 line 1");
    // Even on the briefing, where a click advances the text, it must not also start the lasers.
    EXPECT_FALSE(game.controls->held(ACTION_LASERS));
}

// A named way to bring a fresh session into one story state before the clicks; the name labels the
// case in SCOPED_TRACE.
struct StoryState {
    const char* name;
    void (*enter)(HeadlessGame& session);
};

const StoryState quietStates[] = {
    {"menu", [](HeadlessGame&) {}},
    // The skip key already prepared the first briefing line behind the menu, out of sight.
    {"menu after the skip key", [](HeadlessGame& session) { session.key(KC_K); }},
    {"introduction", [](HeadlessGame& session) { session.key(KC_RETURN); }},
    {"credits",
     [](HeadlessGame& session) {
         // Going by the case name, these two clicks take the briefing reached from "8\n" past its
         // remaining lines and into the credits.
         session.continueFrom("8\n");
         session.click(LEFT);
         session.click(LEFT);
     }},
};

TEST(MouseClicks, DoNothingInTheMenuTheIntroductionOrTheCredits) {
    for (const StoryState& state : quietStates) {
        SCOPED_TRACE(state.name);
        HeadlessGame session({{"DialogMission.xml", briefingsXml()}});
        state.enter(session);
        // Everything a click could move is snapshotted here, so the checks after the clicks can
        // show that nothing changed.
        DialogManager* dialogs = game.dialogManager;
        const int lineIndex = dialogs->lineIndex;
        const int sceneIndex = dialogs->sceneIndex;
        const int missionNumber = game.missionNumber;
        const bool presentationMode = legacyFlags().presentationMode;
        session.clearTrace();

        // Three rounds of both buttons, so a state that ignored only the first click or only one
        // button would still fail.
        for (int click = 0; click < 3; ++click) {
            session.click(LEFT);
            session.click(RIGHT);
        }
        EXPECT_TRUE(session.traced("dialog").empty());
        EXPECT_TRUE(session.traced("music").empty());
        EXPECT_EQ(dialogs->lineIndex, lineIndex);
        EXPECT_EQ(dialogs->sceneIndex, sceneIndex);
        EXPECT_EQ(game.missionNumber, missionNumber);
        EXPECT_EQ(legacyFlags().presentationMode, presentationMode);
        // All four states stay in dialog mode, yet the clicks do nothing in them.
        EXPECT_TRUE(legacyFlags().dialogMode);
        EXPECT_FALSE(game.controls->held(ACTION_LASERS));
        EXPECT_FALSE(game.controls->held(ACTION_MISSILES));
    }
}

// A cut-scene lets go of what keys hold, but a mouse button held into it fires on after it.
TEST(MouseButtons, AreHeldInAMissionEvenDuringACutScene) {
    HeadlessGame session;
    session.startMission();
    session.events.buttonDown(LEFT);
    EXPECT_TRUE(game.controls->held(ACTION_LASERS));
    EXPECT_FALSE(game.controls->held(ACTION_MISSILES));
    // One frame moves the game into its first cut-scene, before any wave.
    session.frame(); // no wave yet: the camera flight before the first
    // ASSERT, because every later check is only meaningful inside the cut-scene.
    ASSERT_EQ(game.screen, SCREEN_CUTSCENE);
    EXPECT_TRUE(game.controls->held(ACTION_LASERS));
    // A press that starts during the cut-scene also takes hold, not only one held into it.
    session.events.buttonDown(RIGHT);
    EXPECT_TRUE(game.controls->held(ACTION_MISSILES));
    session.events.buttonUp(LEFT);
    EXPECT_FALSE(game.controls->held(ACTION_LASERS));
    EXPECT_TRUE(game.controls->held(ACTION_MISSILES));
    session.events.buttonUp(RIGHT);
    EXPECT_FALSE(game.controls->held(ACTION_MISSILES));
}

TEST(MouseButtons, AReleaseWhilePausedLetsGoAndAPressIsIgnored) {
    HeadlessGame session;
    session.startMission();
    session.events.buttonDown(LEFT);
    // The first P pauses with the left button down.
    session.key(KC_P);
    session.events.buttonUp(LEFT);
    // This press happens while paused, and the check after the pause ends shows it never took
    // hold.
    session.events.buttonDown(RIGHT);
    EXPECT_FALSE(game.controls->held(ACTION_LASERS)) << "the release counts while paused";
    session.key(KC_P);
    EXPECT_FALSE(game.controls->held(ACTION_LASERS));
    EXPECT_FALSE(game.controls->held(ACTION_MISSILES)) << "a press while paused is ignored";

    // The physical right button is released before the second part, which shows that a fresh press
    // after the pause still works.
    session.events.buttonUp(RIGHT);
    session.events.buttonDown(LEFT);
    EXPECT_TRUE(game.controls->held(ACTION_LASERS));
    session.events.buttonUp(LEFT);
    EXPECT_FALSE(game.controls->held(ACTION_LASERS));
}

// A button held as the mission ends is let go in the debrief after it, though there a button
// means going on: the next mission must not start firing.
TEST(MouseButtons, AReleaseAfterTheMissionEndedLetsGo) {
    HeadlessGame session;
    Level* level = session.startMission();
    session.events.buttonDown(LEFT);
    // Each wave is spawned and its enemies cleared at once, so the next frame finds no waves left
    // and the mission won.
    while (level->hasMoreWaves()) {
        level->spawnNextWave();
        level->enemies.clear();
    }
    session.frame(); // won
    ASSERT_EQ(game.screen, SCREEN_DEBRIEF);
    // The button is still held when the debrief opens, so the release below is the one being
    // tested.
    ASSERT_TRUE(game.controls->held(ACTION_LASERS));
    session.clearTrace();
    session.events.buttonUp(LEFT);
    EXPECT_FALSE(game.controls->held(ACTION_LASERS));
    EXPECT_EQ(game.screen, SCREEN_DEBRIEF) << "a release does not go on";
    EXPECT_TRUE(session.traced("dialog").empty()) << "a release shows no line";
}

struct SteeringCase {
    const char* name;
    void (*change)(HeadlessGame& session);
    bool steers;
};

// Only "flying" steers; every other case changes one thing after startMission and expects both
// mouse rates to stay 0.
const SteeringCase steeringCases[] = {
    {"flying", [](HeadlessGame&) {}, true},
    {"exploding", [](HeadlessGame& s) { s.level()->mainShip->lifeState = SHIP_FIRST_EXPLOSION_FRAME; },
     false},
    {"gone", [](HeadlessGame& s) { s.level()->mainShip->lifeState = SHIP_GONE; }, false},
    {"cut-scene", [](HeadlessGame& s) { s.frame(); }, false},
    {"briefing", [](HeadlessGame&) { showScreen(SCREEN_BRIEFING); }, false},
    {"level requested", [](HeadlessGame&) { showScreen(SCREEN_LOADING); }, false},
    {"paused", [](HeadlessGame& s) { s.key(KC_P); }, false},
};

TEST(MouseMotion, SteersOnlyAFlyingShipOutsideCutScenes) {
    for (const SteeringCase& c : steeringCases) {
        SCOPED_TRACE(c.name);
        HeadlessGame session;
        Level* level = session.startMission();
        c.change(session);
        // Without a window travel is measured against 1 x 1: a pixel counts as a window width.
        session.move(10, -4);
        // Traced for the flying case: x travel is 10+6=16 widths, giving yaw 16 × -0.5 = -8; y
        // travel is -4+2=-2 heights, giving pitch -2 × -0.5 = 1.
        session.move(6, 2);
        const MainShip* ship = level->mainShip;
        EXPECT_FLOAT_EQ(ship->mouseYawRate, c.steers ? -8.0f : 0.0f);
        EXPECT_FLOAT_EQ(ship->mousePitchRate, c.steers ? 1.0f : 0.0f);
        // Mouse motion lands only in the mouse rates and leaves the key-driven rates untouched.
        EXPECT_EQ(ship->keyYawRate, 0.0f);
        EXPECT_EQ(ship->keyPitchRate, 0.0f);
    }
}

// The ship turns the same for the same share of the window, whatever its size: a full width of
// travel changes the yaw rate by half a rate.
TEST(MouseMotion, IsMeasuredInWindowWidthsAndHeights) {
    HeadlessGame session;
    Level* level = session.startMission();
    game.controls->setWindowSize(800, 600);
    // 80/800 = 0.1 width gives yaw 0.1 × -0.5 = -0.05; -150/600 = -0.25 height gives pitch -0.25 ×
    // -0.5 = 0.125.
    session.move(80, -150);
    EXPECT_FLOAT_EQ(level->mainShip->mouseYawRate, -0.05f);
    EXPECT_FLOAT_EQ(level->mainShip->mousePitchRate, 0.125f);
}

TEST(MouseMotion, DraggingSteersLikeMoving) {
    HeadlessGame session;
    Level* level = session.startMission();
    // The left button is down throughout the moves, and it keeps holding lasers while the ship
    // turns.
    session.events.buttonDown(LEFT);
    session.move(10, -4);
    session.move(6, 2);
    EXPECT_FLOAT_EQ(level->mainShip->mouseYawRate, -8.0f);
    EXPECT_FLOAT_EQ(level->mainShip->mousePitchRate, 1.0f);
    EXPECT_TRUE(game.controls->held(ACTION_LASERS));
}

// sensitivity scales each move's travel, invertY flips the pitch sign, and moves are applied in
// order; yawRate and pitchRate are the expected totals.
struct FeelCase {
    const char* name;
    double sensitivity;
    bool invertY;
    std::vector<std::pair<int, int>> moves;
    float yawRate;
    float pitchRate;
};

// On an 800 x 600 window a full width of travel changes a rate by half a rate.
const FeelCase kFeelCases[] = {
    {"as it always was", 1, false, {{80, -160}}, -0.05f, 0.5f * 160 / 600},
    {"twice as fast", 2, false, {{80, -160}}, -0.1f, 0.5f * 320 / 600},
    {"inverted", 1, true, {{80, -160}}, -0.05f, -0.5f * 160 / 600},
    {"a quarter, inverted", 0.25, true, {{80, -160}}, -0.0125f, -0.5f * 40 / 600},
    {"slow travel adds up", 0.25, false, std::vector<std::pair<int, int>>(8, {1, -1}), -0.5f * 2 / 800,
     0.5f * 2 / 600},
    {"four times, back and forth", 4, false, {{3, 0}, {-3, 0}}, 0, 0},
};

TEST(MouseMotion, TheSensitivityAndInvertYSettingsShapeTheSteering) {
    for (const FeelCase& c : kFeelCases) {
        SCOPED_TRACE(c.name);
        HeadlessGame session;
        // The settings are applied before startMission, so the mission starts with them already in
        // force.
        settings.mouseSensitivity = c.sensitivity;
        settings.invertY = c.invertY;
        applySettings();
        Level* level = session.startMission();
        game.controls->setWindowSize(800, 600);
        for (const auto& move : c.moves)
            session.move(move.first, move.second);
        // EXPECT_NEAR, because shares such as 160/600 have no exact float value.
        EXPECT_NEAR(level->mainShip->mouseYawRate, c.yawRate, 1e-6f);
        EXPECT_NEAR(level->mainShip->mousePitchRate, c.pitchRate, 1e-6f);
    }
}

// A recording's moves are the travel the recording player's settings made; replayed, the settings
// of the game replaying must not shape them a second time.
TEST(MouseMotion, ARecordingsTravelSteersAsRecordedWhateverTheSettings) {
    HeadlessGame session;
    settings.mouseSensitivity = 4;
    settings.invertY = true;
    applySettings();
    // The expected rates below are those of sensitivity 1 with no inversion, despite the 4 and the
    // invertY set above.
    game.controls->travelAsRecorded = true;
    Level* level = session.startMission();
    game.controls->setWindowSize(800, 600);
    session.move(80, -160);
    EXPECT_NEAR(level->mainShip->mouseYawRate, -0.05f, 1e-6f);
    EXPECT_NEAR(level->mainShip->mousePitchRate, 0.5f * 160 / 600, 1e-6f);
}

} // namespace
