// A game controller, as SDL's virtual joystick, plugged in before and during play: it answers in
// the menu, the story and in flight through the same keys and buttons a player would use, the
// left stick steers as the mouse does without drifting, and a pad pulled out lets go of all it
// held.
#include "support/HeadlessGame.h"

#include "flow/GameController.h"
#include "flow/PauseMenu.h"
#include "flow/ScreenFlow.h"
#include "input/Controls.h"
#include "input/Gamepad.h"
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

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

const int WINDOW_WIDTH = 800;
const int WINDOW_HEIGHT = 600;
const Sint16 TRIGGER_RELEASED = -32768; // the virtual pad's trigger axes span the full range
const Sint16 AXIS_FULL = 32767;
const float MOUSE_GAIN = 0.5f;        // the mouse's steering per window width of travel
const float FULL_STICK_TRAVEL = 1.6f; // window widths of mouse travel a full stick stands for

// A controller on SDL's virtual joystick driver, with every button and axis SDL knows.
class VirtualPad {
public:
    void plugIn() {
        SDL_VirtualJoystickDesc description;
        SDL_zero(description);
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = "test pad";
        const int device = SDL_JoystickAttachVirtualEx(&description);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, TRIGGER_RELEASED);
        setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, TRIGGER_RELEASED);
    }
    void pullOut() {
        if (!joystick)
            return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int device = 0; device < SDL_NumJoysticks(); ++device) {
            if (SDL_JoystickGetDeviceInstanceID(device) == id)
                SDL_JoystickDetachVirtual(device);
        }
    }
    ~VirtualPad() { pullOut(); }

    void setButton(SDL_GameControllerButton button, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0), 0) << SDL_GetError();
    }
    void setAxis(SDL_GameControllerAxis axis, Sint16 value) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, axis, value), 0) << SDL_GetError();
    }
    // -1 to 1, as the stick's reading.
    void stick(float x, float y) {
        setAxis(SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * AXIS_FULL));
        setAxis(SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y * AXIS_FULL));
    }
    void trigger(SDL_GameControllerAxis axis, bool pulled) {
        setAxis(axis, pulled ? AXIS_FULL : TRIGGER_RELEASED);
    }

    SDL_Joystick* joystick = nullptr;
};

