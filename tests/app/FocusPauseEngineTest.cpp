// Losing the window's focus lets go of every held control and pauses the game, music included,
// as P does, and the game stays paused until P: a second loss, or one while paused already,
// changes nothing.
#include "support/HeadlessGame.h"

#include "app/GameApplication.h"
#include "audio/SoundManager.h"
#include "input/Controls.h"
#include "platform/KeyCodes.h"
#include "session/AppState.h"
#include "ships/EnemyShip.h"
#include "world/Level.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

const int LEFT = MouseEvent::BUTTON0_MASK;

class FocusSession {
public:
    FocusSession() {
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        connectWindowEvents(&session.events);
    }
    ~FocusSession() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // The window manager gave the focus to another window.
    void loseFocus() {
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        session.events.processEvents();
    }

    bool musicPaused() {
        bool paused = false;
        EXPECT_EQ(game.soundManager->system->getPaused(game.soundManager->musicChannel, &paused), SOUND_OK);
        return paused;
    }

    HeadlessGame session;
};

TEST(FocusLoss, PausesTheIntroductionAndItsMusicUntilP) {
    FocusSession play;
    play.session.key(KC_RETURN); // Start: the introduction and its music
    ASSERT_FALSE(play.musicPaused());
    play.session.clearTrace();

    play.loseFocus();
    EXPECT_TRUE(game.paused);
    EXPECT_TRUE(play.musicPaused());
    play.session.frame();
    play.loseFocus();
    EXPECT_TRUE(game.paused) << "a second loss does not resume";
    EXPECT_TRUE(play.musicPaused());

    play.session.key(KC_P);
    EXPECT_FALSE(game.paused);
    EXPECT_FALSE(play.musicPaused());
    EXPECT_EQ(play.session.traced("paused").size(), 1u);
    EXPECT_EQ(play.session.traced("resumed").size(), 1u);
}

TEST(FocusLoss, WhilePausedAlreadyChangesNothing) {
    FocusSession play;
    play.session.key(KC_P);
    ASSERT_TRUE(game.paused);
    play.loseFocus();
    EXPECT_TRUE(game.paused);
    EXPECT_TRUE(play.session.traced("resumed").empty());
    play.session.key(KC_P);
    EXPECT_FALSE(game.paused);
}

TEST(FocusLoss, PausesAMissionInFlight) {
    FocusSession play;
    play.session.startMission();
    play.loseFocus();
    EXPECT_TRUE(game.paused);
    EXPECT_FALSE(mouseCaptureWanted()) << "a paused mission frees the pointer";
}

// The keys and buttons went down in this window, but their releases go to the other one: the
// game must not find them held when the player comes back.
TEST(FocusLoss, LetsGoOfEveryHeldControl) {
    FocusSession play;
    play.session.startMission();
    play.session.events.keyDown(KC_W);
    play.session.events.keyDown(KC_LEFT);
    play.session.events.buttonDown(LEFT);
    ASSERT_TRUE(game.controls->held(ACTION_THRUST));
    ASSERT_TRUE(game.controls->held(ACTION_TURN_LEFT));
    ASSERT_TRUE(game.controls->held(ACTION_LASERS));

    play.loseFocus();
    play.session.key(KC_P);
    ASSERT_FALSE(game.paused);
    for (int action = 0; action < HELD_ACTION_COUNT; ++action)
        EXPECT_FALSE(game.controls->held(static_cast<Action>(action)))
            << actionName(static_cast<Action>(action));

    play.session.events.keyDown(KC_W);
    EXPECT_TRUE(game.controls->held(ACTION_THRUST)) << "a new press holds again";
}

// Other window events, gaining the focus among them, leave the pause as it is.
TEST(FocusLoss, RegainingTheFocusDoesNotResume) {
    FocusSession play;
    play.loseFocus();
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    play.session.events.processEvents();
    EXPECT_TRUE(game.paused);
}

struct CaptureCase {
    const char* screen;
    void (*enter)(HeadlessGame& session);
    bool captured;
};

// The last line of briefing 2 clicked away: mission 3 is requested, not yet built.
void requestMission(HeadlessGame& session) {
    session.continueFrom("2\n");
    session.click(LEFT);
    session.click(LEFT);
}

const CaptureCase kCaptureCases[] = {
    {"menu", [](HeadlessGame&) {}, false},
    {"introduction", [](HeadlessGame& s) { s.key(KC_RETURN); }, false},
    {"briefing", [](HeadlessGame& s) { s.continueFrom("2\n"); }, false},
    {"mission requested, not yet built", requestMission, false},
    {"mission",
     [](HeadlessGame& s) {
         requestMission(s);
         s.frame();
     },
     true},
    {"cut-scene",
     [](HeadlessGame& s) {
         s.startMission();
         s.frame();
     },
     true},
    {"mission paused",
     [](HeadlessGame& s) {
         s.startMission();
         s.key(KC_P);
     },
     false},
    {"mission won, the next briefing",
     [](HeadlessGame& s) {
         Level* level = s.startMission();
         while (level->hasMoreWaves()) {
             level->spawnNextWave();
             level->enemies.clear();
         }
         s.frame();
     },
     false},
};

// The pointer is the player's wherever a click means something; in flight the mouse steers.
TEST(MouseCapture, IsWantedOnlyWhileAMissionIsFlownAndNotPaused) {
    for (const CaptureCase& capture : kCaptureCases) {
        SCOPED_TRACE(capture.screen);
        HeadlessGame session({{"DialogMission.xml", briefingsXml()}});
        capture.enter(session);
        EXPECT_EQ(mouseCaptureWanted(), capture.captured);
    }
}

} // namespace
