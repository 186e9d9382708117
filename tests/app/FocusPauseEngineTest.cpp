// Losing the window's focus pauses the game, music included, as P does, and the game stays
// paused until P: a second loss, or one while paused already, changes nothing.
#include "support/HeadlessGame.h"

#include "app/GameApplication.h"
#include "app/Rendering.h"
#include "audio/SoundManager.h"
#include "platform/KeyCodes.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_TRUE(gamePaused());
    EXPECT_TRUE(play.musicPaused());
    play.session.frame();
    play.loseFocus();
    EXPECT_TRUE(gamePaused()) << "a second loss does not resume";
    EXPECT_TRUE(play.musicPaused());

    play.session.key(KC_P);
    EXPECT_FALSE(gamePaused());
    EXPECT_FALSE(play.musicPaused());
    EXPECT_EQ(play.session.traced("paused").size(), 1u);
    EXPECT_EQ(play.session.traced("resumed").size(), 1u);
}

TEST(FocusLoss, WhilePausedAlreadyChangesNothing) {
    FocusSession play;
    play.session.key(KC_P);
    ASSERT_TRUE(gamePaused());
    play.loseFocus();
    EXPECT_TRUE(gamePaused());
    EXPECT_TRUE(play.session.traced("resumed").empty());
    play.session.key(KC_P);
    EXPECT_FALSE(gamePaused());
}

TEST(FocusLoss, PausesAMissionInFlight) {
    FocusSession play;
    play.session.startMission();
    play.loseFocus();
    EXPECT_TRUE(gamePaused());
    EXPECT_FALSE(mouseCaptureWanted()) << "a paused mission frees the pointer";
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
    EXPECT_TRUE(gamePaused());
}

struct CaptureCase {
    const char* screen;
    void (*enter)(HeadlessGame& session);
    bool captured;
};

const CaptureCase kCaptureCases[] = {
    {"menu", [](HeadlessGame&) {}, false},
    {"introduction", [](HeadlessGame& s) { s.key(KC_RETURN); }, false},
    {"briefing", [](HeadlessGame& s) { s.continueFrom("2\n"); }, false},
    {"mission requested, not yet built",
     [](HeadlessGame& s) {
         s.startMission();
         game.startLevel = true;
     },
     false},
    {"mission", [](HeadlessGame& s) { s.startMission(); }, true},
    {"mission paused",
     [](HeadlessGame& s) {
         s.startMission();
         s.key(KC_P);
     },
     false},
    {"mission ended, story again",
     [](HeadlessGame& s) {
         s.startMission();
         game.dialogMode = true;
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
