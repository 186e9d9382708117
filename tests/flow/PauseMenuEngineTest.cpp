// The pause menu on the headless game, played with the keys a player would press: Esc opens it
// over every screen but the main menu, the game frozen under it as P freezes it; its entries
// resume, open the options (and come back), restart the mission from its briefing, go back to the
// main menu with the story rewound, or quit. And the quit command, which ends the game from
// anywhere at once.
#include "support/HeadlessGame.h"

#include "app/FlagTrace.h"
#include "app/GameApplication.h"
#include "audio/SoundFiles.h"
#include "audio/SoundManager.h"
#include "base/Automation.h"
#include "base/SaveFile.h"
#include "flow/GameController.h"
#include "flow/PauseMenu.h"
#include "flow/ScreenFlow.h"
#include "input/Bindings.h"
#include "input/Controls.h"
#include "options/OptionsScreen.h"
#include "options/Settings.h"
#include "platform/KeyCodes.h"
#include "session/AppState.h"
#include "ships/EnemyShip.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "story/DialogManager.h"
#include "story/Presentation.h"
#include "world/Level.h"

#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The button mask that session.click takes; one left click reads on past a debrief card and each
// line of a briefing.
const int LEFT = MouseEvent::BUTTON0_MASK;
// Seconds of game time passed to each session.frame call.
const float FRAME = 0.05f;

// One introduction scene keeps the introduction short; the briefings are two lines each.
std::map<std::string, std::string> shortStory() {
    // Handed to HeadlessGame, keyed by story file name. freshStart and the tests that compare
    // against it must both build their sessions from this same story, or the traced introductions
    // differ.
    return {{"DialogMission.xml", briefingsXml()},
            {"PresentationGame.xml",
             "<presentation><scene material=\"Tholm/Intro1\">The only scene</scene></presentation>"}};
}

