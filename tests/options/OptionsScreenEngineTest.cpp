// The options screen on the headless game, played with the keys a player would press: the fifth
// menu entry opens it and Esc brings the menu back, Up and Down choose a row, Left and Right
// change it at once (sound, steering, the settings file, the trace), Return and the next key
// rebind a flight key, a key in use is refused with a word on screen, and "Default keys" undoes
// every rebinding.
#include "support/HeadlessGame.h"

#include "audio/SoundManager.h"
#include "flow/Demo.h"
#include "flow/GameController.h"
#include "flow/ScreenFlow.h"
#include "input/Bindings.h"
#include "input/Controls.h"
#include "options/FrameRateCounter.h"
#include "options/OptionsScreen.h"
#include "options/Settings.h"
#include "platform/KeyCodes.h"
#include "session/AppState.h"
#include "story/DialogManager.h"
#include "story/Presentation.h"
#include "world/Level.h"

#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Selects the options entry on the main menu and opens it with Return.
void openOptions(HeadlessGame& session) {
    session.selectMenuEntry(MENU_OPTIONS);
    session.key(KC_RETURN);
}

// The story's language is chosen on the main menu, before the options are opened.
void openOptionsInEnglish(HeadlessGame& session) {
    // Right on the language entry switches the story to English. ASSERT_TRUE can only return from
    // this helper, so on failure the options stay closed and the calling test's own checks fail
    // next.
    session.selectMenuEntry(MENU_LANGUAGE);
    session.key(KC_RIGHT);
    ASSERT_TRUE(game.english);
    openOptions(session);
}

// The row of a setting by its name in the file and the trace, or of a row only on screen by its
// English caption.
int rowOf(const std::string& name) {
    // A row matches by its setting name or by its English caption, and the first match wins.
    for (int row = 0; row < SETTING_ROW_COUNT; ++row) {
        if (settingName(settingRows[row]) == name || settingRows[row].caption[LANGUAGE_ENGLISH] == name)
            return row;
    }
    // ADD_FAILURE records the failure without stopping, and row 0 is returned so the caller can
    // run on.
    ADD_FAILURE() << "no row " << name;
    return 0;
}

int keyRowOf(Action held) {
    // Flight-key rows are found through the name keySettingName gives the action.
    return rowOf(keySettingName(held));
}

// This row has no setting name, so it is found by its English caption.
const char* const DEFAULT_KEYS_ROW = "Default keys";

// Down and Up to the row, as a player would.
void selectRow(HeadlessGame& session, int row) {
    // Each loop stops after SETTING_ROW_COUNT presses, so a selection that never moves cannot spin
    // forever; the ASSERT then reports it.
    for (int step = 0; step < SETTING_ROW_COUNT && game.options->selectedRow < row; ++step)
        session.key(KC_DOWN);
    for (int step = 0; step < SETTING_ROW_COUNT && game.options->selectedRow > row; ++step)
        session.key(KC_UP);
    ASSERT_EQ(game.options->selectedRow, row);
}

std::string shown(int row) {
    // The value column of a row, next to its name in game.options->names.
    return game.options->values[row]->getCaption();
}

std::string statusShown() {
    return game.options->status->getCaption();
}