// The game with its pad wiring, as set-up makes it, on a window of a real size.
class PadSession {
public:
    PadSession() : session({{"DialogMission.xml", briefingsXml()}}), gamepad(game.controls) {
        game.controls->setWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
        session.events.addPadListener(&gamepad);
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    ~PadSession() {
        pad.pullOut();
        session.events.processEvents();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // The events between two frames, as the game takes them.
    void between() { session.events.processEvents(); }
    void press(SDL_GameControllerButton button) {
        pad.setButton(button, true);
        between();
        pad.setButton(button, false);
        between();
    }
    // A flying ship of a running mission, plugged pad ready.
    MainShip* fly() {
        Level* level = session.startMission();
        return level->mainShip;
    }

    HeadlessGame session;
    Gamepad gamepad;
    VirtualPad pad;
};

TEST(Gamepad, PluggedInBeforePlayIsConnectedOnTheFirstEvents) {
    PadSession play;
    play.pad.plugIn();
    play.between();
    EXPECT_EQ(play.session.events.gamepads.openCount(), 1);
    const std::vector<TraceRecord> connected = play.session.traced("gamepad");
    ASSERT_EQ(connected.size(), 1u);
    EXPECT_EQ(connected[0].at("action"), "connected");

    play.press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(game.presentation->selectedItem, MENU_CONTINUE);
}

struct MenuMove {
    const char* name;
    void (*down)(PadSession& play);
    void (*up)(PadSession& play);
};

const MenuMove kMenuMoves[] = {
    {"d-pad", [](PadSession& p) { p.press(SDL_CONTROLLER_BUTTON_DPAD_DOWN); },
     [](PadSession& p) { p.press(SDL_CONTROLLER_BUTTON_DPAD_UP); }},
    // Pushed past the middle and back to rest: one step, however long it is held.
    {"stick",
     [](PadSession& p) {
         p.pad.stick(0, 0.9f);
         p.between();
         p.between();
         p.pad.stick(0, 0);
         p.between();
     },
     [](PadSession& p) {
         p.pad.stick(0, -0.9f);
         p.between();
         p.pad.stick(0, 0);
         p.between();
     }},
};

TEST(Gamepad, MovesTheMenuHighlightAndAChoosesTheEntry) {
    for (const MenuMove& move : kMenuMoves) {
        SCOPED_TRACE(move.name);
        PadSession play;
        play.pad.plugIn();
        play.between();
        move.down(play);
        move.down(play);
        EXPECT_EQ(game.presentation->selectedItem, MENU_AUTOSAVE);
        move.up(play);
        EXPECT_EQ(game.presentation->selectedItem, MENU_CONTINUE);
        move.up(play);
        EXPECT_EQ(game.presentation->selectedItem, MENU_START);

        play.press(SDL_CONTROLLER_BUTTON_A);
        EXPECT_FALSE(legacyFlags().presentationMode);
        EXPECT_TRUE(legacyFlags().dialogPending) << "Start plays the introduction";
    }
}

// The options are walked with the pad as the menu is: A opens them, the d-pad and the stick choose
// and change a row, B goes back.
TEST(Gamepad, WalksTheOptionsAndBGoesBackToTheMenu) {
    for (const MenuMove& move : kMenuMoves) {
        SCOPED_TRACE(move.name);
        PadSession play;
        play.pad.plugIn();
        play.between();
        for (int entry = MENU_START; entry < MENU_OPTIONS; ++entry)
            move.down(play);
        play.press(SDL_CONTROLLER_BUTTON_A);
        ASSERT_EQ(game.screen, SCREEN_OPTIONS);
        move.down(play);
        EXPECT_EQ(game.options->selectedRow, 1);
        move.up(play);
        EXPECT_EQ(game.options->selectedRow, 0);
        play.press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        EXPECT_EQ(settings.musicVolume, MAX_VOLUME - 1);
        play.press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        EXPECT_EQ(settings.musicVolume, MAX_VOLUME);
        play.press(SDL_CONTROLLER_BUTTON_B);
        EXPECT_EQ(game.screen, SCREEN_MENU);
        EXPECT_FALSE(game.controls->quit);
    }
}

TEST(Gamepad, ADoesNotSkipTheIntroductionButBAndBackDo) {
    const SDL_GameControllerButton skips[] = {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK};
    for (SDL_GameControllerButton skip : skips) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(skip));
        PadSession play;
        play.pad.plugIn();
        play.between();
        play.press(SDL_CONTROLLER_BUTTON_A); // Start
        play.session.clearTrace();
        play.press(SDL_CONTROLLER_BUTTON_A);
        EXPECT_TRUE(game.dialogManager->introPending);
        EXPECT_TRUE(play.session.traced("dialog").empty());

        play.press(skip);
        EXPECT_FALSE(game.dialogManager->introPending);
        const std::vector<TraceRecord> lines = play.session.traced("dialog");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].at("text"), "Briefing 0 line 0");
    }
}

TEST(Gamepad, AShowsTheNextLineOfABriefing) {
    PadSession play;
    play.pad.plugIn();
    play.between();
    play.session.continueFrom("4\n");
    play.session.clearTrace();
    play.press(SDL_CONTROLLER_BUTTON_A);
    const std::vector<TraceRecord> lines = play.session.traced("dialog");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("text"), "Briefing 4 line 1");
}

TEST(Gamepad, BEndsACutSceneAndAAfterADefeatFliesTheMissionAgain) {
    PadSession play;
    play.pad.plugIn();
    play.between();
    Level* level = play.session.startMission(1);
    play.session.frame();
    ASSERT_EQ(game.screen, SCREEN_CUTSCENE);
    play.press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(level->waveCounter, 1);
    EXPECT_EQ(game.screen, SCREEN_FLIGHT);

    level->mainShip->lifeState = SHIP_GONE;
    level->partnerShip->lifeState = SHIP_GONE;
    play.session.frame();
    ASSERT_EQ(game.screen, SCREEN_DEBRIEF);
    play.press(SDL_CONTROLLER_BUTTON_A); // past the debrief
    ASSERT_EQ(game.screen, SCREEN_DEFEAT);
    EXPECT_TRUE(play.session.traced("retry").empty());
    play.session.clearTrace();
    play.press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(game.screen, SCREEN_BRIEFING);
    EXPECT_EQ(play.session.traced("retry").size(), 1u);
    const std::vector<TraceRecord> lines = play.session.traced("dialog");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("text"), "Briefing 0 line 0");
}

