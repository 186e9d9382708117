/*
 * Translates between three ways of naming a key: the engine's KeyCode, its upper-case text name
 * and SDL's physical scancode. A single table holds one row per known key with all three. Each
 * lookup walks that table from the top and answers from the first row that matches. Anything
 * outside the table comes back as KC_UNASSIGNED, or as the name "UNASSIGNED".
 */
#include "platform/KeyCodes.h"

#include <cstring>

// Only keys with a row here can be translated. A scancode SDL reports that has no row, such as the
// keypad digits, becomes KC_UNASSIGNED. A name, code or scancode that appeared in two rows would
// only ever answer with the first of them.
static const KeyName keyNames[] = {
    {"ESCAPE", KC_ESCAPE, SDL_SCANCODE_ESCAPE},
    {"1", KC_1, SDL_SCANCODE_1},
    {"2", KC_2, SDL_SCANCODE_2},
    {"3", KC_3, SDL_SCANCODE_3},
    {"4", KC_4, SDL_SCANCODE_4},
    {"5", KC_5, SDL_SCANCODE_5},
    {"6", KC_6, SDL_SCANCODE_6},
    {"7", KC_7, SDL_SCANCODE_7},
    {"8", KC_8, SDL_SCANCODE_8},
    {"9", KC_9, SDL_SCANCODE_9},
    {"0", KC_0, SDL_SCANCODE_0},
    {"MINUS", KC_MINUS, SDL_SCANCODE_MINUS},
    {"EQUALS", KC_EQUALS, SDL_SCANCODE_EQUALS},
    {"BACK", KC_BACK, SDL_SCANCODE_BACKSPACE},
    {"TAB", KC_TAB, SDL_SCANCODE_TAB},
    {"Q", KC_Q, SDL_SCANCODE_Q},
    {"W", KC_W, SDL_SCANCODE_W},
    {"E", KC_E, SDL_SCANCODE_E},
    {"R", KC_R, SDL_SCANCODE_R},
    {"T", KC_T, SDL_SCANCODE_T},
    {"Y", KC_Y, SDL_SCANCODE_Y},
    {"U", KC_U, SDL_SCANCODE_U},
    {"I", KC_I, SDL_SCANCODE_I},
    {"O", KC_O, SDL_SCANCODE_O},
    {"P", KC_P, SDL_SCANCODE_P},
    {"LBRACKET", KC_LBRACKET, SDL_SCANCODE_LEFTBRACKET},
    {"RBRACKET", KC_RBRACKET, SDL_SCANCODE_RIGHTBRACKET},
    {"RETURN", KC_RETURN, SDL_SCANCODE_RETURN},
    {"LCONTROL", KC_LCONTROL, SDL_SCANCODE_LCTRL},
    {"A", KC_A, SDL_SCANCODE_A},
    {"S", KC_S, SDL_SCANCODE_S},
    {"D", KC_D, SDL_SCANCODE_D},
    {"F", KC_F, SDL_SCANCODE_F},
    {"G", KC_G, SDL_SCANCODE_G},
    {"H", KC_H, SDL_SCANCODE_H},
    {"J", KC_J, SDL_SCANCODE_J},
    {"K", KC_K, SDL_SCANCODE_K},
    {"L", KC_L, SDL_SCANCODE_L},
    {"SEMICOLON", KC_SEMICOLON, SDL_SCANCODE_SEMICOLON},
    {"APOSTROPHE", KC_APOSTROPHE, SDL_SCANCODE_APOSTROPHE},
    {"GRAVE", KC_GRAVE, SDL_SCANCODE_GRAVE},
    {"LSHIFT", KC_LSHIFT, SDL_SCANCODE_LSHIFT},
    {"BACKSLASH", KC_BACKSLASH, SDL_SCANCODE_BACKSLASH},
    {"Z", KC_Z, SDL_SCANCODE_Z},
    {"X", KC_X, SDL_SCANCODE_X},
    {"C", KC_C, SDL_SCANCODE_C},
    {"V", KC_V, SDL_SCANCODE_V},
    {"B", KC_B, SDL_SCANCODE_B},
    {"N", KC_N, SDL_SCANCODE_N},
    {"M", KC_M, SDL_SCANCODE_M},
    {"COMMA", KC_COMMA, SDL_SCANCODE_COMMA},
    {"PERIOD", KC_PERIOD, SDL_SCANCODE_PERIOD},
    {"SLASH", KC_SLASH, SDL_SCANCODE_SLASH},
    {"RSHIFT", KC_RSHIFT, SDL_SCANCODE_RSHIFT},
    {"MULTIPLY", KC_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY},
    {"LMENU", KC_LMENU, SDL_SCANCODE_LALT},
    {"SPACE", KC_SPACE, SDL_SCANCODE_SPACE},
    {"CAPITAL", KC_CAPITAL, SDL_SCANCODE_CAPSLOCK},
    {"F1", KC_F1, SDL_SCANCODE_F1},
    {"F2", KC_F2, SDL_SCANCODE_F2},
    {"F3", KC_F3, SDL_SCANCODE_F3},
    {"F4", KC_F4, SDL_SCANCODE_F4},
    {"F5", KC_F5, SDL_SCANCODE_F5},
    {"F6", KC_F6, SDL_SCANCODE_F6},
    {"F7", KC_F7, SDL_SCANCODE_F7},
    {"F8", KC_F8, SDL_SCANCODE_F8},
    {"F9", KC_F9, SDL_SCANCODE_F9},
    {"F10", KC_F10, SDL_SCANCODE_F10},
    {"F11", KC_F11, SDL_SCANCODE_F11},
    {"F12", KC_F12, SDL_SCANCODE_F12},
    {"NUMPADENTER", KC_NUMPADENTER, SDL_SCANCODE_KP_ENTER},
    {"RCONTROL", KC_RCONTROL, SDL_SCANCODE_RCTRL},
    {"RMENU", KC_RMENU, SDL_SCANCODE_RALT},
    {"HOME", KC_HOME, SDL_SCANCODE_HOME},
    {"UP", KC_UP, SDL_SCANCODE_UP},
    {"PGUP", KC_PGUP, SDL_SCANCODE_PAGEUP},
    {"LEFT", KC_LEFT, SDL_SCANCODE_LEFT},
    {"RIGHT", KC_RIGHT, SDL_SCANCODE_RIGHT},
    {"END", KC_END, SDL_SCANCODE_END},
    {"DOWN", KC_DOWN, SDL_SCANCODE_DOWN},
    {"PGDOWN", KC_PGDOWN, SDL_SCANCODE_PAGEDOWN},
    {"INSERT", KC_INSERT, SDL_SCANCODE_INSERT},
    {"DELETE", KC_DELETE, SDL_SCANCODE_DELETE},
};

// Walks up to all 83 rows. SDL_SCANCODE_KP_1, for example, matches none of them and gives
// KC_UNASSIGNED.
KeyCode keyCodeFromScancode(SDL_Scancode scancode) {
    for (const KeyName& key : keyNames) {
        if (key.scancode == scancode)
            return key.code;
    }
    return KC_UNASSIGNED;
}

// Matching is exact and case-sensitive: "ESCAPE" finds KC_ESCAPE, while "Escape" gives
// KC_UNASSIGNED. name must be a NUL-terminated string.
KeyCode keyCodeFromName(const char* name) {
    for (const KeyName& key : keyNames) {
        if (std::strcmp(key.name, name) == 0)
            return key.code;
    }
    return KC_UNASSIGNED;
}

// For every row this is the inverse of keyCodeFromName: keyName(KC_SPACE) gives "SPACE", which
// leads back to KC_SPACE. The returned text is a string literal, so the caller must not free it.
// "UNASSIGNED" has no row of its own, so it reads back as KC_UNASSIGNED.
const char* keyName(KeyCode code) {
    for (const KeyName& key : keyNames) {
        if (key.code == code)
            return key.name;
    }
    return "UNASSIGNED";
}
