#include "support/HeadlessGame.h"

#include "app/GameApplication.h"
#include "app/Rendering.h"
#include "input/Keyboard.h"
#include "platform/KeyCodes.h"
#include "world/Level.h"

#include <gtest/gtest.h>

namespace {

struct FlightKey {
    int key;
    bool Keyboard::*flag;
    const char* name;
};

const FlightKey flightKeys[] = {
    {KC_W, &Keyboard::thrustKey, "W"},        {KC_A, &Keyboard::rollLeftKey, "A"},
    {KC_D, &Keyboard::rollRightKey, "D"},     {KC_SPACE, &Keyboard::laserKey, "SPACE"},
    {KC_M, &Keyboard::missileKey, "M"},       {KC_LEFT, &Keyboard::leftKey, "LEFT"},
    {KC_RIGHT, &Keyboard::rightKey, "RIGHT"}, {KC_UP, &Keyboard::upKey, "UP"},
    {KC_DOWN, &Keyboard::downKey, "DOWN"},
};

int heldFlightKeys() {
    int held = 0;
    for (const FlightKey& key : flightKeys)
        held += game.keyboard->*key.flag ? 1 : 0;
    return held;
}

TEST(FlightKeys, EachKeyIsHeldFromItsPressToItsRelease) {
    HeadlessGame session;
    session.startMission();
    for (const FlightKey& key : flightKeys) {
        SCOPED_TRACE(key.name);
        session.events.keyDown(key.key);
        EXPECT_TRUE(game.keyboard->*key.flag);
        EXPECT_EQ(heldFlightKeys(), 1);
        session.events.keyUp(key.key);
        EXPECT_EQ(heldFlightKeys(), 0);
    }
    EXPECT_FALSE(game.keyboard->quit);
}

struct BlockedCase {
    const char* name;
    void (*enter)(Level* level);
    void (*leave)(Level* level);
};

const BlockedCase blockedCases[] = {
    {"paused", [](Level*) { game.rendering->paused = true; }, [](Level*) { game.rendering->paused = false; }},
    {"dialog", [](Level*) { game.dialogMode = true; }, [](Level*) { game.dialogMode = false; }},
    {"level requested", [](Level*) { game.startLevel = true; }, [](Level*) { game.startLevel = false; }},
    {"cut-scene", [](Level* level) { level->flyByFrames = 1; }, [](Level* level) { level->flyByFrames = 0; }},
};

TEST(FlightKeys, PressesAndReleasesCountOnlyInAFlyingMission) {
    for (const BlockedCase& c : blockedCases) {
        SCOPED_TRACE(c.name);
        HeadlessGame session;
        Level* level = session.startMission();

        c.enter(level);
        session.events.keyDown(KC_W);
        EXPECT_FALSE(game.keyboard->thrustKey) << "a press is ignored";
        session.events.keyUp(KC_W);
        c.leave(level);

        session.events.keyDown(KC_SPACE);
        c.enter(level);
        session.events.keyUp(KC_SPACE);
        EXPECT_TRUE(game.keyboard->laserKey) << "a release is ignored: the key stays held";
        c.leave(level);
        session.events.keyUp(KC_SPACE);
        EXPECT_FALSE(game.keyboard->laserKey);
    }
}

TEST(FlightKeys, AreIgnoredBeforeAnyLevelExists) {
    HeadlessGame session;
    game.presentationMode = false;
    game.dialogMode = false;
    game.startLevel = false;
    session.events.keyDown(KC_W);
    EXPECT_FALSE(game.keyboard->thrustKey);
}

} // namespace