// Returns the save file's whole text, or "(no file)" when it cannot be opened. That lets a test
// expect "no save was written" as an ordinary string, as kLeftScreens does.
std::string saveFileContent(const HeadlessGame& session) {
    std::ifstream in(session.folder + "/" + SAVE_FILE_NAME);
    if (!in)
        return "(no file)";
    // rdbuf copies the file byte for byte, newline included, so "2\n" compares as written.
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Mission N in flight against its first wave: the opening cut-scene skipped.
void fight(HeadlessGame& session, int mission) {
    // The first frame puts the mission's opening cut-scene on screen (cutScene checks exactly
    // that). K then skips it into flight with the first wave out.
    session.startMission(mission);
    session.frame(FRAME);
    session.key(KC_K);
    ASSERT_EQ(game.screen, SCREEN_FLIGHT);
    ASSERT_FALSE(session.level()->enemies.empty());
}

void cutScene(HeadlessGame& session, int mission) {
    session.startMission(mission);
    session.frame(FRAME);
    ASSERT_EQ(game.screen, SCREEN_CUTSCENE);
}

// The mission lost and its debrief read: the defeat dialog.
void lose(HeadlessGame& session, int mission) {
    // Spawning a wave first means the mission is in flight. With both the player's and the
    // partner's lifeState at -1, the next frame ends it in a debrief, and one click reads that
    // into the defeat dialog.
    Level* level = session.startMission(mission);
    level->spawnNextWave();
    level->mainShip->lifeState = -1;
    level->partnerShip->lifeState = -1;
    session.frame(FRAME);
    ASSERT_EQ(game.screen, SCREEN_DEBRIEF);
    session.click(LEFT);
    ASSERT_EQ(game.screen, SCREEN_DEFEAT);
}

// The mission won: its debrief card.
void win(HeadlessGame& session, int mission) {
    // Each wave is spawned and cleared until none is left. The following frame then finds the
    // mission won and shows its debrief.
    Level* level = session.startMission(mission);
    while (level->hasMoreWaves()) {
        level->spawnNextWave();
        level->enemies.clear();
    }
    session.frame(FRAME);
    ASSERT_EQ(game.screen, SCREEN_DEBRIEF);
}

void credits(HeadlessGame& session) {
    // Continues from a save holding 8. Two clicks then read the lines between it and the credits.
    session.continueFrom("8\n");
    session.click(LEFT);
    session.click(LEFT);
    ASSERT_EQ(game.screen, SCREEN_CREDITS);
}

// A copy of the entries the open menu offers, in row order, for comparison with WITH_RESTART or
// WITHOUT_RESTART.
std::vector<PauseEntry> offeredEntries() {
    return game.pauseMenu->offered;
}

// Down (or up) to the entry, as a player would.
void highlight(HeadlessGame& session, PauseEntry entry) {
    // Compares PauseEntry values, so it relies on the offered rows standing in enum order, as both
    // entry lists do. Each loop is capped at PAUSE_ENTRY_COUNT presses, so an entry that is not
    // offered ends at the ASSERT instead of looping forever. For example, in a briefing
    // PAUSE_MAIN_MENU takes two Down presses: Options, then Main menu.
    for (size_t step = 0; step < PAUSE_ENTRY_COUNT && game.pauseMenu->highlighted() < entry; ++step)
        session.key(KC_DOWN);
    for (size_t step = 0; step < PAUSE_ENTRY_COUNT && game.pauseMenu->highlighted() > entry; ++step)
        session.key(KC_UP);
    ASSERT_EQ(game.pauseMenu->highlighted(), entry);
}

// Needs the menu closed and a screen other than the main menu, where Esc quits instead of opening
// it.
void choose(HeadlessGame& session, PauseEntry entry) {
    session.key(KC_ESCAPE);
    ASSERT_EQ(game.pauseMenuState, PAUSE_MENU_ENTRIES);
    highlight(session, entry);
    session.key(KC_RETURN);
}

// The "action" field of each pauseMenu trace record, in order, so a test can check the whole
// sequence, such as {"open", "resume"}.
std::vector<std::string> pauseMenuActions(const HeadlessGame& session) {
    std::vector<std::string> actions;
    for (const TraceRecord& record : session.traced("pauseMenu"))
        actions.push_back(record.at("action"));
    return actions;
}

// Whether the sound is held: every channel that plays (the introduction's music, the chapter
// music and the last effect) is paused, and something plays.
bool soundHeld() {
    SoundManager* sound = game.soundManager;
    bool playing = false;
    bool allPaused = true;
    for (SoundChannel channel : {sound->musicChannel, sound->effectChannel}) {
        bool paused = false;
        // A channel whose paused state cannot be read counts as not playing. It neither proves nor
        // breaks the hold.
        if (sound->system->getPaused(channel, &paused) != SOUND_OK)
            continue;
        playing = true;
        allPaused = allPaused && paused;
    }
    // Requiring that something plays keeps a silent game from passing as held. The manager's own
    // paused flag must agree with the channels.
    return playing && allPaused && sound->paused;
}

// Offered only where a mission can be restarted: flight, cut-scene and the defeat dialog, per
// kScreens.
const std::vector<PauseEntry> WITH_RESTART = {PAUSE_RESUME, PAUSE_OPTIONS, PAUSE_RESTART, PAUSE_MAIN_MENU,
                                              PAUSE_QUIT};
// The same rows less Restart, for the introduction, a briefing, a debrief and the credits.
const std::vector<PauseEntry> WITHOUT_RESTART = {PAUSE_RESUME, PAUSE_OPTIONS, PAUSE_MAIN_MENU, PAUSE_QUIT};

// One screen the menu opens over. enter drives a fresh session there, and entries points at the
// rows the menu must offer on it.
struct ScreenCase {
    const char* name;
    void (*enter)(HeadlessGame& session);
    GameScreen screen;
    const std::vector<PauseEntry>* entries;
};

// Every case starts on a new session's main menu. Return there begins the introduction, as
// freshStart also relies on.
const ScreenCase kScreens[] = {
    {"introduction", [](HeadlessGame& s) { s.key(KC_RETURN); }, SCREEN_INTRODUCTION, &WITHOUT_RESTART},
    {"briefing", [](HeadlessGame& s) { s.continueFrom("3\n"); }, SCREEN_BRIEFING, &WITHOUT_RESTART},
    {"flight", [](HeadlessGame& s) { fight(s, 2); }, SCREEN_FLIGHT, &WITH_RESTART},
    {"cut-scene", [](HeadlessGame& s) { cutScene(s, 2); }, SCREEN_CUTSCENE, &WITH_RESTART},
    {"defeat", [](HeadlessGame& s) { lose(s, 2); }, SCREEN_DEFEAT, &WITH_RESTART},
    {"debrief", [](HeadlessGame& s) { win(s, 2); }, SCREEN_DEBRIEF, &WITHOUT_RESTART},
    {"credits", credits, SCREEN_CREDITS, &WITHOUT_RESTART},
};

// The menu lies over the screen: the screen, its flags and everything under it stay as they
// were, frozen, with the music paused and the pointer free, until Esc lets the game go on.
TEST(PauseMenu, EscOpensItOverEveryScreenButTheMainMenuAndEscAgainResumes) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        HeadlessGame session(shortStory());
        c.enter(session);
        ASSERT_EQ(game.screen, c.screen);
        // One frame on the screen, then its flag changes traced and the trace cleared. Without
        // that, flags set on the way in would show up as changes under the menu.
        session.frame(FRAME);
        traceFlagsIfChanged(); // as the loop does after each frame
        session.clearTrace();

        session.key(KC_ESCAPE);
        EXPECT_EQ(game.pauseMenuState, PAUSE_MENU_ENTRIES);
        EXPECT_EQ(game.screen, c.screen);
        EXPECT_TRUE(game.paused);
        EXPECT_TRUE(game.pauseMenu->overlay->isVisible());
        EXPECT_EQ(offeredEntries(), *c.entries);
        EXPECT_EQ(game.pauseMenu->highlighted(), PAUSE_RESUME);
        EXPECT_EQ(pauseMenuActions(session), std::vector<std::string>{"open"});
        EXPECT_EQ(session.traced("paused").size(), 1u);
        EXPECT_TRUE(soundHeld());
        EXPECT_FALSE(mouseCaptureWanted());
        EXPECT_FALSE(game.controls->quit);

        // stepNumber counts the frames that advance the game. Under the menu session.frame still
        // returns true (the loop goes on), yet the count must stay put.
        const long steps = automation.stepNumber;
        EXPECT_TRUE(session.frame(FRAME));
        EXPECT_EQ(automation.stepNumber, steps) << "nothing advances under the menu";
        EXPECT_TRUE(session.traced("flags").empty());

        session.key(KC_ESCAPE);
        EXPECT_EQ(game.pauseMenuState, PAUSE_MENU_CLOSED);
        EXPECT_FALSE(game.paused);
        EXPECT_FALSE(game.pauseMenu->overlay->isVisible());
        EXPECT_EQ(game.screen, c.screen);
        EXPECT_EQ(pauseMenuActions(session), (std::vector<std::string>{"open", "resume"}));
        EXPECT_EQ(session.traced("resumed").size(), 1u);
        EXPECT_FALSE(soundHeld());
        EXPECT_TRUE(session.frame(FRAME));
        // Exactly one step for one frame after resuming, so the menu held nothing back that now
        // runs at once.
        EXPECT_EQ(automation.stepNumber, steps + 1) << "the game goes on";
        EXPECT_TRUE(session.traced("flags").empty());
        EXPECT_FALSE(game.controls->quit);
    }
}

