// The menu left alone for 30 seconds of game time shows a demo: the autopilot flies missions 1
// to 8 in turn under a "DEMO" caption. Any key, click or pad button ends it (and does nothing
// else), so does the mission's end, and the menu comes back whole; the story and the save file
// stay as the menu had them.
#include "support/HeadlessGame.h"

#include "app/GameApplication.h"
#include "audio/SoundFiles.h"
#include "base/MissionRecords.h"
#include "base/SaveFile.h"
#include "flow/Demo.h"
#include "flow/GameController.h"
#include "flow/ScreenFlow.h"
#include "input/Controls.h"
#include "pilots/Autopilot.h"
#include "platform/KeyCodes.h"
#include "replay/InputRecorder.h"
#include "session/AppState.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "story/DialogManager.h"
#include "story/Presentation.h"
#include "world/Level.h"

#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Each frame is 0.05 s of game time, so one second of waiting is 20 frames.
const float STEP = 0.05f;
const int LEFT = MouseEvent::BUTTON0_MASK;
// Used only as an input that ends a demo.
const int RIGHT = MouseEvent::BUTTON1_MASK;
// The autopilot's pointer travel is in pixels of a window of this size.
const int WINDOW_WIDTH = 800;
// Set on the controls before a demo flies, because the autopilot's pointer travel is measured
// against this window.
const int WINDOW_HEIGHT = 600;
// Past the first cut-scene (13 s) and into the fight.
const float CUT_SCENE_SECONDS = 14.0f;
// At 0.05 s a frame this is 2000 s of game time, a bound that turns a demo that never ends into a
// failure instead of a hang.
const long MAX_MISSION_FRAMES = 40000;

// Frames of `step` for that much game time, as the menu counts it.
void wait(HeadlessGame& session, double seconds, float step = STEP) {
    // Rounds to the nearest count rather than truncating, so a quotient such as 599.9999 from
    // float division still gives 600 frames and the wait does not fall a frame short.
    const long frames = std::lround(seconds / static_cast<double>(step));
    for (long frame = 0; frame < frames; ++frame)
        session.frame(step);
}

// A frame as the game's loop runs it in a mission: the scene graph's bounds are brought up to
// date first, as drawing does.
void missionFrame(HeadlessGame& session) {
    // Brings the scene graph's bounds up to date before the frame, so collision checks in the
    // frame see current positions.
    session.engine->updateSceneGraph();
    session.frame(STEP);
}

// The demo's state lives on the game controller, so every session reads it through the global
// game.
Demo& demo() {
    return game.controller->demo;
}

bool demoCaptionShown() {
    return Ogre::OverlayManager::getSingleton().getByName("Tholm/DemoOverlay")->isVisible();
}

// The menu left alone until its demo starts, then the frame that builds the demo's level.
Level* startDemo(HeadlessGame& session) {
    // Waiting out the idle time starts the demo, but the screen is only loading then; the level
    // exists after the extra frame below.
    wait(session, DEMO_IDLE_SECONDS);
    EXPECT_TRUE(demo().running());
    session.frame(STEP);
    return session.level();
}

bool fileExists(const std::string& path) {
    // True whenever the path exists, whatever its permissions.
    return access(path.c_str(), F_OK) == 0;
}

