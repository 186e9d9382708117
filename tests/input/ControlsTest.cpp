// The controls: which presses count on which screen, that a release always counts, that a lost
// focus lets go of everything, and that pointer travel reaches the game in window sizes.
#include "input/Controls.h"
#include "flow/ScreenFlow.h"
#include "session/AppState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GameLog : public ActionHandler {
public:
    void command(Action action) override { calls.push_back(std::string("do ") + actionName(action)); }
    void steer(float relX, float relY) override {
        steers.push_back(relX);
        steers.push_back(relY);
    }
    bool steeringActive() const override { return true; }
    void focusLost() override { calls.push_back("focus lost"); }

    std::vector<std::string> calls;
    std::vector<float> steers;
};

class ControlsTest : public testing::Test {
protected:
    void SetUp() override { saved = game; }
    void TearDown() override { game = saved; }

    // The screen as the game's flow shows it, and the pause over it.
    static void enter(GameScreen screen, bool paused) {
        showScreen(screen);
        game.paused = paused;
    }

    AppState saved;
    GameLog log;
    Controls controls{game, &log};
};

struct HoldRule {
    GameScreen screen;
    const char* name;
    bool keyCounts;
    bool buttonCounts;
};

// Keys fly the ship only in flight; a button held into a cut-scene or the level's loading still
// fires, as a trigger finger would.
// clang-format off
const HoldRule holdRules[] = {
    {SCREEN_MENU,         "menu",         false, false},
    {SCREEN_INTRODUCTION, "introduction", false, false},
    {SCREEN_BRIEFING,     "briefing",     false, false},
    {SCREEN_LOADING,      "loading",      false, true},
    {SCREEN_FLIGHT,       "flight",       true,  true},
    {SCREEN_CUTSCENE,     "cut-scene",    false, true},
    {SCREEN_DEFEAT,       "defeat",       false, false},
    {SCREEN_CREDITS,      "credits",      false, false},
    {SCREEN_OPTIONS,      "options",      false, false},
    {SCREEN_DEBRIEF,      "debrief",      false, false},
};
// clang-format on

TEST_F(ControlsTest, APressCountsByScreenAndNeverWhilePaused) {
    for (const HoldRule& rule : holdRules) {
        for (bool paused : {false, true}) {
            SCOPED_TRACE(std::string(rule.name) + (paused ? ", paused" : ""));
            enter(rule.screen, paused);
            controls.hold(ACTION_LASERS, HOLD_KEY);
            EXPECT_EQ(controls.held(ACTION_LASERS), rule.keyCounts && !paused) << "key";
            controls.dropEverything();
            controls.hold(ACTION_LASERS, HOLD_BUTTON);
            EXPECT_EQ(controls.held(ACTION_LASERS), rule.buttonCounts && !paused) << "button";
            controls.dropEverything();
        }
    }
}

TEST_F(ControlsTest, AReleaseCountsOnEveryScreenAndWhilePaused) {
    for (const HoldRule& rule : holdRules) {
        for (bool paused : {false, true}) {
            SCOPED_TRACE(std::string(rule.name) + (paused ? ", paused" : ""));
            for (HoldKind kind : {HOLD_KEY, HOLD_BUTTON}) {
                enter(SCREEN_FLIGHT, false);
                controls.hold(ACTION_THRUST, kind);
                ASSERT_TRUE(controls.held(ACTION_THRUST));
                enter(rule.screen, paused);
                controls.drop(ACTION_THRUST, kind);
                EXPECT_FALSE(controls.held(ACTION_THRUST)) << holdKindName(kind);
            }
        }
    }
}

// Space and the left button both fire: the lasers stop when both are let go, and a cut-scene
// takes only the key's share.
TEST_F(ControlsTest, AnActionHeldTwoWaysLastsUntilBothLetGo) {
    enter(SCREEN_FLIGHT, false);
    controls.hold(ACTION_LASERS, HOLD_KEY);
    controls.hold(ACTION_LASERS, HOLD_BUTTON);
    controls.drop(ACTION_LASERS, HOLD_KEY);
    EXPECT_TRUE(controls.held(ACTION_LASERS));
    controls.drop(ACTION_LASERS, HOLD_BUTTON);
    EXPECT_FALSE(controls.held(ACTION_LASERS));

    controls.hold(ACTION_LASERS, HOLD_BUTTON);
    controls.hold(ACTION_THRUST, HOLD_KEY);
    controls.dropKeys();
    EXPECT_TRUE(controls.held(ACTION_LASERS));
    EXPECT_FALSE(controls.held(ACTION_THRUST));
}

TEST_F(ControlsTest, ALostFocusLetsGoOfEverythingAndTellsTheGame) {
    enter(SCREEN_FLIGHT, false);
    for (int action = 0; action < HELD_ACTION_COUNT; ++action)
        controls.hold(static_cast<Action>(action), action % 2 ? HOLD_KEY : HOLD_BUTTON);
    controls.focusLost();
    for (int action = 0; action < HELD_ACTION_COUNT; ++action)
        EXPECT_FALSE(controls.held(static_cast<Action>(action))) << actionName(static_cast<Action>(action));
    EXPECT_EQ(log.calls, std::vector<std::string>{"focus lost"});
}