TEST(PauseMenu, OnTheMainMenuEscStillQuitsAtOnce) {
    HeadlessGame session;
    // No menu opens here. quit is set at once and the next frame returns false, ending the loop.
    session.key(KC_ESCAPE);
    EXPECT_TRUE(game.controls->quit);
    EXPECT_EQ(game.pauseMenuState, PAUSE_MENU_CLOSED);
    EXPECT_TRUE(pauseMenuActions(session).empty());
    EXPECT_FALSE(session.frame(FRAME));
}

// One way of closing the menu; give is sent while Resume is highlighted.
struct ResumeWay {
    const char* name;
    void (*give)(HeadlessGame& session);
};

// Resume is the highlighted entry when the menu opens.
const ResumeWay kResumeWays[] = {
    {"Esc", [](HeadlessGame& s) { s.key(KC_ESCAPE); }},
    {"Return on Resume", [](HeadlessGame& s) { s.key(KC_RETURN); }},
    {"a click on Resume", [](HeadlessGame& s) { s.click(LEFT); }},
    {"P", [](HeadlessGame& s) { s.key(KC_P); }},
};

TEST(PauseMenu, EscReturnAClickOrPResumeTheFlightWhereItStood) {
    for (const ResumeWay& way : kResumeWays) {
        SCOPED_TRACE(way.name);
        HeadlessGame session;
        fight(session, 1);
        session.key(KC_ESCAPE);
        // The position is taken with the menu already open, so any drift under the menu or on
        // resuming shows.
        const Ogre::Vector3 where = session.level()->mainShip->shipNode->getPosition();
        session.events.keyDown(KC_W); // a key held while the menu is up does not count
        session.frame(FRAME);
        session.clearTrace();

        way.give(session);
        EXPECT_FALSE(game.paused);
        EXPECT_EQ(game.pauseMenuState, PAUSE_MENU_CLOSED);
        EXPECT_EQ(game.screen, SCREEN_FLIGHT);
        // The frame run under the menu must not have moved the ship.
        EXPECT_EQ(session.level()->mainShip->shipNode->getPosition(), where);
        EXPECT_FALSE(game.controls->held(ACTION_THRUST));
        EXPECT_EQ(pauseMenuActions(session), std::vector<std::string>{"resume"});
        EXPECT_TRUE(mouseCaptureWanted());
        EXPECT_TRUE(session.traced("retry").empty());
        session.events.keyUp(KC_W);
    }
}

