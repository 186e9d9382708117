// Engine key codes reach the game from two sides: SDL's scan codes for real keys, and key names
// for replayed input. Both must give the old engine's numbers the listeners compare against.
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct GameKey {
    SDL_Scancode scancode;
    const char* name;
    int engineCode; // the number the old engine gave the key
};

const GameKey kGameKeys[] = {
    {SDL_SCANCODE_ESCAPE, "ESCAPE", 1},  {SDL_SCANCODE_W, "W", 17},        {SDL_SCANCODE_P, "P", 25},
    {SDL_SCANCODE_RETURN, "RETURN", 28}, {SDL_SCANCODE_A, "A", 30},        {SDL_SCANCODE_D, "D", 32},
    {SDL_SCANCODE_K, "K", 37},           {SDL_SCANCODE_M, "M", 50},        {SDL_SCANCODE_SPACE, "SPACE", 57},
    {SDL_SCANCODE_UP, "UP", 200},        {SDL_SCANCODE_LEFT, "LEFT", 203}, {SDL_SCANCODE_RIGHT, "RIGHT", 205},
    {SDL_SCANCODE_DOWN, "DOWN", 208},
};

TEST(KeyCodes, EveryGameKeyHasItsEngineCodeFromScancodeAndName) {
    for (const GameKey& key : kGameKeys) {
        EXPECT_EQ(keyCodeFromScancode(key.scancode), key.engineCode) << key.name;
        EXPECT_EQ(keyCodeFromName(key.name), key.engineCode) << key.name;
        EXPECT_STREQ(keyName(static_cast<KeyCode>(key.engineCode)), key.name);
    }
}

// A replayed key must be the very key a player would press: every scan code the table knows
// names a code whose name leads back to it, and no two keys share a code.
TEST(KeyCodes, ScancodesAndNamesAgreeAndNoTwoKeysShareACode) {
    int mappedKeys = 0;
    SDL_Scancode ownerOfCode[256] = {};
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const KeyCode code = keyCodeFromScancode(static_cast<SDL_Scancode>(scancode));
        if (code == KC_UNASSIGNED)
            continue;
        ++mappedKeys;
        ASSERT_LT(code, 256);
        EXPECT_EQ(ownerOfCode[code], SDL_SCANCODE_UNKNOWN)
            << "scan codes " << ownerOfCode[code] << " and " << scancode << " share code " << code;
        ownerOfCode[code] = static_cast<SDL_Scancode>(scancode);
        const char* name = keyName(code);
        EXPECT_STRNE(name, "UNASSIGNED") << code;
        EXPECT_EQ(keyCodeFromName(name), code) << name;
    }
    EXPECT_GE(mappedKeys, 13);
}

TEST(KeyCodes, UnknownKeysAndNamesGiveUnassigned) {
    const SDL_Scancode unknownScancodes[] = {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_F13, SDL_SCANCODE_AUDIOMUTE};
    for (SDL_Scancode scancode : unknownScancodes)
        EXPECT_EQ(keyCodeFromScancode(scancode), KC_UNASSIGNED) << scancode;

    // Names are matched exactly: no prefix, no other case, no blanks.
    const char* const unknownNames[] = {"",   "k",  "escape", "Return",    "KC_K",
                                        " K", "K ", "ENTER",  "UNASSIGNED"};
    for (const char* name : unknownNames)
        EXPECT_EQ(keyCodeFromName(name), KC_UNASSIGNED) << "'" << name << "'";
    EXPECT_STREQ(keyName(KC_UNASSIGNED), "UNASSIGNED");
}

} // namespace
