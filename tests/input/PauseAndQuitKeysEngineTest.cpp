/*
 * Drives the P and Esc keys on a headless game. The first P sets game.paused, sets the engine
 * clock's time factor to 0, freezes the camera and pauses the music and effect channels. A second
 * P undoes all of this and leaves one "paused" and one "resumed" record in the trace. While
 * paused, every key other than P is dropped rather than held back, including Esc, so quitting
 * needs a fresh Esc after the pause.
 */
#include "support/HeadlessGame.h"

#include "app/GameApplication.h"
#include "audio/SoundManager.h"
#include "flow/ScreenFlow.h"
#include "input/Controls.h"
#include "platform/KeyCodes.h"
#include "session/AppState.h"
#include "story/DialogManager.h"
#include "story/Presentation.h"

#include <OgreControllerManager.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>

namespace {

// The query's own result must be SOUND_OK, so a failed query fails the test instead of reading as
// "not paused".
bool channelPaused(SoundChannel channel) {
    bool paused = false;
    EXPECT_EQ(game.soundManager->system->getPaused(channel, &paused), SOUND_OK);
    return paused;
}

TEST(PauseKey, FreezesThePresentationAndTheEngineClockUntilPressedAgain) {
    HeadlessGame session;
    Ogre::SceneNode* cameraNode = game.presentation->cameraNode;
    Ogre::ControllerManager& engineClock = Ogre::ControllerManager::getSingleton();

    session.key(KC_P);
    EXPECT_TRUE(game.paused);
    EXPECT_EQ(engineClock.getTimeFactor(), 0.0f);
    const Ogre::Quaternion frozen = cameraNode->getOrientation();
    // frame returns true while paused, so the loop keeps running even though nothing moves.
    EXPECT_TRUE(session.frame(1.0f));
    EXPECT_TRUE(session.frame(1.0f));
    EXPECT_EQ(cameraNode->getOrientation(), frozen);

    session.key(KC_P);
    EXPECT_FALSE(game.paused);
    EXPECT_EQ(engineClock.getTimeFactor(), 1.0f);
    session.frame(1.0f);
    // One running second after the resume is enough to turn the camera away from the frozen
    // orientation.
    EXPECT_NE(cameraNode->getOrientation(), frozen);

    // Tests of the running game see the pause in the trace.
    EXPECT_EQ(session.traced("paused").size(), 1u);
    EXPECT_EQ(session.traced("resumed").size(), 1u);
}

TEST(PauseKey, PausesBothSoundChannelsAndASecondPressResumesBoth) {
    HeadlessGame session;
    session.key(KC_RETURN); // Start: the introduction music
    // With intro music on one channel and this effect on the other, both channels have something
    // playing to pause.
    game.soundManager->play("alarm");
    SoundManager* sound = game.soundManager;
    ASSERT_FALSE(channelPaused(sound->musicChannel));
    ASSERT_FALSE(channelPaused(sound->effectChannel));

    session.key(KC_P);
    EXPECT_TRUE(channelPaused(sound->musicChannel));
    EXPECT_TRUE(channelPaused(sound->effectChannel));

    session.key(KC_P);
    EXPECT_FALSE(channelPaused(sound->musicChannel));
    EXPECT_FALSE(channelPaused(sound->effectChannel));
}

TEST(QuitKey, IsIgnoredWhilePaused) {
    HeadlessGame session;
    session.key(KC_P);
    session.key(KC_ESCAPE);
    EXPECT_FALSE(game.controls->quit);
    session.key(KC_P);
    // Even once the pause ends, the Esc pressed during it has not been kept for later.
    EXPECT_FALSE(game.controls->quit);
    EXPECT_TRUE(session.frame());

    session.key(KC_ESCAPE);
    EXPECT_TRUE(game.controls->quit);
}

struct PausedKeyCase {
    const char* name;
    int selectedEntry;
    int key;
};

// Music started behind a pause would play on while the game is frozen, and the second P would
// then pause it instead of the rest: while paused, only P itself counts.
TEST(PauseKey, OtherKeysWaitWhilePaused) {
    // Each case selects a menu entry, pauses, presses one key, then checks that the key changed
    // nothing.
    const PausedKeyCase cases[] = {
        {"Start", 1, KC_RETURN},   {"Continue", 2, KC_RETURN}, {"move the highlight", 1, KC_DOWN},
        {"autosave", 3, KC_RIGHT}, {"language", 4, KC_LEFT},   {"skip the introduction", 1, KC_K},
    };
    for (const PausedKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame session;
        session.selectMenuEntry(c.selectedEntry);
        session.key(KC_P);
        session.clearTrace();
        session.key(c.key);

        // Every check below is of the untouched start state: the menu still up, the selection
        // unmoved, autosave on, Italian, the introduction still pending, and no music or dialog
        // traced.
        EXPECT_TRUE(legacyFlags().presentationMode);
        EXPECT_EQ(game.presentation->selectedItem, c.selectedEntry);
        EXPECT_TRUE(game.autosave);
        EXPECT_FALSE(game.english);
        EXPECT_TRUE(game.dialogManager->introPending);
        EXPECT_TRUE(session.traced("music").empty());
        EXPECT_TRUE(session.traced("dialog").empty());

        session.key(KC_P);
        EXPECT_FALSE(channelPaused(game.soundManager->effectChannel)) << "the menu music plays on";
    }
}

} // namespace