// The plain pause is P's; Esc over it brings the menu, and Resume ends both.
TEST(PauseMenu, EscOverThePlainPauseBringsTheMenuOverIt) {
    HeadlessGame session;
    fight(session, 1);
    session.key(KC_P);
    ASSERT_TRUE(game.paused);
    session.clearTrace();

    session.key(KC_ESCAPE);
    EXPECT_EQ(game.pauseMenuState, PAUSE_MENU_ENTRIES);
    EXPECT_TRUE(game.paused);
    // P already paused the game, so the menu adds no second "paused" record. Likewise, Return on
    // Resume ends both pauses with one "resumed".
    EXPECT_TRUE(session.traced("paused").empty()) << "paused once";
    session.key(KC_RETURN);
    EXPECT_FALSE(game.paused);
    EXPECT_EQ(session.traced("resumed").size(), 1u);
}

TEST(PauseMenu, UpAndDownChooseAndStopAtTheEnds) {
    HeadlessGame session;
    fight(session, 1);
    session.key(KC_ESCAPE);
    // Up on the first row stays there.
    session.key(KC_UP);
    EXPECT_EQ(game.pauseMenu->highlighted(), PAUSE_RESUME);
    session.key(KC_DOWN);
    EXPECT_EQ(game.pauseMenu->highlighted(), PAUSE_OPTIONS);
    // The highlighted row shows green and the others do not.
    EXPECT_EQ(game.pauseMenu->rows[1]->getColour(), Ogre::ColourValue::Green);
    EXPECT_NE(game.pauseMenu->rows[0]->getColour(), Ogre::ColourValue::Green);
    // Seven presses from Options pass the last row. The highlight stops on Quit, the fifth row.
    for (int press = 0; press < 7; ++press)
        session.key(KC_DOWN);
    EXPECT_EQ(game.pauseMenu->highlighted(), PAUSE_QUIT);
    EXPECT_EQ(game.pauseMenu->rows[4]->getColour(), Ogre::ColourValue::Green);
    EXPECT_TRUE(game.paused);
    // A highlighted Quit only waits; it takes effect on Return.
    EXPECT_FALSE(game.controls->quit) << "only Return takes an entry";
}

struct LanguageCase {
    const char* name;
    bool english;
    void (*enter)(HeadlessGame& session);
    const char* title;
    std::vector<std::string> entries;
};

// The full five-row case must come before the four-row one, because the test reads the full
// backdrop height from it.
const LanguageCase kLanguages[] = {
    {"English, in flight",
     true,
     [](HeadlessGame& s) { fight(s, 1); },
     "Paused",
     {"Resume", "Options", "Restart mission", "Main menu", "Quit"}},
    {"Italian, in flight",
     false,
     [](HeadlessGame& s) { fight(s, 1); },
     "Pausa",
     {"Riprendi", "Opzioni", "Ricomincia la missione", "Menu principale", "Esci dal gioco"}},
    {"English, in a briefing",
     true,
     [](HeadlessGame& s) { s.continueFrom("3\n"); },
     "Paused",
     {"Resume", "Options", "Main menu", "Quit"}},
};