struct FlightControl {
    const char* name;
    void (*hold)(VirtualPad& pad, bool held);
    bool (*flag)();
};

const FlightControl kFlightControls[] = {
    {"A thrusts", [](VirtualPad& p, bool h) { p.setButton(SDL_CONTROLLER_BUTTON_A, h); },
     [] { return game.controls->held(ACTION_THRUST); }},
    {"left shoulder rolls", [](VirtualPad& p, bool h) { p.setButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, h); },
     [] { return game.controls->held(ACTION_ROLL_LEFT); }},
    {"right shoulder rolls",
     [](VirtualPad& p, bool h) { p.setButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, h); },
     [] { return game.controls->held(ACTION_ROLL_RIGHT); }},
    {"right trigger fires lasers",
     [](VirtualPad& p, bool h) { p.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, h); },
     [] { return game.controls->held(ACTION_LASERS); }},
    {"left trigger fires missiles",
     [](VirtualPad& p, bool h) { p.trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, h); },
     [] { return game.controls->held(ACTION_MISSILES); }},
    {"d-pad turns", [](VirtualPad& p, bool h) { p.setButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, h); },
     [] { return game.controls->held(ACTION_TURN_LEFT); }},
};

TEST(Gamepad, FlightControlsAreHeldWhileTheirInputIsHeld) {
    for (const FlightControl& control : kFlightControls) {
        SCOPED_TRACE(control.name);
        PadSession play;
        play.pad.plugIn();
        play.between();
        play.fly();
        control.hold(play.pad, true);
        play.between();
        EXPECT_TRUE(control.flag());
        play.between();
        EXPECT_TRUE(control.flag()) << "held over frames";
        control.hold(play.pad, false);
        play.between();
        EXPECT_FALSE(control.flag());
    }
}

// In a mission Start brings the pause menu, as Esc does; on the main menu it pauses as P does.
TEST(Gamepad, StartPausesAndResumesTheGame) {
    PadSession play;
    play.pad.plugIn();
    play.between();
    play.press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(game.paused);
    EXPECT_EQ(game.pauseMenuState, PAUSE_MENU_CLOSED) << "the main menu has no pause menu";
    play.press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(game.paused);

    play.fly();
    play.press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(game.paused);
    EXPECT_EQ(game.pauseMenuState, PAUSE_MENU_ENTRIES);
    play.press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(game.paused);
    EXPECT_EQ(game.pauseMenuState, PAUSE_MENU_CLOSED);
}

// The d-pad and the stick choose, A takes the entry, B resumes; none of them flies the ship.
TEST(Gamepad, WalksThePauseMenu) {
    PadSession play;
    play.pad.plugIn();
    play.between();
    play.fly();
    play.press(SDL_CONTROLLER_BUTTON_START);
    play.press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(game.pauseMenu->highlighted(), PAUSE_OPTIONS);
    play.pad.stick(0, -1);
    play.between();
    play.pad.stick(0, 0);
    play.between();
    EXPECT_EQ(game.pauseMenu->highlighted(), PAUSE_RESUME);
    play.press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    play.press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(game.pauseMenuState, PAUSE_MENU_OPTIONS);
    EXPECT_FALSE(game.controls->held(ACTION_THRUST));
    play.press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(game.pauseMenuState, PAUSE_MENU_ENTRIES) << "B leaves the options for the menu";
    play.press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(game.pauseMenuState, PAUSE_MENU_CLOSED);
    EXPECT_FALSE(game.paused);
    EXPECT_EQ(game.screen, SCREEN_FLIGHT);
}

struct StickCase {
    float x, y;
    float yawRate, pitchRate; // what the ship's mouse rates hold while the stick stays there
};