// Commands go on to the game on any screen; a held action is never a command, nor the reverse.
TEST_F(ControlsTest, CommandsGoToTheGameAndHeldActionsStayWithTheControls) {
    enter(SCREEN_FLIGHT, false);
    controls.command(ACTION_PAUSE);
    controls.command(ACTION_THRUST);
    controls.hold(ACTION_SKIP, HOLD_KEY);
    controls.hold(ACTION_NONE, HOLD_KEY);
    enter(SCREEN_BRIEFING, false);
    controls.command(ACTION_NEXT_LINE);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"do pause", "do nextLine"}));
    EXPECT_FALSE(controls.held(ACTION_SKIP));
    EXPECT_FALSE(controls.held(ACTION_NONE));
}

// A key pressed and let go between two logic steps acts in the next step, and in that step only;
// one still down acts in every step, as before.
TEST_F(ControlsTest, ATapBetweenTwoStepsActsForTheNextStepOnly) {
    enter(SCREEN_FLIGHT, false);
    controls.hold(ACTION_LASERS, HOLD_KEY);
    controls.drop(ACTION_LASERS, HOLD_KEY);
    EXPECT_FALSE(controls.held(ACTION_LASERS)) << "let go";
    EXPECT_TRUE(controls.acts(ACTION_LASERS)) << "but the step to come acts on it";
    controls.stepDone();
    EXPECT_FALSE(controls.acts(ACTION_LASERS));

    controls.hold(ACTION_THRUST, HOLD_KEY);
    for (int step = 0; step < 3; ++step) {
        EXPECT_TRUE(controls.acts(ACTION_THRUST));
        controls.stepDone();
    }
    controls.drop(ACTION_THRUST, HOLD_KEY);
    EXPECT_FALSE(controls.acts(ACTION_THRUST)) << "a hold read by a step is no tap when let go";
}

struct TapRelease {
    const char* name;
    void (*letGo)(Controls& controls);
    bool keyTapActs;
    bool buttonTapActs;
};

// The taps go with the holds: a cut-scene takes the keys' and leaves the buttons', a lost focus
// takes everything.
const TapRelease tapReleases[] = {
    {"nothing", [](Controls&) {}, true, true},
    {"a cut-scene", [](Controls& c) { c.dropKeys(); }, false, true},
    {"a lost focus", [](Controls& c) { c.focusLost(); }, false, false},
    {"a demo", [](Controls& c) { c.dropEverything(); }, false, false},
};

TEST_F(ControlsTest, ATapIsLetGoWithTheHoldsItCameFrom) {
    for (const TapRelease& release : tapReleases) {
        SCOPED_TRACE(release.name);
        enter(SCREEN_FLIGHT, false);
        controls.hold(ACTION_MISSILES, HOLD_KEY);
        controls.drop(ACTION_MISSILES, HOLD_KEY);
        controls.hold(ACTION_LASERS, HOLD_BUTTON);
        controls.drop(ACTION_LASERS, HOLD_BUTTON);
        release.letGo(controls);
        EXPECT_EQ(controls.acts(ACTION_MISSILES), release.keyTapActs) << "key";
        EXPECT_EQ(controls.acts(ACTION_LASERS), release.buttonTapActs) << "button";
        controls.stepDone();
    }
}

TEST_F(ControlsTest, ATapWhilePausedOrOutOfFlightIsNoTap) {
    for (const HoldRule& rule : holdRules) {
        for (bool paused : {false, true}) {
            SCOPED_TRACE(std::string(rule.name) + (paused ? ", paused" : ""));
            enter(rule.screen, paused);
            controls.hold(ACTION_THRUST, HOLD_KEY);
            controls.drop(ACTION_THRUST, HOLD_KEY);
            enter(SCREEN_FLIGHT, false);
            EXPECT_EQ(controls.acts(ACTION_THRUST), rule.keyCounts && !paused);
            controls.stepDone();
        }
    }
}

TEST_F(ControlsTest, PointerTravelIsMeasuredInWindowSizes) {
    controls.setWindowSize(800, 600);
    controls.steer(80, -150);
    controls.steer(0, 0); // no travel: nothing to tell
    ASSERT_EQ(log.steers.size(), 2u);
    EXPECT_FLOAT_EQ(log.steers[0], 0.1f);
    EXPECT_FLOAT_EQ(log.steers[1], -0.25f);

    // A window that reports no size yet must not turn travel into infinities.
    controls.setWindowSize(0, 0);
    controls.steer(3, -4);
    ASSERT_EQ(log.steers.size(), 4u);
    EXPECT_FLOAT_EQ(log.steers[2], 3.0f);
    EXPECT_FLOAT_EQ(log.steers[3], -4.0f);
}

} // namespace