// The menu speaks the story's language, chosen on the main menu; where there is no mission to
// restart, its row is gone and the backdrop is shorter by one row.
TEST(PauseMenu, ItSpeaksTheStorysLanguageAndShowsOnlyTheEntriesOffered) {
    // Set by the first case offering every entry and used by the shorter cases after it.
    float fullHeight = 0;
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.name);
        HeadlessGame session(shortStory());
        // The Language entry on the main menu with Right switches to English. Without it the game
        // stays in Italian, which the ASSERT checks.
        if (c.english) {
            session.selectMenuEntry(MENU_LANGUAGE);
            session.key(KC_RIGHT);
        }
        ASSERT_EQ(game.english, c.english);
        c.enter(session);
        session.key(KC_ESCAPE);

        EXPECT_EQ(std::string(game.pauseMenu->title->getCaption()), c.title);
        const std::vector<Ogre::OverlayElement*>& rows = game.pauseMenu->rows;
        ASSERT_EQ(rows.size(), size_t(PAUSE_ENTRY_COUNT));
        for (size_t row = 0; row < rows.size(); ++row) {
            SCOPED_TRACE(row);
            // The row widgets always number PAUSE_ENTRY_COUNT. Those past the offered count are
            // hidden, and the captions of the shown ones carry three leading spaces.
            const bool used = row < c.entries.size();
            EXPECT_EQ(rows[row]->isVisible(), used);
            if (used) {
                EXPECT_EQ(std::string(rows[row]->getCaption()), "   " + c.entries[row]);
            }
        }
        const float height = game.pauseMenu->backdrop->getHeight();
        if (c.entries.size() == PAUSE_ENTRY_COUNT) {
            fullHeight = height;
            continue;
        }
        // With four entries the backdrop is the five-row height less one row's height.
        EXPECT_FLOAT_EQ(height, fullHeight - rows[0]->getHeight());
    }
}

// The options open over the frozen flight and take every key they take over the main menu,
// a rebinding included; Esc in them comes back to the pause menu, not to the main menu.
TEST(PauseMenu, OptionsOpenFromItOverTheFrozenGameAndEscComesBackToIt) {
    HeadlessGame session;
    fight(session, 1);
    // Checked first, so the HUD being hidden under the options below means something.
    ASSERT_TRUE(game.missionOverlay->isVisible());
    session.key(KC_ESCAPE);
    highlight(session, PAUSE_OPTIONS);
    session.clearTrace();

    session.key(KC_RETURN);
    EXPECT_EQ(game.pauseMenuState, PAUSE_MENU_OPTIONS);
    EXPECT_EQ(game.screen, SCREEN_FLIGHT);
    EXPECT_TRUE(game.paused);
    EXPECT_TRUE(game.options->overlay->isVisible());
    EXPECT_FALSE(game.pauseMenu->overlay->isVisible());
    EXPECT_FALSE(game.presentation->menuOverlay->isVisible());
    EXPECT_FALSE(game.missionOverlay->isVisible()) << "the HUD would show through";
    EXPECT_EQ(pauseMenuActions(session), std::vector<std::string>{"options"});

    // Row 0 is music volume. One Left lowers it from MAX_VOLUME by one, showing the options take
    // keys over the pause.
    game.options->selectedRow = 0; // music volume
    session.key(KC_LEFT);
    EXPECT_EQ(settings.musicVolume, MAX_VOLUME - 1);
    // Walks down to the row bound to thrust, capped at SETTING_ROW_COUNT presses. Return then
    // waits for a key, and Q is caught as the new binding.
    for (int step = 0;
         step < SETTING_ROW_COUNT && settingRows[game.options->selectedRow].held != ACTION_THRUST; ++step)
        session.key(KC_DOWN);
    session.key(KC_RETURN);
    session.key(KC_Q);
    EXPECT_EQ(keyForAction(ACTION_THRUST), KC_Q) << "a key is caught over the pause";
    session.key(KC_P);
    EXPECT_EQ(game.pauseMenuState, PAUSE_MENU_OPTIONS) << "P does nothing in the options";
    EXPECT_TRUE(game.paused);

    // Esc goes back to the pause menu with Options still highlighted and the HUD restored, not to
    // the main menu. The game stays paused.
    session.key(KC_ESCAPE);
    EXPECT_EQ(game.pauseMenuState, PAUSE_MENU_ENTRIES);
    EXPECT_FALSE(game.options->overlay->isVisible());
    EXPECT_TRUE(game.pauseMenu->overlay->isVisible());
    EXPECT_TRUE(game.missionOverlay->isVisible());
    EXPECT_EQ(game.pauseMenu->highlighted(), PAUSE_OPTIONS);
    EXPECT_EQ(game.screen, SCREEN_FLIGHT);
    EXPECT_TRUE(game.paused);
    EXPECT_FALSE(game.controls->quit);

    // A second Esc resumes the flight from the pause menu.
    session.key(KC_ESCAPE);
    EXPECT_FALSE(game.paused);
    EXPECT_EQ(game.screen, SCREEN_FLIGHT);
}