// Past the dead zone of 0.2 the deflection is rescaled to 0 to 1 and squared.
const StickCase kStickCases[] = {
    {0.15f, -0.1f, 0, 0},
    {1, 0, -MOUSE_GAIN* FULL_STICK_TRAVEL, 0},
    {0, -1, 0, MOUSE_GAIN* FULL_STICK_TRAVEL},
    {-0.6f, 0, MOUSE_GAIN* FULL_STICK_TRAVEL * 0.25f, 0},
};

TEST(Gamepad, TheStickHoldsTheSteeringAtItsDeflectionAndCentredGivesItAllBack) {
    for (const StickCase& stick : kStickCases) {
        SCOPED_TRACE(testing::Message() << "stick " << stick.x << ", " << stick.y);
        PadSession play;
        play.pad.plugIn();
        play.between();
        MainShip* ship = play.fly();
        play.pad.stick(stick.x, stick.y);
        for (int frame = 0; frame < 5; ++frame)
            play.between();
        EXPECT_NEAR(ship->mouseYawRate, stick.yawRate, 2e-3f);
        EXPECT_NEAR(ship->mousePitchRate, stick.pitchRate, 2e-3f);

        play.pad.stick(0, 0);
        play.between();
        EXPECT_EQ(ship->mouseYawRate, 0.0f);
        EXPECT_EQ(ship->mousePitchRate, 0.0f);
    }
}

struct FeelCase {
    const char* name;
    int deadZonePercent;
    bool invertY;
    double mouseSensitivity;
    StickCase stick;
};

// A full stick turns as it always did whatever the mouse's sensitivity; invert Y turns the pitch
// over; a wider dead zone swallows what a narrower one steers with.
const float kFullTurn = MOUSE_GAIN * FULL_STICK_TRAVEL;
const FeelCase kFeelCases[] = {
    {"inverted", 20, true, 1, {0, -1, 0, -kFullTurn}},
    {"inverted, the other way", 20, true, 1, {0, 0.6f, 0, kFullTurn * 0.25f}},
    {"yaw is never inverted", 20, true, 1, {1, 0, -kFullTurn, 0}},
    {"the mouse's sensitivity is the mouse's", 20, false, 4, {1, 0, -kFullTurn, 0}},
    {"just past the usual dead zone", 20, false, 1, {-0.25f, 0, 0.5f * 5 / WINDOW_WIDTH, 0}},
    {"inside a wider one", 30, false, 1, {-0.25f, 0, 0, 0}},
    {"no dead zone at all", 0, false, 1, {-0.25f, 0, kFullTurn * 0.0625f, 0}},
};

TEST(Gamepad, InvertYAndTheDeadZoneSettingsShapeTheSticksSteering) {
    for (const FeelCase& c : kFeelCases) {
        SCOPED_TRACE(c.name);
        PadSession play;
        settings.padDeadZonePercent = c.deadZonePercent;
        settings.invertY = c.invertY;
        settings.mouseSensitivity = c.mouseSensitivity;
        applySettings();
        play.pad.plugIn();
        play.between();
        MainShip* ship = play.fly();
        play.pad.stick(c.stick.x, c.stick.y);
        for (int frame = 0; frame < 5; ++frame)
            play.between();
        // Within half a pixel of travel on the window.
        EXPECT_NEAR(ship->mouseYawRate, c.stick.yawRate, 4e-4f);
        EXPECT_NEAR(ship->mousePitchRate, c.stick.pitchRate, 4e-4f);
    }
}

// Changed with the stick held, a setting takes effect at once and centring still gives back
// exactly what the stick gave.
TEST(Gamepad, ASettingChangedWithTheStickHeldTakesEffectAtOnceWithoutDrift) {
    PadSession play;
    play.pad.plugIn();
    play.between();
    MainShip* ship = play.fly();
    play.pad.stick(0, -1);
    play.between();
    EXPECT_NEAR(ship->mousePitchRate, kFullTurn, 2e-3f);
    settings.invertY = true;
    applySettings();
    play.between();
    EXPECT_NEAR(ship->mousePitchRate, -kFullTurn, 2e-3f);
    play.pad.stick(0, 0);
    play.between();
    EXPECT_EQ(ship->mousePitchRate, 0.0f);
}