std::string fileOf(const HeadlessGame& session) {
    // A settings file that was never written reads back as an empty string, which the tests take
    // as "nothing written".
    std::ifstream in(session.folder + "/settings.cfg");
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The `setting` lines traced, as "name=value".
std::vector<std::string> settingsTraced(const HeadlessGame& session) {
    std::vector<std::string> lines;
    // Records keep their traced order, so the tests compare whole sequences.
    for (const TraceRecord& record : session.traced("setting"))
        lines.push_back(record.at("name") + "=" + record.at("value"));
    return lines;
}

TEST(OptionsScreen, TheFifthMenuEntryOpensItAndEscGoesBackToTheMenu) {
    HeadlessGame session;
    session.selectMenuEntry(MENU_OPTIONS);
    // The leading spaces and the green colour are how the menu shows the selected entry.
    EXPECT_EQ(game.presentation->optionsItem->getCaption(), "   Options");
    EXPECT_EQ(game.presentation->optionsItem->getColour(), Ogre::ColourValue::Green);
    session.clearTrace();

    session.key(KC_RETURN);
    EXPECT_EQ(game.screen, SCREEN_OPTIONS);
    EXPECT_FALSE(game.presentation->menuOverlay->isVisible());
    EXPECT_TRUE(game.options->overlay->isVisible());
    EXPECT_TRUE(legacyFlags().presentationMode) << "the menu's flags stay";
    const Ogre::Quaternion before = game.presentation->cameraNode->getOrientation();
    session.frame();
    // The screen is open yet the menu's backdrop keeps moving, since one frame turns the camera.
    EXPECT_NE(game.presentation->cameraNode->getOrientation(), before) << "the sky turns on behind";

    session.key(KC_ESCAPE);
    EXPECT_EQ(game.screen, SCREEN_MENU);
    EXPECT_TRUE(game.presentation->menuOverlay->isVisible());
    EXPECT_FALSE(game.options->overlay->isVisible());
    EXPECT_FALSE(game.controls->quit) << "Esc in the options only goes back";
    // Back on the menu, the options entry is still the selected one.
    EXPECT_EQ(game.presentation->selectedItem, MENU_OPTIONS);
    EXPECT_TRUE(session.traced("flags").empty());
    session.key(KC_ESCAPE);
    EXPECT_TRUE(game.controls->quit) << "Esc in the menu quits, as before";
}

// A player reading the options is not away from the menu: no demo starts under them.
TEST(OptionsScreen, NoDemoStartsWhileTheyAreOpen) {
    HeadlessGame session;
    openOptions(session);
    const float step = 0.05f;
    // Twice the idle time, in 0.05-second frames, so a demo waiting for idleness would certainly
    // have started.
    for (int frame = 0; frame < static_cast<int>(2 * DEMO_IDLE_SECONDS / step); ++frame)
        session.frame(step);
    EXPECT_FALSE(game.controller->demo.running());
    EXPECT_EQ(game.screen, SCREEN_OPTIONS);
    EXPECT_TRUE(session.traced("demo").empty());
}

TEST(OptionsScreen, UpAndDownStopAtTheFirstAndLastRows) {
    HeadlessGame session;
    openOptions(session);
    // Up on the first row stays on row 0.
    session.key(KC_UP);
    EXPECT_EQ(game.options->selectedRow, 0);
    // Two presses more than there are rows, so the last row is reached and pressed past.
    for (int press = 0; press < SETTING_ROW_COUNT + 2; ++press)
        session.key(KC_DOWN);
    EXPECT_EQ(game.options->selectedRow, SETTING_ROW_COUNT - 1);
    // Only the selected row's name is green.
    for (int row = 0; row < SETTING_ROW_COUNT; ++row) {
        const bool selected = row == SETTING_ROW_COUNT - 1;
        EXPECT_EQ(game.options->names[row]->getColour() == Ogre::ColourValue::Green, selected) << row;
    }
}

// keys are pressed in order on the named row. traced lists the expected setting records, and a key
// that cannot change the value adds none. fileLine is a line expected in settings.cfg, or nullptr
// when the file must stay empty. applied checks the live effect on sound, steering or the overlay.
struct ChangeCase {
    const char* name;
    const char* row;
    std::vector<int> keys;
    std::vector<std::string> traced;
    const char* shownAfter;
    const char* fileLine;
    bool (*applied)();
};

// clang-format off
const ChangeCase kChanges[] = {
    {"music down", "musicVolume", {KC_LEFT, KC_LEFT, KC_LEFT},
     {"musicVolume=9", "musicVolume=8", "musicVolume=7"}, "7", "musicVolume = 7",
     [] { return game.soundManager->musicShare == 0.7f; }},
    {"music already at its loudest", "musicVolume", {KC_RIGHT}, {}, "10", nullptr,
     [] { return game.soundManager->musicShare == 1.0f; }},
    {"effects to silence", "effectsVolume", std::vector<int>(11, KC_LEFT),
     {"effectsVolume=9", "effectsVolume=8", "effectsVolume=7", "effectsVolume=6", "effectsVolume=5",
      "effectsVolume=4", "effectsVolume=3", "effectsVolume=2", "effectsVolume=1", "effectsVolume=0"},
     "0", "effectsVolume = 0", [] { return game.soundManager->effectsShare == 0.0f; }},
    {"sensitivity up then down two", "mouseSensitivity", {KC_RIGHT, KC_LEFT, KC_LEFT},
     {"mouseSensitivity=1.4", "mouseSensitivity=1", "mouseSensitivity=0.7"}, "0.7\u00d7",
     "mouseSensitivity = 0.7", [] { return game.controls->preferences.mouseSensitivity == 0.7f; }},
    {"invert Y by Right", "invertY", {KC_RIGHT}, {"invertY=true"}, "Yes", "invertY = yes",
     [] { return game.controls->preferences.invertY; }},
    {"invert Y by Return, twice", "invertY", {KC_RETURN, KC_RETURN},
     {"invertY=true", "invertY=false"}, "No", "invertY = no",
     [] { return !game.controls->preferences.invertY; }},
    {"dead zone wider", "padDeadZone", {KC_RIGHT}, {"padDeadZone=25"}, "25%", "padDeadZone = 25",
     [] { return game.controls->preferences.stickDeadZone == 0.25f; }},
    {"dead zone to none and no further", "padDeadZone", std::vector<int>(5, KC_LEFT),
     {"padDeadZone=15", "padDeadZone=10", "padDeadZone=5", "padDeadZone=0"}, "0%", "padDeadZone = 0",
     [] { return game.controls->preferences.stickDeadZone == 0.0f; }},
    {"difficulty: up to Ace and no further, then down the four levels to Recruit and no further",
     "difficulty", {KC_RIGHT, KC_RIGHT, KC_LEFT, KC_LEFT, KC_LEFT, KC_LEFT, KC_RETURN},
     {"difficulty=ace", "difficulty=veteran", "difficulty=pilot", "difficulty=recruit"}, "Recruit",
     "difficulty = recruit", [] { return settings.difficulty == DIFFICULTY_RECRUIT; }},
    {"difficulty: Left once", "difficulty", {KC_LEFT}, {"difficulty=pilot"}, "Pilot", "difficulty = pilot",
     [] { return settings.difficulty == DIFFICULTY_PILOT; }},
    {"hints off by Return", "hints", {KC_RETURN}, {"hints=false"}, "No", "hints = no",
     [] { return !settings.hints; }},
    {"frame rate shown by Left", "showFrameRate", {KC_LEFT}, {"showFrameRate=true"}, "Yes", "showFrameRate = yes",
     [] { return game.frameRate->overlay->isVisible(); }},
    {"frame rate shown and hidden again", "showFrameRate", {KC_RIGHT, KC_RETURN},
     {"showFrameRate=true", "showFrameRate=false"}, "No", "showFrameRate = no",
     [] { return !game.frameRate->overlay->isVisible(); }},
};
// clang-format on

TEST(OptionsScreen, LeftAndRightChangeTheChosenSettingAtOnceAndItIsWrittenAndTraced) {
    for (const ChangeCase& c : kChanges) {
        SCOPED_TRACE(c.name);
        HeadlessGame session;
        // English, so the expected captions such as "Yes" and "Recruit" match.
        openOptionsInEnglish(session);
        selectRow(session, rowOf(c.row));
        session.clearTrace();
        for (int key : c.keys)
            session.key(key);
        EXPECT_EQ(settingsTraced(session), c.traced);
        EXPECT_EQ(shown(rowOf(c.row)), c.shownAfter);
        EXPECT_TRUE(c.applied());
        const std::string file = fileOf(session);
        if (c.fileLine) {
            // The trailing newline is part of the search, so "musicVolume = 7" cannot match the
            // start of a longer value.
            EXPECT_NE(file.find(std::string(c.fileLine) + "\n"), std::string::npos) << file;
        } else {
            // The music case pressed Right at the loudest volume; no change is made and no file is
            // written.
            EXPECT_EQ(file, "") << "nothing changed, nothing written";
        }
    }
}

// What one visit to the options shows, in the story's language.
struct VisitCase {
    // Each field is the expected caption for one row name, value, hint or status line in that
    // language.
    const char* language;
    const char* title;
    const char* musicRow;
    const char* keyRow;
    const char* difficultyRow;
    const char* frameRateRow;
    const char* invertY;
    const char* hints;
    const char* difficulty;
    const char* lasersKey;
    const char* noseDownKey;
    const char* musicHint;
    const char* switchHint;
    const char* waiting;
    const char* waitingHint;
    const char* refused; // Up arrow for Thrust
    const char* restored;
    const char* restoreHint;
};

// clang-format off
const VisitCase kVisits[] = {
    {"Italian, the story's language at the start",
     "Opzioni", "Volume musica", "Spinta", "Difficolt\u00e0", "Mostra FPS", "No", "S\u00ec", "Veterano", "Spazio",
     "Freccia su", "Sinistra, Destra: cambia \u00b7 Esc: indietro",
     "Sinistra, Destra o Invio: cambia \u00b7 Esc: indietro", "premi un tasto\u2026",
     "Premi il tasto per Spinta \u00b7 Esc: resta W",
     "Freccia su \u00e8 gi\u00e0 usato per Muso in gi\u00f9: Spinta resta su W.",
     "Ogni tasto \u00e8 tornato al predefinito.", "Invio: ogni tasto torna al predefinito \u00b7 Esc: indietro"},
    {"English, chosen on the menu between two visits",
     "Options", "Music volume", "Thrust", "Difficulty", "Show frame rate", "No", "Yes", "Veteran", "Space",
     "Up arrow", "Left, Right: change \u00b7 Esc: back", "Left, Right or Return: change \u00b7 Esc: back",
     "press a key\u2026", "Press the key for Thrust \u00b7 Esc: keep W", "Up arrow is in use for Nose down: Thrust keeps W.",
     "Every key is back to its default.", "Return: every key back to its default \u00b7 Esc: back"},
};
// clang-format on

TEST(OptionsScreen, EveryWordOnItIsInTheStorysLanguageTakenAtEachVisit) {
    // Both visits share one session; the end of each loop switches the language on the menu, so
    // the second visit opens in English.
    HeadlessGame session;
    for (const VisitCase& c : kVisits) {
        SCOPED_TRACE(c.language);
        openOptions(session);
        EXPECT_EQ(game.options->title->getCaption(), c.title);
        // Names come from the name column, values from shown().
        const auto name = [](int row) { return std::string(game.options->names[row]->getCaption()); };
        EXPECT_EQ(name(rowOf("musicVolume")), c.musicRow);
        EXPECT_EQ(name(keyRowOf(ACTION_THRUST)), c.keyRow);
        EXPECT_EQ(name(rowOf("difficulty")), c.difficultyRow);
        EXPECT_EQ(name(rowOf("showFrameRate")), c.frameRateRow);
        EXPECT_EQ(shown(rowOf("invertY")), c.invertY);
        EXPECT_EQ(shown(rowOf("hints")), c.hints);
        EXPECT_EQ(shown(rowOf("difficulty")), c.difficulty);
        EXPECT_EQ(shown(keyRowOf(ACTION_LASERS)), c.lasersKey);
        EXPECT_EQ(shown(keyRowOf(ACTION_NOSE_DOWN)), c.noseDownKey);
        EXPECT_EQ(game.options->hint->getCaption(), c.musicHint);
        selectRow(session, rowOf("invertY"));
        EXPECT_EQ(game.options->hint->getCaption(), c.switchHint);

        const int thrust = keyRowOf(ACTION_THRUST);
        selectRow(session, thrust);
        // Return on a key row starts waiting for a key; the value column and hint change to say
        // so.
        session.key(KC_RETURN);
        EXPECT_EQ(shown(thrust), c.waiting);
        EXPECT_EQ(game.options->hint->getCaption(), c.waitingHint);
        // Up arrow is refused, because the expected words show it is bound to Nose down.
        session.key(KC_UP);
        EXPECT_EQ(statusShown(), c.refused);

        selectRow(session, rowOf(DEFAULT_KEYS_ROW));
        EXPECT_EQ(game.options->hint->getCaption(), c.restoreHint);
        // Return on the Default keys row restores every binding and reports it in the status line.
        session.key(KC_RETURN);
        EXPECT_EQ(statusShown(), c.restored);

        // Row 0 is selected again before leaving, so if the selection is kept between visits, the
        // next visit still starts where the first did.
        selectRow(session, 0);
        session.key(KC_ESCAPE);
        ASSERT_EQ(game.screen, SCREEN_MENU);
        // Right on the language entry switches from Italian to English for the second visit.
        session.selectMenuEntry(MENU_LANGUAGE);
        session.key(KC_RIGHT);
    }
}

TEST(OptionsScreen, WithoutARenderSystemTheWindowRowsShowADashAndDoNothing) {
    HeadlessGame session;
    openOptions(session);
    for (const char* kind : {"fullScreen", "windowSize"}) {
        selectRow(session, rowOf(kind));
        session.clearTrace();
        // Left, Right and Return are all tried, and none of them makes a setting change.
        for (int key : {KC_LEFT, KC_RIGHT, KC_RETURN})
            session.key(key);
        EXPECT_EQ(shown(rowOf(kind)), "\u2014");
        EXPECT_TRUE(session.traced("setting").empty());
    }
}

TEST(OptionsScreen, ReturnThenANewKeyRebindsAFlightActionAndTheShipFliesOnIt) {
    HeadlessGame session;
    openOptionsInEnglish(session);
    const int thrust = keyRowOf(ACTION_THRUST);
    selectRow(session, thrust);
    EXPECT_EQ(shown(thrust), "W");
    session.clearTrace();
    session.key(KC_RETURN);
    // Return on a key row starts waiting, and the value column shows the waiting prompt.
    EXPECT_TRUE(game.options->waitingForKey);
    EXPECT_EQ(shown(thrust), "press a key\u2026");
    session.key(KC_E);
    EXPECT_FALSE(game.options->waitingForKey);
    EXPECT_EQ(keyForAction(ACTION_THRUST), KC_E);
    EXPECT_EQ(shown(thrust), "E");
    // The binding is traced by its key-setting name with the key's name as the value.
    EXPECT_EQ(settingsTraced(session), std::vector<std::string>{"key.thrust=E"});
    EXPECT_NE(fileOf(session).find("key.thrust = E\n"), std::string::npos);

    session.key(KC_ESCAPE);
    // Esc leaves the options; the mission then starts and showScreen puts the game in flight, so
    // keys reach the flight controls.
    session.startMission();
    showScreen(SCREEN_FLIGHT);
    session.events.keyDown(KC_W);
    // The old key no longer thrusts once the new one is bound.
    EXPECT_FALSE(game.controls->held(ACTION_THRUST)) << "W no longer thrusts";
    session.events.keyUp(KC_W);
    session.events.keyDown(KC_E);
    EXPECT_TRUE(game.controls->held(ACTION_THRUST));
    session.events.keyUp(KC_E);
    EXPECT_FALSE(game.controls->held(ACTION_THRUST));
}

struct RefusedCase {
    int key;
    const char* word;
};

// Another flight action's key, and keys that pause, skip or stop the turn in flight.
const RefusedCase kRefused[] = {
    {KC_SPACE, "Space is in use for Lasers: Thrust keeps W."},
    {KC_A, "A is in use for Roll left: Thrust keeps W."},
    {KC_DOWN, "Down arrow is in use for Nose up: Thrust keeps W."},
    {KC_P, "P is in use for Pause: Thrust keeps W."},
    {KC_K, "K is in use for Skip: Thrust keeps W."},
    {KC_C, "C is in use for Stop the turn: Thrust keeps W."},
};

TEST(OptionsScreen, AKeyInUseIsRefusedWithAWordOnScreenAndNothingElseHappens) {
    for (const RefusedCase& c : kRefused) {
        SCOPED_TRACE(c.word);
        HeadlessGame session;
        openOptionsInEnglish(session);
        const int thrust = keyRowOf(ACTION_THRUST);
        selectRow(session, thrust);
        session.clearTrace();
        session.key(KC_RETURN);
        // Each refused key is pressed while waiting, so the screen catches it instead of letting
        // it act.
        session.key(c.key);
        EXPECT_EQ(statusShown(), c.word);
        EXPECT_EQ(keyForAction(ACTION_THRUST), KC_W);
        EXPECT_EQ(shown(thrust), "W");
        // A refused key ends the waiting as well, and the binding stays W.
        EXPECT_FALSE(game.options->waitingForKey);
        // The key was caught whole: its click neither paused, skipped nor moved the selection.
        EXPECT_FALSE(game.paused);
        // introPending still being true shows that K did not skip the introduction.
        EXPECT_TRUE(game.dialogManager->introPending);
        // Down arrow, though refused, did not move the selection.
        EXPECT_EQ(game.options->selectedRow, thrust);
        EXPECT_TRUE(session.traced("setting").empty());
        EXPECT_EQ(fileOf(session), "");
        // The word goes with the next move.
        session.key(KC_UP);
        // Any next key, here Up, clears the refusal word from the status line.
        EXPECT_EQ(statusShown(), "");
    }
}

// Return is the key that asks for a new key; caught, it is a key like any other.
TEST(OptionsScreen, ReturnCanBeTheNewKeyAndEscGivesUpWaiting) {
    HeadlessGame session;
    openOptionsInEnglish(session);
    const int lasers = keyRowOf(ACTION_LASERS);
    selectRow(session, lasers);
    session.key(KC_RETURN);
    // The second Return is caught as the new key for lasers instead of starting another wait.
    session.key(KC_RETURN);
    EXPECT_FALSE(game.options->waitingForKey) << "the caught Return did not ask again";
    EXPECT_EQ(keyForAction(ACTION_LASERS), KC_RETURN);
    EXPECT_EQ(shown(lasers), "Return");

    session.key(KC_RETURN);
    // Return starts waiting again and Esc gives it up; the Return binding stays and the screen
    // stays open.
    session.key(KC_ESCAPE);
    EXPECT_FALSE(game.options->waitingForKey);
    EXPECT_EQ(keyForAction(ACTION_LASERS), KC_RETURN);
    EXPECT_EQ(game.screen, SCREEN_OPTIONS) << "the Esc that gave up waiting stays on the screen";
}

TEST(OptionsScreen, DefaultKeysUndoesEveryRebinding) {
    HeadlessGame session;
    openOptionsInEnglish(session);
    selectRow(session, keyRowOf(ACTION_THRUST));
    // Two actions are rebound first, Thrust to E and Nose up to S.
    session.key(KC_RETURN);
    session.key(KC_E);
    selectRow(session, keyRowOf(ACTION_NOSE_UP));
    session.key(KC_RETURN);
    session.key(KC_S);
    session.clearTrace();
    selectRow(session, rowOf(DEFAULT_KEYS_ROW));
    session.key(KC_RETURN);
    // After the reset, every held action is back on its default key.
    for (int action = 0; action < HELD_ACTION_COUNT; ++action)
        EXPECT_EQ(keyForAction(static_cast<Action>(action)),
                  defaultKeyForAction(static_cast<Action>(action)));
    // Only the two rebound actions are traced; keys already at their defaults add no records.
    EXPECT_EQ(settingsTraced(session), (std::vector<std::string>{"key.thrust=W", "key.noseUp=DOWN"}));
    EXPECT_EQ(statusShown(), "Every key is back to its default.");
    EXPECT_EQ(shown(keyRowOf(ACTION_THRUST)), "W");
    const std::string file = fileOf(session);
    EXPECT_NE(file.find("key.thrust = W\n"), std::string::npos) << file;
    EXPECT_NE(file.find("key.noseUp = DOWN\n"), std::string::npos) << file;
}

TEST(OptionsScreen, ThePlayersSavedSettingsAreThereFromTheStart) {
    const std::map<std::string, std::string> files = {
        {"settings.cfg", "musicVolume = 3\neffectsVolume = 6\nmouseSensitivity = 2\ninvertY = yes\n"
                         "padDeadZone = 30\nkey.thrust = E\n"}};
    HeadlessGame session(files);
    EXPECT_FLOAT_EQ(game.soundManager->musicShare, 0.3f);
    EXPECT_FLOAT_EQ(game.soundManager->effectsShare, 0.6f);
    EXPECT_FLOAT_EQ(game.controls->preferences.mouseSensitivity, 2.0f);
    EXPECT_TRUE(game.controls->preferences.invertY);
    EXPECT_FLOAT_EQ(game.controls->preferences.stickDeadZone, 0.3f);
    EXPECT_EQ(keyForAction(ACTION_THRUST), KC_E);
    openOptions(session);
    EXPECT_EQ(shown(rowOf("musicVolume")), "3");
    // A sensitivity of 2 is shown with a "×" after the number.
    EXPECT_EQ(shown(rowOf("mouseSensitivity")), "2\u00d7");
    EXPECT_EQ(shown(keyRowOf(ACTION_THRUST)), "E");
}

// The skip key in the menu readies the first briefing behind it; a visit to the options leaves
// that as it was.
TEST(OptionsScreen, AVisitLeavesTheMenusFlagsAsTheyWere) {
    HeadlessGame session;
    // K in the menu readies the first briefing, and the ASSERT below shows that dialogPending is
    // then false.
    session.key(KC_K);
    ASSERT_FALSE(legacyFlags().dialogPending);
    session.clearTrace();
    openOptions(session);
    session.key(KC_ESCAPE);
    EXPECT_FALSE(legacyFlags().dialogPending);
    EXPECT_TRUE(legacyFlags().presentationMode);
    // No "flags" record is traced, so the visit neither set nor reset any flag.
    EXPECT_TRUE(session.traced("flags").empty());
}

TEST(OptionsScreen, APauseHoldsTheScreenAndPEndsItEvenWhileAKeyIsAwaited) {
    HeadlessGame session;
    openOptions(session);
    session.key(KC_P);
    ASSERT_TRUE(game.paused);
    // Left while paused must leave the music volume at MAX_VOLUME.
    session.key(KC_LEFT);
    EXPECT_EQ(settings.musicVolume, MAX_VOLUME) << "nothing changes while paused";
    session.key(KC_P);
    ASSERT_FALSE(game.paused);

    selectRow(session, keyRowOf(ACTION_THRUST));
    session.key(KC_RETURN);
    // Losing focus pauses the game while a key is still awaited.
    game.controls->focusLost();
    ASSERT_TRUE(game.paused);
    // P ends the pause instead of being caught as the new key, and the wait goes on.
    session.key(KC_P);
    EXPECT_FALSE(game.paused) << "P ended the pause instead of being caught";
    EXPECT_TRUE(game.options->waitingForKey);
    // Once the pause is over, the next key is the one caught, and Thrust is bound to T.
    session.key(KC_T);
    EXPECT_EQ(keyForAction(ACTION_THRUST), KC_T);
}

} // namespace