struct RestartCase {
    const char* name;
    void (*enter)(HeadlessGame& session, int mission);
    // The defeat dialog's restart also traces one "retry" record; the others trace none.
    bool retry; // the defeat dialog's own retry
};

const RestartCase kRestarts[] = {
    {"flight", fight, false},
    {"cut-scene", cutScene, false},
    {"defeat", lose, true},
};

// The mission again from its briefing, the level gone first; the save file keeps what it had.
TEST(PauseMenu, RestartFliesTheMissionAgainFromItsBriefing) {
    for (const RestartCase& c : kRestarts) {
        SCOPED_TRACE(c.name);
        const int mission = 3;
        HeadlessGame session(shortStory());
        // A save written before the mission. Restart must leave the file exactly as entering the
        // screen left it.
        session.writeFile(SAVE_FILE_NAME, "5\n");
        c.enter(session, mission);
        const std::string saved = saveFileContent(session);
        session.clearTrace();

        choose(session, PAUSE_RESTART);
        // The level is released at once on choosing, not on a later frame.
        EXPECT_EQ(session.level(), nullptr);
        EXPECT_EQ(game.screen, SCREEN_BRIEFING);
        // The trace's flags as a briefing after a flight has always shown them: no level to start
        // until the briefing ends.
        EXPECT_TRUE(legacyFlags().dialogMode);
        EXPECT_FALSE(legacyFlags().startLevel);
        EXPECT_FALSE(game.paused);
        EXPECT_EQ(game.pauseMenuState, PAUSE_MENU_CLOSED);
        EXPECT_FALSE(game.pauseMenu->overlay->isVisible());
        EXPECT_FALSE(game.dialogManager->defeatMode);
        EXPECT_EQ(pauseMenuActions(session), (std::vector<std::string>{"open", "restart"}));
        EXPECT_EQ(session.traced("retry").size(), c.retry ? 1u : 0u);
        const std::vector<TraceRecord> lines = session.traced("dialog");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].at("text"), "Briefing " + std::to_string(mission - 1) + " line 0");
        EXPECT_EQ(saveFileContent(session), saved);

        session.click(LEFT);
        session.click(LEFT); // the briefing ends
        // The level is built within a few frames after the two-line briefing ends. It must be the
        // same mission number.
        for (int frame = 0; frame < 3 && !session.level(); ++frame)
            session.frame(FRAME);
        ASSERT_NE(session.level(), nullptr);
        EXPECT_EQ(session.level()->mission->number, mission);
        EXPECT_FALSE(game.controls->quit);
    }
}

struct LeftScreen {
    const char* name;
    void (*enter)(HeadlessGame& session);
    // The save as the way there left it. For mission 3, losing leaves "2\n", winning "3\n", and
    // flying or watching a cut-scene writes none; Main menu must not change it.
    const char* save; // the save file as the way there left it
};

const LeftScreen kLeftScreens[] = {
    {"flight", [](HeadlessGame& s) { fight(s, 3); }, "(no file)"},
    {"cut-scene", [](HeadlessGame& s) { cutScene(s, 3); }, "(no file)"},
    {"defeat", [](HeadlessGame& s) { lose(s, 3); }, "2\n"},
    {"debrief", [](HeadlessGame& s) { win(s, 3); }, "3\n"},
    {"credits", credits, "8\n"},
    {"introduction", [](HeadlessGame& s) { s.key(KC_RETURN); }, "(no file)"},
};