// The stick adds to what the mouse gave: centring it takes back only its own share.
TEST(Gamepad, TheStickAndTheMouseSteerTogether) {
    PadSession play;
    play.pad.plugIn();
    play.between();
    MainShip* ship = play.fly();
    play.session.move(80, 0);
    const float mouseShare = ship->mouseYawRate;
    play.pad.stick(1, 0);
    play.between();
    play.pad.stick(0, 0);
    play.between();
    EXPECT_FLOAT_EQ(ship->mouseYawRate, mouseShare);
}

TEST(Gamepad, AStickHeldThroughAPauseSteersAgainFromWhereItIsAfterIt) {
    PadSession play;
    play.pad.plugIn();
    play.between();
    MainShip* ship = play.fly();
    play.pad.stick(1, 0);
    play.between();
    play.press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(game.paused);
    play.pad.stick(0, 0);
    play.between();
    EXPECT_NE(ship->mouseYawRate, 0.0f) << "a paused ship keeps its turn";
    play.press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(ship->mouseYawRate, 0.0f);
}

TEST(Gamepad, PluggedInDuringAMissionFliesAndPulledOutLetsGoOfEverything) {
    PadSession play;
    MainShip* ship = play.fly();
    play.between();
    play.pad.plugIn();
    play.between();
    ASSERT_EQ(play.session.events.gamepads.openCount(), 1);
    play.pad.setButton(SDL_CONTROLLER_BUTTON_A, true);
    play.pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, true);
    play.pad.stick(0.8f, 0.5f);
    play.between();
    ASSERT_TRUE(game.controls->held(ACTION_THRUST));
    ASSERT_TRUE(game.controls->held(ACTION_LASERS));
    ASSERT_NE(ship->mouseYawRate, 0.0f);

    play.pad.pullOut();
    play.between();
    EXPECT_EQ(play.session.events.gamepads.openCount(), 0);
    EXPECT_FALSE(game.controls->held(ACTION_THRUST));
    EXPECT_FALSE(game.controls->held(ACTION_LASERS));
    EXPECT_EQ(ship->mouseYawRate, 0.0f);
    EXPECT_EQ(ship->mousePitchRate, 0.0f);
    const std::vector<TraceRecord> plugs = play.session.traced("gamepad");
    ASSERT_EQ(plugs.size(), 2u);
    EXPECT_EQ(plugs[1].at("action"), "disconnected");
}

// What the pad asked of the controls, in order.
class ActionLog : public ControlsObserver {
public:
    void sawHold(Action action, HoldKind kind) override { add("hold", action, holdKindName(kind)); }
    void sawDrop(Action action, HoldKind kind) override { add("drop", action, holdKindName(kind)); }
    void sawCommand(Action action) override { add("do", action, nullptr); }
    void sawSteer(int, int) override {}
    void sawFocusLost() override {}
    void sawWindowSize(int, int) override {}
    std::vector<std::string> sent;

private:
    void add(const char* what, Action action, const char* kind) {
        sent.push_back(std::string(what) + " " + actionName(action) + (kind ? std::string(" ") + kind : ""));
    }
};

// Every wave of the mission gone: the next frame wins it and shows its debrief.
void winMission(HeadlessGame& session) {
    Level* level = session.level();
    while (level->hasMoreWaves()) {
        level->spawnNextWave();
        level->enemies.clear();
    }
    session.frame();
    ASSERT_EQ(game.screen, SCREEN_DEBRIEF);
}

