#include "support/HeadlessGame.h"

#include "flow/ScreenFlow.h"
#include "input/Bindings.h"
#include "input/Controls.h"
#include "platform/KeyCodes.h"
#include "session/AppState.h"
#include "ships/EnemyShip.h"
#include "ships/MainShip.h"
#include "world/Level.h"

#include <OgreSceneNode.h>
#include <gtest/gtest.h>

namespace {

struct FlightKey {
    int key;
    Action action;
    const char* name;
};

const FlightKey flightKeys[] = {
    {KC_W, ACTION_THRUST, "W"},
    {KC_A, ACTION_ROLL_LEFT, "A"},
    {KC_D, ACTION_ROLL_RIGHT, "D"},
    {KC_SPACE, ACTION_LASERS, "SPACE"},
    {KC_M, ACTION_MISSILES, "M"},
    {KC_LEFT, ACTION_TURN_LEFT, "LEFT"},
    {KC_RIGHT, ACTION_TURN_RIGHT, "RIGHT"},
    {KC_UP, ACTION_NOSE_DOWN, "UP"},
    {KC_DOWN, ACTION_NOSE_UP, "DOWN"},
};

int heldActions() {
    int held = 0;
    for (int action = 0; action < HELD_ACTION_COUNT; ++action)
        held += game.controls->held(static_cast<Action>(action)) ? 1 : 0;
    return held;
}

TEST(FlightKeys, EachKeyIsHeldFromItsPressToItsRelease) {
    HeadlessGame session;
    session.startMission();
    for (const FlightKey& key : flightKeys) {
        SCOPED_TRACE(key.name);
        session.events.keyDown(key.key);
        EXPECT_TRUE(game.controls->held(key.action));
        EXPECT_EQ(heldActions(), 1);
        session.events.keyUp(key.key);
        EXPECT_EQ(heldActions(), 0);
    }
    EXPECT_FALSE(game.controls->quit);
}

// Seconds into the cut-scene flight, one frame before the wave comes out between 12.8 and 13.
const float ALMOST_AT_THE_WAVE = 12.8f;

struct BlockedCase {
    const char* name;
    void (*enter)(HeadlessGame& session);
    void (*leave)(HeadlessGame& session);
};

const BlockedCase blockedCases[] = {
    {"paused", [](HeadlessGame& s) { s.key(KC_P); }, [](HeadlessGame& s) { s.key(KC_P); }},
    {"briefing", [](HeadlessGame&) { showScreen(SCREEN_BRIEFING); },
     [](HeadlessGame&) { showScreen(SCREEN_FLIGHT); }},
    {"level requested", [](HeadlessGame&) { showScreen(SCREEN_LOADING); },
     [](HeadlessGame&) { showScreen(SCREEN_FLIGHT); }},
    // The wave gone: the next frame starts the camera flight before the next one, and the
    // frame that carries the flight into its spawn window ends it.
    {"cut-scene",
     [](HeadlessGame& s) {
         s.level()->enemies.clear();
         s.frame();
     },
     [](HeadlessGame& s) {
         s.level()->flyByState->addTime(ALMOST_AT_THE_WAVE);
         s.frame();
     }},
};

// A press outside flight is ignored; a release always counts, so a key let go while the game
// looked away is not found held when it looks back.
TEST(FlightKeys, PressesCountOnlyInFlightAndReleasesAlways) {
    for (const BlockedCase& c : blockedCases) {
        SCOPED_TRACE(c.name);
        HeadlessGame session;
        session.startMission();

        c.enter(session);
        ASSERT_TRUE(game.screen != SCREEN_FLIGHT || game.paused);
        session.events.keyDown(KC_W);
        EXPECT_FALSE(game.controls->held(ACTION_THRUST)) << "a press is ignored";
        c.leave(session);
        ASSERT_EQ(game.screen, SCREEN_FLIGHT);
        ASSERT_FALSE(game.paused);
        EXPECT_FALSE(game.controls->held(ACTION_THRUST)) << "the key still down is not taken as pressed";
        session.events.keyUp(KC_W);

        session.events.keyDown(KC_SPACE);
        ASSERT_TRUE(game.controls->held(ACTION_LASERS));
        c.enter(session);
        session.events.keyUp(KC_SPACE);
        EXPECT_FALSE(game.controls->held(ACTION_LASERS)) << "a release counts";
        c.leave(session);
        EXPECT_FALSE(game.controls->held(ACTION_LASERS));
    }
}

struct TapCase {
    const char* name;
    int key;
    // What a step holding the key changes: the bolts in flight, where the ship is.
    Ogre::Vector3 (*done)(const MainShip& ship);
};

const TapCase tapCases[] = {
    {"SPACE", KC_SPACE,
     [](const MainShip& s) { return Ogre::Vector3(Ogre::Real(s.activeLasers.size()), 0, 0); }},
    {"W", KC_W, [](const MainShip& s) { return s.shipNode->getPosition(); }},
};

// Pressed and let go before the step that would read it, as an input file's `key` line does: the
// key acts in that step, as a key held for one step would, and not in the next.
TEST(FlightKeys, ATapActsForExactlyOneStep) {
    for (const TapCase& tap : tapCases) {
        SCOPED_TRACE(tap.name);
        HeadlessGame session;
        session.startMission();
        session.frame();
        session.key(KC_K); // the wave comes out at once
        ASSERT_EQ(game.screen, SCREEN_FLIGHT);
        const MainShip& ship = *session.level()->mainShip;
        session.frame();
        const Ogre::Vector3 before = tap.done(ship);

        session.key(tap.key);
        EXPECT_FALSE(game.controls->held(flightActionOfKey(tap.key)));
        session.frame();
        const Ogre::Vector3 afterTap = tap.done(ship);
        EXPECT_NE(afterTap, before) << "the tap acts in the step after it";
        session.frame();
        EXPECT_EQ(tap.done(ship), afterTap) << "and only in that step";
    }
}

TEST(FlightKeys, AreIgnoredBeforeAnyLevelExists) {
    HeadlessGame session;
    for (int key : {KC_W, KC_SPACE, KC_LEFT}) {
        session.events.keyDown(key);
        EXPECT_EQ(heldActions(), 0) << "menu";
    }
    session.key(KC_RETURN); // Start: the introduction
    ASSERT_EQ(game.screen, SCREEN_INTRODUCTION);
    session.events.keyDown(KC_D);
    EXPECT_EQ(heldActions(), 0) << "introduction";
}

} // namespace