// What Start traces in a game just started: the introduction from its first picture.
std::vector<TraceRecord> freshStart() {
    // A separate session built from the same short story, pressing Return on its main menu. The
    // dialog records come first, then the introStage records; the test assembles its own lines in
    // that same order.
    HeadlessGame fresh(shortStory());
    fresh.clearTrace();
    fresh.key(KC_RETURN);
    std::vector<TraceRecord> lines = fresh.traced("dialog");
    for (const TraceRecord& stage : fresh.traced("introStage"))
        lines.push_back(stage);
    return lines;
}

// Whatever the story had come to, Start after Main menu tells it from the introduction, as
// in a game just started.
TEST(PauseMenu, MainMenuBringsTheMenuBackAndStartBeginsANewGame) {
    const std::vector<TraceRecord> expected = freshStart();
    // Guards against an empty expected list, which would make the line-by-line comparison pass
    // vacuously.
    ASSERT_FALSE(expected.empty());
    for (const LeftScreen& left : kLeftScreens) {
        SCOPED_TRACE(left.name);
        HeadlessGame session(shortStory());
        left.enter(session);
        session.clearTrace();

        choose(session, PAUSE_MAIN_MENU);
        EXPECT_EQ(game.screen, SCREEN_MENU);
        EXPECT_EQ(session.level(), nullptr);
        EXPECT_FALSE(game.paused);
        EXPECT_EQ(game.pauseMenuState, PAUSE_MENU_CLOSED);
        EXPECT_TRUE(game.presentation->menuOverlay->isVisible());
        EXPECT_FALSE(game.storyOverlay->isVisible());
        EXPECT_FALSE(game.missionOverlay->isVisible());
        // Mission number 0 means the story has been rewound, not just hidden behind the menu.
        EXPECT_EQ(game.missionNumber, 0);
        EXPECT_TRUE(legacyFlags().presentationMode);
        EXPECT_TRUE(legacyFlags().dialogPending);
        // The last music record must start the menu music; soundHeld below confirms it is not left
        // paused.
        const std::vector<TraceRecord> music = session.traced("music");
        ASSERT_FALSE(music.empty());
        EXPECT_EQ(music.back().at("action"), "play");
        EXPECT_EQ(music.back().at("file"), MENU_MUSIC_FILE);
        EXPECT_FALSE(soundHeld());
        EXPECT_EQ(pauseMenuActions(session), (std::vector<std::string>{"open", "mainMenu"}));
        EXPECT_EQ(saveFileContent(session), left.save);
        // The game loop goes on after returning to the main menu.
        EXPECT_TRUE(session.frame(FRAME));

        session.clearTrace();
        session.selectMenuEntry(MENU_START);
        session.key(KC_RETURN);
        EXPECT_EQ(game.screen, SCREEN_INTRODUCTION);
        std::vector<TraceRecord> started = session.traced("dialog");
        for (const TraceRecord& stage : session.traced("introStage"))
            started.push_back(stage);
        EXPECT_EQ(started.size(), expected.size());
        for (size_t line = 0; line < started.size() && line < expected.size(); ++line) {
            TraceRecord a = started[line];
            TraceRecord b = expected[line];
            // Both fields are dropped from both sides before comparing, so the records must agree
            // on everything else.
            for (const char* measured : {"frame", "musicPosition"}) {
                a.erase(measured);
                b.erase(measured);
            }
            EXPECT_EQ(a, b) << "line " << line;
        }
        EXPECT_FALSE(game.dialogManager->creditsMode);
        EXPECT_TRUE(game.dialogManager->mainElement->isVisible());
    }
}

TEST(PauseMenu, MainMenuThenContinueResumesFromTheSaveFile) {
    HeadlessGame session(shortStory());
    // A save of "2\n" gives briefing 2; its two clicks and one frame build mission 3.
    session.continueFrom("2\n"); // briefing 2, then mission 3
    session.click(LEFT);
    session.click(LEFT);
    session.frame(FRAME);
    ASSERT_NE(session.level(), nullptr);
    ASSERT_EQ(session.level()->mission->number, 3);

    choose(session, PAUSE_MAIN_MENU);
    ASSERT_EQ(game.screen, SCREEN_MENU);
    // Leaving mid-mission keeps the save at "2\n", so Continue returns to briefing 2 from the
    // "mission" dialog document.
    EXPECT_EQ(saveFileContent(session), "2\n");
    session.clearTrace();
    session.selectMenuEntry(MENU_CONTINUE);
    session.key(KC_RETURN);

    EXPECT_EQ(game.screen, SCREEN_BRIEFING);
    const std::vector<TraceRecord> lines = session.traced("dialog");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("document"), "mission");
    EXPECT_EQ(lines[0].at("text"), "Briefing 2 line 0");
}