std::string fileContent(const std::string& path) {
    // A missing file leaves the stream failed, so nothing is copied and the result is an empty
    // string.
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Counts the scene manager's movable objects made by the factory of that type name.
size_t countObjects(const char* type) {
    return game.sceneManager->getMovableObjects(type).size();
}

// The menu as set-up first shows it, with `selected` highlighted.
void expectTheWholeMenu(const HeadlessGame& session, int selected) {
    Presentation* menu = game.presentation;
    EXPECT_EQ(game.screen, SCREEN_MENU);
    EXPECT_TRUE(legacyFlags().presentationMode);
    EXPECT_FALSE(demo().running());
    EXPECT_EQ(session.level(), nullptr);
    EXPECT_TRUE(menu->menuOverlay->isVisible());
    EXPECT_FALSE(game.storyOverlay->isVisible());
    EXPECT_FALSE(game.missionOverlay->isVisible());
    EXPECT_FALSE(demoCaptionShown());
    EXPECT_TRUE(game.sceneManager->isSkyBoxEnabled());
    ASSERT_NE(menu->cameraNode, nullptr);
    EXPECT_EQ(game.camera->getParentSceneNode(), menu->cameraNode);
    // No entity, particle system or light of the demo's level may outlive it.
    EXPECT_EQ(countObjects("Entity"), 0u);
    EXPECT_EQ(countObjects("ParticleSystem"), 0u);
    EXPECT_EQ(countObjects("Light"), 0u);
    // The root keeps exactly one child, so every node the level added has been removed.
    EXPECT_EQ(game.sceneManager->getRootSceneNode()->numChildren(), 1u) << "only the menu's camera node";
    EXPECT_EQ(menu->selectedItem, selected);
    // Indexed by entry - MENU_START, so this order must match the menu's entry numbers and the
    // loop's range must cover exactly these five.
    Ogre::OverlayElement* entries[] = {menu->startItem, menu->continueItem, menu->autosaveItem,
                                       menu->languageItem, menu->optionsItem};
    // Only the selected entry is green; every other one must be some other colour.
    for (int entry = MENU_START; entry <= MENU_ENTRY_COUNT; ++entry)
        EXPECT_EQ(entries[entry - MENU_START]->getColour() == Ogre::ColourValue::Green, entry == selected)
            << "entry " << entry;
    // The last music trace must be the menu's music playing, so the demo's music was replaced on
    // the way back.
    const std::vector<TraceRecord> music = session.traced("music");
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back().at("action"), "play");
    EXPECT_EQ(music.back().at("file"), MENU_MUSIC_FILE);
}

TEST(Demo, StartsAfterThirtySecondsOfGameTimeOnTheMenuWithMissionOne) {
    // Two frame lengths: the wait is measured in game time, so both must start the demo after the
    // same idle seconds.
    for (float step : {STEP, 1.0f / 60.0f}) {
        SCOPED_TRACE(step);
        HeadlessGame session;
        // One step short of the idle time, so nothing may have started yet.
        wait(session, DEMO_IDLE_SECONDS - step, step);
        EXPECT_FALSE(demo().running());
        EXPECT_EQ(game.screen, SCREEN_MENU);
        EXPECT_TRUE(session.traced("demo").empty());

        // The frame that reaches the idle time starts the demo at once: the screen turns to
        // loading, the menu's camera node is dropped and the caption shows.
        session.frame(step);
        ASSERT_TRUE(demo().running());
        const std::vector<TraceRecord> started = session.traced("demo");
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].at("action"), "start");
        EXPECT_EQ(started[0].at("missionNumber"), "1");
        EXPECT_EQ(game.screen, SCREEN_LOADING);
        EXPECT_EQ(game.presentation->cameraNode, nullptr);
        EXPECT_FALSE(game.presentation->menuOverlay->isVisible());
        EXPECT_TRUE(demoCaptionShown());

        // The level for mission one is built on the frame after the start, not on the same one.
        session.frame(step);
        ASSERT_NE(session.level(), nullptr);
        const std::vector<TraceRecord> levels = session.traced("level");
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0].at("missionNumber"), "1");
        EXPECT_TRUE(demoCaptionShown()) << "through the cut-scene";
    }
}

struct MenuInput {
    const char* name;
    void (*give)(HeadlessGame& session);
};

// Each input restarts the idle count; mouse motion counts as much as a key or a click.
const MenuInput kMenuInputs[] = {
    {"a key that means nothing on the menu", [](HeadlessGame& s) { s.key(KC_Q); }},
    {"a menu key", [](HeadlessGame& s) { s.key(KC_DOWN); }},
    {"a flight key", [](HeadlessGame& s) { s.key(KC_W); }},
    {"a click", [](HeadlessGame& s) { s.click(LEFT); }},
    {"mouse motion", [](HeadlessGame& s) { s.move(3, -2); }},
};

TEST(Demo, AnyInputOnTheMenuStartsTheWaitOver) {
    for (const MenuInput& input : kMenuInputs) {
        SCOPED_TRACE(input.name);
        HeadlessGame session;
        // The input lands at 20 s, so the next 20 s are only 20 s idle and no demo starts; 10 s
        // more make the full 30 since the input.
        wait(session, 20);
        input.give(session);
        wait(session, 20);
        EXPECT_FALSE(demo().running());
        wait(session, 10);
        EXPECT_TRUE(demo().running());
    }
}

