/*
 * Tests the headless game's frame loop in three areas: quitting with Escape from each mode, how
 * dialog sequences move on or hold while paused, and the frame after a briefing that builds the
 * level. Each test builds a HeadlessGame over a short story, drives it with keys, clicks and
 * frames, then checks the global `game`, the scene manager and the trace records the session
 * collects. Tables pair a name with an entry function, so one test body runs for every mode under
 * SCOPED_TRACE. Calling clearTrace just before the step under test keeps the trace checks to that
 * step alone.
 */
#include "support/HeadlessGame.h"

#include "app/GameApplication.h"
#include "audio/SoundManager.h"
#include "flow/GameController.h"
#include "flow/PauseMenu.h"
#include "flow/ScreenFlow.h"
#include "input/Controls.h"
#include "platform/KeyCodes.h"
#include "session/AppState.h"
#include "story/DialogManager.h"
#include "world/Level.h"

#include <OgreLight.h>
#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>

namespace {

const int LEFT = MouseEvent::BUTTON0_MASK;

// One introduction scene: the second stage change finds none and the last picture is held.
const char* const oneSceneIntroduction =
    "<presentation><scene material=\"Tholm/Intro1\">The only scene</scene></presentation>";

// Maps each document name to the content the session is given for it; the briefings come from
// briefingsXml.
std::map<std::string, std::string> shortStory() {
    return {{"DialogMission.xml", briefingsXml()}, {"PresentationGame.xml", oneSceneIntroduction}};
}

// Continues from the save text "8\n" and clicks twice through the dialog. The assertion records a
// fatal failure and returns only from this helper, not from the calling test.
void enterCredits(HeadlessGame& session) {
    session.continueFrom("8\n");
    session.click(LEFT);
    session.click(LEFT);
    ASSERT_TRUE(game.dialogManager->creditsMode);
}

void enterIntroductionHold(HeadlessGame& session) {
    session.key(KC_RETURN);
    // Steps the introduction far enough that its single scene is over, so the hold counter stands
    // at its full INTRO_HOLD_SECONDS.
    game.dialogManager->stepIntroduction(6000);
    ASSERT_EQ(game.dialogManager->introHoldLeft, INTRO_HOLD_SECONDS);
}

struct GameMode {
    const char* name;
    void (*enter)(HeadlessGame& session);
};

// The menu needs no entry step, because a new session starts there.
const GameMode modes[] = {
    {"menu", [](HeadlessGame&) {}},
    {"introduction", [](HeadlessGame& session) { session.key(KC_RETURN); }},
    {"briefing", [](HeadlessGame& session) { session.continueFrom("4\n"); }},
    {"mission", [](HeadlessGame& session) { session.startMission(); }},
    {"credits", enterCredits},
};

// Esc on the main menu; elsewhere Esc brings the pause menu, and its last entry is Quit.
void quitWithEscape(HeadlessGame& session) {
    session.key(KC_ESCAPE);
    // If the pause menu stayed closed, Escape quit at once, as it does on the main menu.
    if (game.pauseMenuState == PAUSE_MENU_CLOSED)
        return;
    for (int entry = 0; entry < PAUSE_ENTRY_COUNT; ++entry)
        session.key(KC_DOWN);
    session.key(KC_RETURN);
}

TEST(FrameLoop, EscapeEndsTheLoopAfterThatFrameWithTheMusicReleasedAndTheSceneCleared) {
    for (const GameMode& mode : modes) {
        SCOPED_TRACE(mode.name);
        HeadlessGame session(shortStory());
        mode.enter(session);
        // One running frame in the mode before quitting, so the quit happens in a live loop.
        EXPECT_TRUE(session.frame());
        quitWithEscape(session);
        ASSERT_TRUE(game.controls->quit);
        ASSERT_FALSE(game.soundManager->musicReleased) << "music plays until the frame ends";
        // From here only the quitting frame's records remain, so the single music record must be
        // its stop.
        session.clearTrace();

        // frame() returns false once quit is set: the loop ends after this frame, with the music
        // stopped once and the root node and lights emptied.
        EXPECT_FALSE(session.frame());
        EXPECT_TRUE(game.soundManager->musicReleased);
        const std::vector<TraceRecord> music = session.traced("music");
        ASSERT_EQ(music.size(), 1u);
        EXPECT_EQ(music[0].at("action"), "stop");
        EXPECT_EQ(game.sceneManager->getRootSceneNode()->numChildren(), 0u);
        EXPECT_TRUE(game.sceneManager->getMovableObjects("Light").empty());
    }
}

float creditsTop() {
    return Ogre::OverlayManager::getSingleton().getOverlayElement("Tholm/CreditsText")->_getTop();
}

// probe reads one value of the sequence; changePerSecond is its expected change over one unpaused
// second. For example, the credits text top moves by -0.03, the hold counter drops by 1.0, and the
// briefing's line index stays put until a click.
struct DialogFrameCase {
    const char* name;
    void (*enter)(HeadlessGame& session);
    float (*probe)();
    float changePerSecond;
};

const DialogFrameCase dialogFrameCases[] = {
    {"credits roll", enterCredits, creditsTop, -0.03f},
    {"introduction's last picture", enterIntroductionHold, [] { return game.dialogManager->introHoldLeft; },
     -1.0f},
    {"briefing waiting for a click", [](HeadlessGame& session) { session.continueFrom("4\n"); },
     [] { return static_cast<float>(game.dialogManager->lineIndex); }, 0.0f},
};

TEST(FrameLoop, DialogFramesMoveTheirSequenceOnAndPausedFramesNothing) {
    for (const DialogFrameCase& c : dialogFrameCases) {
        SCOPED_TRACE(c.name);
        HeadlessGame session(shortStory());
        c.enter(session);
        session.clearTrace();
        const float start = c.probe();

        // P pauses, so a whole 1 s frame must leave the probe where it was.
        session.key(KC_P);
        EXPECT_TRUE(session.frame(1.0f));
        EXPECT_EQ(c.probe(), start) << "a paused frame";

        // The second P resumes, and one 1 s frame then moves the probe by exactly changePerSecond,
        // e.g. a credits top of t goes to t - 0.03.
        session.key(KC_P);
        EXPECT_TRUE(session.frame(1.0f));
        EXPECT_NEAR(c.probe(), start + c.changePerSecond, 1e-5f);
        EXPECT_TRUE(session.traced("dialog").empty());
        EXPECT_TRUE(legacyFlags().dialogMode);
    }
}

TEST(FrameLoop, TheFrameAfterABriefingBuildsTheRequestedLevel) {
    HeadlessGame session(shortStory());
    // Level requests wait while the menu or a dialog owns the frame.
    ASSERT_TRUE(legacyFlags().startLevel);
    // startLevel is already set, yet neither the menu frame nor the briefing frame builds a level.
    session.frame();
    session.continueFrom("3\n");
    session.frame();
    EXPECT_EQ(game.controller->level, nullptr);

    // Two clicks end the briefing, which clears dialogMode while startLevel is still pending.
    session.click(LEFT);
    session.click(LEFT);
    ASSERT_FALSE(legacyFlags().dialogMode);
    ASSERT_TRUE(legacyFlags().startLevel);
    session.clearTrace();
    session.frame();

    Level* level = game.controller->level;
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(legacyFlags().startLevel);
    // The briefing's music stops and the battle music of mission 4 takes over.
    const std::vector<TraceRecord> music = session.traced("music");
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0].at("action"), "stop");
    EXPECT_EQ(music[1].at("action"), "play");
    EXPECT_EQ(music[1].at("file"), "battle2.mp3");
    const std::vector<TraceRecord> levels = session.traced("level");
    ASSERT_EQ(levels.size(), 1u);
    // Continuing from the save text "3\n" leads to mission 4.
    EXPECT_EQ(levels[0].at("missionNumber"), "4");

    EXPECT_TRUE(game.missionOverlay->isVisible());
    // The level sets up two lights at mirrored positions and a near-white ambient light.
    const Ogre::Vector3 lightPositions[] = {Ogre::Vector3(5000, 200, 0), Ogre::Vector3(-5000, -200, 0)};
    const char* lightNames[] = {"Light1", "Light2"};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(game.sceneManager->hasLight(lightNames[i])) << lightNames[i];
        const Ogre::Light* light = game.sceneManager->getLight(lightNames[i]);
        EXPECT_EQ(light->getParentSceneNode()->getPosition(), lightPositions[i]) << lightNames[i];
    }
    EXPECT_EQ(game.sceneManager->getAmbientLight(), Ogre::ColourValue(0.95f, 0.95f, 0.95f, 1.0f));

    // A further frame keeps the same level and traces no second build, because startLevel was
    // cleared.
    session.frame();
    EXPECT_EQ(game.controller->level, level);
    EXPECT_EQ(session.traced("level").size(), 1u);
}

} // namespace
