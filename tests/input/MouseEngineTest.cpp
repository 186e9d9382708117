#include "support/HeadlessGame.h"

#include "app/GameApplication.h"
#include "app/Rendering.h"
#include "input/Mouse.h"
#include "platform/KeyCodes.h"
#include "ships/MainShip.h"
#include "story/DialogManager.h"
#include "story/Presentation.h"
#include "world/Level.h"

#include <gtest/gtest.h>

namespace {

const int LEFT = MouseEvent::BUTTON0_MASK;
const int RIGHT = MouseEvent::BUTTON1_MASK;

TEST(MouseClicks, ShowTheNextLineOfABriefing) {
    HeadlessGame session({{"DialogMission.xml", briefingsXml()}});
    session.continueFrom("4\n");
    session.clearTrace();
    session.click(LEFT);
    const std::vector<TraceRecord> lines = session.traced("dialog");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("text"), "Briefing 4 line 1");
    EXPECT_FALSE(game.mouse->leftButton);
}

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
        DialogManager* dialogs = game.dialogManager;
        const int lineIndex = dialogs->lineIndex;
        const int sceneIndex = dialogs->sceneIndex;
        const int missionNumber = game.missionNumber;
        const bool presentationMode = game.presentationMode;
        session.clearTrace();

        for (int click = 0; click < 3; ++click) {
            session.click(LEFT);
            session.click(RIGHT);
        }
        EXPECT_TRUE(session.traced("dialog").empty());
        EXPECT_TRUE(session.traced("music").empty());
        EXPECT_EQ(dialogs->lineIndex, lineIndex);
        EXPECT_EQ(dialogs->sceneIndex, sceneIndex);
        EXPECT_EQ(game.missionNumber, missionNumber);
        EXPECT_EQ(game.presentationMode, presentationMode);
        EXPECT_TRUE(game.dialogMode);
        EXPECT_FALSE(game.mouse->leftButton);
        EXPECT_FALSE(game.mouse->rightButton);
    }
}

TEST(MouseButtons, AreHeldInAMissionEvenDuringACutScene) {
    HeadlessGame session;
    Level* level = session.startMission();
    session.events.buttonDown(LEFT);
    EXPECT_TRUE(game.mouse->leftButton);
    EXPECT_FALSE(game.mouse->rightButton);
    level->flyByFrames = 1;
    session.events.buttonDown(RIGHT);
    EXPECT_TRUE(game.mouse->rightButton);
    session.events.buttonUp(LEFT);
    EXPECT_FALSE(game.mouse->leftButton);
    EXPECT_TRUE(game.mouse->rightButton);
    session.events.buttonUp(RIGHT);
    EXPECT_FALSE(game.mouse->rightButton);
}

TEST(MouseButtons, AReleaseWhilePausedLeavesTheButtonHeld) {
    HeadlessGame session;
    session.startMission();
    session.events.buttonDown(LEFT);
    session.key(KC_P);
    session.events.buttonUp(LEFT);
    session.events.buttonDown(RIGHT);
    session.key(KC_P);
    EXPECT_TRUE(game.mouse->leftButton);
    EXPECT_FALSE(game.mouse->rightButton) << "a press while paused is ignored too";

    session.events.buttonDown(LEFT);
    session.events.buttonUp(LEFT);
    EXPECT_FALSE(game.mouse->leftButton);
}

struct SteeringCase {
    const char* name;
    void (*change)(Level* level);
    bool steers;
};

const SteeringCase steeringCases[] = {
    {"flying", [](Level*) {}, true},
    {"exploding", [](Level* level) { level->mainShip->lifeState = 2; }, false},
    {"gone", [](Level* level) { level->mainShip->lifeState = -1; }, false},
    {"cut-scene", [](Level* level) { level->flyByFrames = 1; }, false},
    {"dialog", [](Level*) { game.dialogMode = true; }, false},
    {"level requested", [](Level*) { game.startLevel = true; }, false},
    {"paused", [](Level*) { game.rendering->paused = true; }, false},
};

TEST(MouseMotion, SteersOnlyAFlyingShipOutsideCutScenes) {
    for (const SteeringCase& c : steeringCases) {
        SCOPED_TRACE(c.name);
        HeadlessGame session;
        Level* level = session.startMission();
        c.change(level);
        // Without a window the motion is passed on as it is: relX equals the pixel count.
        session.move(10, -4);
        session.move(6, 2);
        const MainShip* ship = level->mainShip;
        EXPECT_FLOAT_EQ(ship->mouseYawRate, c.steers ? -8.0f : 0.0f);
        EXPECT_FLOAT_EQ(ship->mousePitchRate, c.steers ? 1.0f : 0.0f);
        EXPECT_EQ(ship->keyYawRate, 0.0f);
        EXPECT_EQ(ship->keyPitchRate, 0.0f);
    }
}

TEST(MouseMotion, DraggingSteersLikeMoving) {
    HeadlessGame session;
    Level* level = session.startMission();
    session.events.buttonDown(LEFT);
    session.move(10, -4);
    session.move(6, 2);
    EXPECT_FLOAT_EQ(level->mainShip->mouseYawRate, -8.0f);
    EXPECT_FLOAT_EQ(level->mainShip->mousePitchRate, 1.0f);
    EXPECT_TRUE(game.mouse->leftButton);
}

} // namespace