TEST(Demo, APausedMenuNeverStartsOne) {
    HeadlessGame session;
    // P pauses the menu, and while paused the idle time does not add up, not even over twice its
    // length.
    session.key(KC_P);
    ASSERT_TRUE(game.paused);
    wait(session, 2 * DEMO_IDLE_SECONDS);
    EXPECT_FALSE(demo().running());
    session.key(KC_P);
    wait(session, DEMO_IDLE_SECONDS);
    // After the unpause a full idle time is needed again, counted from the game running.
    EXPECT_TRUE(demo().running()) << "the wait starts again with the game";
}

// Each ends the demo, and none reaches the game: no quit, no menu move, no Start.
const MenuInput kEndingInputs[] = {
    {"Escape", [](HeadlessGame& s) { s.key(KC_ESCAPE); }},
    {"Down", [](HeadlessGame& s) { s.key(KC_DOWN); }},
    {"Return", [](HeadlessGame& s) { s.key(KC_RETURN); }},
    {"P", [](HeadlessGame& s) { s.key(KC_P); }},
    {"the left button", [](HeadlessGame& s) { s.click(LEFT); }},
    {"the right button", [](HeadlessGame& s) { s.click(RIGHT); }},
};

TEST(Demo, AKeyOrClickEndsItAndBringsTheMenuBackWholeAsItWasLeft) {
    for (const MenuInput& input : kEndingInputs) {
        SCOPED_TRACE(input.name);
        HeadlessGame session;
        // Auto-save is selected first, so the check below proves the menu comes back with the
        // selection it was left with rather than reset to Start.
        session.selectMenuEntry(MENU_AUTOSAVE);
        startDemo(session);
        wait(session, 1);
        ASSERT_TRUE(demo().running());
        // Cleared so that the ending's traces are the only ones counted.
        session.clearTrace();

        input.give(session);
        const std::vector<TraceRecord> ended = session.traced("demo");
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(ended[0].at("action"), "end");
        expectTheWholeMenu(session, MENU_AUTOSAVE);
        EXPECT_FALSE(game.controls->quit);
        EXPECT_FALSE(game.paused);
        EXPECT_EQ(game.missionNumber, 0);
        EXPECT_TRUE(session.traced("missionWon").empty());
        EXPECT_TRUE(session.traced("missionLost").empty());
        // A frame after the end still returns true and leaves the screen on the menu, so the
        // ending input neither quit nor started anything.
        EXPECT_TRUE(session.frame(STEP));
        EXPECT_EQ(game.screen, SCREEN_MENU);
    }
}

TEST(Demo, MotionAndReleasesNeitherEndItNorReachTheShip) {
    HeadlessGame session;
    // Pointer travel is measured against this window size.
    game.controls->setWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    Level* level = startDemo(session);
    // 14 s at 0.05 s is 280 frames, enough to leave the 13 s cut-scene and reach flight.
    for (int frame = 0; frame < std::lround(CUT_SCENE_SECONDS / STEP); ++frame)
        missionFrame(session);
    ASSERT_EQ(game.screen, SCREEN_FLIGHT);
    EXPECT_FALSE(mouseCaptureWanted()) << "the pointer stays free in a demo";
    const MainShip* ship = level->mainShip;
    const float yawRate = ship->mouseYawRate;
    const float pitchRate = ship->mousePitchRate;

    // Motion, a key release and a button release, none of which ends the demo.
    session.move(300, -200);
    session.events.keyUp(KC_W);
    session.events.buttonUp(LEFT);
    EXPECT_TRUE(demo().running());
    // The ship's mouse rates stay as the pilot set them, so the player's motion never reaches the
    // ship.
    EXPECT_EQ(ship->mouseYawRate, yawRate);
    EXPECT_EQ(ship->mousePitchRate, pitchRate);
    // Nothing a player could hold: the pilot's hands alone fly.
    session.events.keyDown(KC_SPACE);
    EXPECT_FALSE(demo().running());
    EXPECT_FALSE(game.controls->held(ACTION_LASERS));
}