// A button pressed on one screen is released as what it pressed, though the screen changed: A
// ends the briefing with a click, and letting go of it in flight lets go of nothing; A held in
// flight thrusts, and letting go of it in the debrief after the mission lets go of the thrust.
TEST(Gamepad, AReleaseUndoesWhatItsPressDidAfterTheScreenChanged) {
    {
        SCOPED_TRACE("pressed in the briefing");
        PadSession play;
        play.pad.plugIn();
        play.between();
        play.session.continueFrom("3\n");
        play.press(SDL_CONTROLLER_BUTTON_A); // the briefing's last line
        ActionLog log;
        game.controls->observer = &log;
        play.pad.setButton(SDL_CONTROLLER_BUTTON_A, true);
        play.between();
        ASSERT_EQ(game.screen, SCREEN_LOADING) << "the click after the last line requests the mission";
        play.session.frame(); // the level is built
        play.pad.setButton(SDL_CONTROLLER_BUTTON_A, false);
        play.between();
        EXPECT_FALSE(game.controls->held(ACTION_THRUST));
        play.pad.setButton(SDL_CONTROLLER_BUTTON_A, true);
        play.between();
        EXPECT_TRUE(game.controls->held(ACTION_THRUST));
        game.controls->observer = nullptr;
        EXPECT_EQ(log.sent, (std::vector<std::string>{"do nextLine", "hold thrust key"}));
    }
    {
        SCOPED_TRACE("pressed in flight");
        PadSession play;
        play.pad.plugIn();
        play.between();
        play.fly();
        ActionLog log;
        game.controls->observer = &log;
        play.pad.setButton(SDL_CONTROLLER_BUTTON_A, true);
        play.between();
        ASSERT_TRUE(game.controls->held(ACTION_THRUST));
        winMission(play.session);
        play.pad.setButton(SDL_CONTROLLER_BUTTON_A, false);
        play.between();
        game.controls->observer = nullptr;
        EXPECT_FALSE(game.controls->held(ACTION_THRUST));
        EXPECT_EQ(log.sent, (std::vector<std::string>{"hold thrust key", "drop thrust key"}));
    }
}

// Frames of the menu or a mission for that much game time.
void waitSeconds(PadSession& play, float seconds) {
    const float step = 0.05f;
    for (int frame = 0; frame < static_cast<int>(seconds / step + 0.5f); ++frame) {
        play.session.engine->updateSceneGraph();
        play.session.frame(step);
    }
}

TEST(Gamepad, KeepsTheMenuFromItsDemoAndItsButtonsEndOneButNothingOfItFliesTheShip) {
    PadSession play;
    play.pad.plugIn();
    play.between();
    const Demo& demo = game.controller->demo;
    waitSeconds(play, 20);
    // Short of a menu step, but a hand on the stick.
    play.pad.stick(0.4f, 0);
    play.between();
    waitSeconds(play, 20);
    EXPECT_FALSE(demo.running());
    waitSeconds(play, 10);
    ASSERT_TRUE(demo.running());

    waitSeconds(play, 14); // past the first cut-scene, in flight
    ASSERT_EQ(game.screen, SCREEN_FLIGHT);
    const MainShip* ship = play.session.level()->mainShip;
    const float yawRate = ship->mouseYawRate;
    // The stick still leans where the menu left it, and is pushed further.
    play.between();
    EXPECT_EQ(ship->mouseYawRate, yawRate);
    play.pad.stick(1, 0);
    play.pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, false);
    play.between();
    play.between();
    EXPECT_TRUE(demo.running()) << "a stick does not end a demo";
    EXPECT_EQ(ship->mouseYawRate, yawRate);

    play.pad.setButton(SDL_CONTROLLER_BUTTON_A, true);
    play.between();
    EXPECT_FALSE(demo.running());
    EXPECT_EQ(game.screen, SCREEN_MENU) << "A ended the demo and chose nothing";
    EXPECT_EQ(play.session.traced("demo").back().at("action"), "end");
    play.pad.setButton(SDL_CONTROLLER_BUTTON_A, false);
    play.between();
    EXPECT_EQ(game.screen, SCREEN_MENU);
}

TEST(StickSteering, DeadZoneAndCurve) {
    float x = 0;
    float y = 0;
    stickSteering(0.19f, 0, &x, &y);
    EXPECT_EQ(x, 0.0f);
    stickSteering(0.6f, 0, &x, &y);
    EXPECT_FLOAT_EQ(x, 0.25f);
    stickSteering(0, -1, &x, &y);
    EXPECT_FLOAT_EQ(y, -1.0f);
    // A corner reading beyond the circle counts as full deflection, in its direction.
    stickSteering(1, 1, &x, &y);
    EXPECT_FLOAT_EQ(x * x + y * y, 1.0f);
    EXPECT_FLOAT_EQ(x, y);
}

} // namespace