TEST(PauseMenu, QuitEndsTheLoopAndWritesNothing) {
    HeadlessGame session;
    fight(session, 2);
    session.clearTrace();

    choose(session, PAUSE_QUIT);
    EXPECT_TRUE(game.controls->quit);
    EXPECT_EQ(pauseMenuActions(session), (std::vector<std::string>{"open", "quit"}));
    // The paused state does not keep the loop going. This frame returns false, the music is
    // released and the level freed, with no save written.
    EXPECT_FALSE(session.frame(FRAME)) << "the loop ends after this frame, paused as it is";
    EXPECT_TRUE(game.soundManager->musicReleased);
    EXPECT_EQ(session.level(), nullptr);
    EXPECT_EQ(saveFileContent(session), "(no file)");
}

struct QuitCase {
    const char* name;
    void (*enter)(HeadlessGame& session);
};

// Every place the game can stand, including the plain pause, the pause menu and the options over
// it.
const QuitCase kQuitCases[] = {
    {"main menu", [](HeadlessGame&) {}},
    {"options",
     [](HeadlessGame& s) {
         s.selectMenuEntry(MENU_OPTIONS);
         s.key(KC_RETURN);
     }},
    {"introduction", [](HeadlessGame& s) { s.key(KC_RETURN); }},
    {"briefing", [](HeadlessGame& s) { s.continueFrom("3\n"); }},
    {"flight", [](HeadlessGame& s) { fight(s, 2); }},
    {"cut-scene", [](HeadlessGame& s) { cutScene(s, 2); }},
    {"defeat", [](HeadlessGame& s) { lose(s, 2); }},
    {"debrief", [](HeadlessGame& s) { win(s, 2); }},
    {"credits", credits},
    {"paused",
     [](HeadlessGame& s) {
         fight(s, 2);
         s.key(KC_P);
     }},
    {"pause menu",
     [](HeadlessGame& s) {
         fight(s, 2);
         s.key(KC_ESCAPE);
     }},
    {"options over the pause",
     [](HeadlessGame& s) {
         fight(s, 2);
         choose(s, PAUSE_OPTIONS);
     }},
};

// Over a briefing the options hide the dialog board, and the board comes back with the menu.
TEST(PauseMenu, OptionsOverABriefingHideTheBoardUntilTheyClose) {
    HeadlessGame session(shortStory());
    session.continueFrom("3\n");
    ASSERT_TRUE(game.storyOverlay->isVisible());
    choose(session, PAUSE_OPTIONS);
    EXPECT_TRUE(game.options->overlay->isVisible());
    // The dialog board is hidden while the options are up and shown again when they close.
    EXPECT_FALSE(game.storyOverlay->isVisible());
    session.key(KC_ESCAPE);
    EXPECT_TRUE(game.storyOverlay->isVisible());
    // A briefing had no HUD, so closing the options must not bring one in.
    EXPECT_FALSE(game.missionOverlay->isVisible()) << "no HUD appears that was not there";
    session.key(KC_ESCAPE);
    EXPECT_EQ(game.screen, SCREEN_BRIEFING);
    EXPECT_FALSE(game.paused);
}

// A script's one line to end a run: the game is left after the frame, wherever it stood.
TEST(QuitCommand, EndsTheGameFromAnyScreenAtOnce) {
    for (const QuitCase& c : kQuitCases) {
        SCOPED_TRACE(c.name);
        HeadlessGame session(shortStory());
        c.enter(session);
        session.clearTrace();

        // Sent as a command rather than a key. No pauseMenu records are traced, so the quit never
        // goes through the menu, even when the menu is open.
        game.controls->command(ACTION_QUIT);
        EXPECT_TRUE(game.controls->quit);
        EXPECT_FALSE(session.frame(FRAME));
        EXPECT_TRUE(game.soundManager->musicReleased);
        EXPECT_EQ(session.level(), nullptr);
        EXPECT_TRUE(pauseMenuActions(session).empty());
    }
}

} // namespace