TEST(Demo, FliesItsMissionToTheEndAndTheMenuComesBackWithoutASave) {
    HeadlessGame session;
    game.controls->setWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    // Auto-save is on, so the missing save file below shows that the demo itself skips saving.
    ASSERT_TRUE(game.autosave);
    startDemo(session);
    long frame = 0;
    // Frames run until the demo ends by itself or the bound runs out; reaching the bound fails the
    // test.
    while (demo().running() && frame < MAX_MISSION_FRAMES) {
        missionFrame(session);
        ++frame;
    }
    ASSERT_LT(frame, MAX_MISSION_FRAMES) << "the demo did not end";

    const std::vector<TraceRecord> won = session.traced("missionWon");
    // On failure the message reports how many losses were traced instead.
    ASSERT_EQ(won.size(), 1u) << "lost: " << session.traced("missionLost").size();
    EXPECT_EQ(won[0].at("missionNumber"), "1");
    // Mission one is expected to trace three waves, and at least one enemy must be destroyed on
    // the way.
    EXPECT_EQ(session.traced("wave").size(), 3u);
    EXPECT_FALSE(session.traced("enemyDestroyed").empty());
    EXPECT_EQ(session.traced("demo").back().at("action"), "end");
    expectTheWholeMenu(session, MENU_START);
    EXPECT_FALSE(fileExists(session.folder + "/" + SAVE_FILE_NAME));
    EXPECT_TRUE(session.traced("save").empty());
    EXPECT_TRUE(session.traced("dialog").empty()) << "no briefing follows a demo";
    EXPECT_TRUE(session.traced("debrief").empty()) << "nor a debrief";
    EXPECT_FALSE(fileExists(session.folder + "/" + RECORDS_FILE_NAME));
    EXPECT_TRUE(session.traced("hint").empty()) << "the demo's pilot is taught nothing";
    EXPECT_EQ(game.missionNumber, 0);
}

TEST(Demo, ALostMissionEndsItWithoutASaveToo) {
    HeadlessGame session;
    Level* level = startDemo(session);
    // One wave is spawned and both ships marked gone, so the next frame ends the mission as lost.
    level->spawnNextWave();
    level->mainShip->lifeState = SHIP_GONE;
    level->partnerShip->lifeState = SHIP_GONE;
    session.frame(STEP);
    EXPECT_EQ(session.traced("missionLost").size(), 1u);
    expectTheWholeMenu(session, MENU_START);
    EXPECT_FALSE(fileExists(session.folder + "/" + SAVE_FILE_NAME));
    // The game does not enter defeat mode, so the defeat dialog does not follow a demo.
    EXPECT_FALSE(game.dialogManager->defeatMode);
    EXPECT_TRUE(session.traced("dialog").empty());
    EXPECT_TRUE(session.traced("debrief").empty());
}

TEST(Demo, EachDemoFliesTheNextMissionAndTheEighthIsFollowedByTheFirst) {
    HeadlessGame session;
    // Nine demos in a row: missions one to eight, then back to one.
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 1};
    for (int mission : expected) {
        SCOPED_TRACE(mission);
        // Cleared each round so the level and demo traces of this demo are the only ones, at index
        // 0.
        session.clearTrace();
        ASSERT_NE(startDemo(session), nullptr);
        const std::vector<TraceRecord> levels = session.traced("level");
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0].at("missionNumber"), std::to_string(mission));
        EXPECT_EQ(session.traced("demo")[0].at("missionNumber"), std::to_string(mission));
        wait(session, 1);
        // Space ends the demo before the next round waits out the idle time again.
        session.key(KC_SPACE);
        expectTheWholeMenu(session, MENU_START);
    }
}

// The same keys with and without a demo between them: the demo leaves no trace in the story.
struct StoryAfterDemo {
    int screen;
    int missionNumber;
    bool dialogPending;
    std::string lastLine;
};

// Builds a fresh session and presses Return on the menu; with withDemo a demo is first started,
// flown a second and ended by a click, so the two runs differ only by the demo.
StoryAfterDemo startAfter(bool withDemo, bool skipFirst) {
    HeadlessGame session({{"DialogMission.xml", briefingsXml()}});
    // K is pressed on the menu for the case where the introduction is skipped.
    if (skipFirst)
        session.key(KC_K);
    if (withDemo) {
        startDemo(session);
        wait(session, 1);
        session.click(LEFT);
    }
    StoryAfterDemo seen;
    // Read before Return, so this is the pending dialog as the menu holds it.
    seen.dialogPending = legacyFlags().dialogPending;
    session.key(KC_RETURN);
    seen.screen = game.screen;
    seen.missionNumber = game.missionNumber;
    const std::vector<TraceRecord> lines = session.traced("dialog");
    // An empty string stands for no dialog line shown.
    seen.lastLine = lines.empty() ? "" : lines.back().at("text");
    return seen;
}

TEST(Demo, StartAfterADemoBeginsTheStoryAsWithoutOne) {
    for (bool skipFirst : {false, true}) {
        SCOPED_TRACE(skipFirst ? "the introduction skipped on the menu" : "the menu as it opens");
        const StoryAfterDemo without = startAfter(false, skipFirst);
        const StoryAfterDemo with = startAfter(true, skipFirst);
        EXPECT_EQ(with.screen, without.screen);
        EXPECT_EQ(with.missionNumber, without.missionNumber);
        EXPECT_EQ(with.dialogPending, without.dialogPending);
        EXPECT_EQ(with.lastLine, without.lastLine);
    }
}

TEST(Demo, AKeyEndsADemoPausedByALostFocusIntoAMenuThatRuns) {
    HeadlessGame session;
    startDemo(session);
    // Losing focus pauses the game while the demo flies.
    game.controls->focusLost();
    ASSERT_TRUE(game.paused);
    // P ends the demo, and the menu it returns to is running, not paused.
    session.key(KC_P);
    EXPECT_FALSE(game.paused);
    expectTheWholeMenu(session, MENU_START);
    // At least one resumed trace is expected.
    EXPECT_FALSE(session.traced("resumed").empty());
}

TEST(Demo, ItsPilotNeitherChoosesFromTheMenuNorClicksThroughABriefing) {
    HeadlessGame session({{"DialogMission.xml", briefingsXml()}});
    Autopilot pilot(Autopilot::FIGHTS, Autopilot::FLIES_ONLY);
    session.selectMenuEntry(MENU_CONTINUE);
    // Twenty turns of the pilot on the menu, with no frames between them, must leave the selection
    // on Continue.
    for (int frame = 0; frame < 20; ++frame)
        pilot.act(game.controls, game.controller->level);
    EXPECT_EQ(game.screen, SCREEN_MENU);
    EXPECT_EQ(game.presentation->selectedItem, MENU_CONTINUE);

    // Continuing from a save of "3\n" leads to a briefing.
    session.continueFrom("3\n");
    ASSERT_EQ(game.screen, SCREEN_BRIEFING);
    const size_t shown = session.traced("dialog").size();
    // A hundred frames of the pilot acting on the briefing show no new dialog line, so it never
    // advances the briefing.
    for (int frame = 0; frame < 100; ++frame) {
        pilot.act(game.controls, game.controller->level);
        session.frame(STEP);
    }
    EXPECT_EQ(session.traced("dialog").size(), shown);
}

// Keeps the lines after the first space of each line, skipping blank lines and lines starting with
// '#'; a line with no space is kept whole, since npos + 1 wraps to 0.
std::vector<std::string> recordedLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(fileContent(path));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#')
            lines.push_back(line.substr(line.find(' ') + 1)); // without the frame
    }
    return lines;
}

TEST(Demo, ARecordingKeepsTheWakeOfEveryStepWithInputButNotThePilotsHands) {
    HeadlessGame session;
    game.controls->setWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    const std::string path = session.folder + "/recording.txt";
    InputRecorder recorder;
    // The controls report each input to the recorder until the observer is cleared.
    ASSERT_TRUE(recorder.open(path, RecordedSettings()));
    game.controls->observer = &recorder;

    // Three motions and a key between two steps wake the menu once.
    session.move(1, 0);
    session.move(2, 0);
    session.key(KC_Q);
    session.move(3, 0);
    session.frame(STEP);
    session.move(4, 0);
    startDemo(session);
    for (int frame = 0; frame < std::lround(CUT_SCENE_SECONDS / STEP) + 100; ++frame)
        missionFrame(session);
    ASSERT_TRUE(demo().running());
    session.key(KC_ESCAPE);
    game.controls->observer = nullptr;
    std::string failure;
    ASSERT_TRUE(recorder.close(&failure)) << failure;

    // The expected list has three "do wake" lines and the four motions, and no line for Q, for
    // Escape or for the pilot's inputs during the flight.
    EXPECT_EQ(recordedLines(path), (std::vector<std::string>{"do wake", "move 1 0", "move 2 0", "move 3 0",
                                                             "do wake", "move 4 0", "do wake"}));
}

} // namespace
