// The first flights' hints: each shows for its reason and goes once the player does what it says,
// none shows with the setting off, none but the skip hint over a cut-scene, and a hint done never
// comes back.
#include "support/MissionFixtures.h"

#include "flow/GameController.h"
#include "flow/Hints.h"
#include "flow/ScreenFlow.h"
#include "input/Bindings.h"
#include "input/Controls.h"
#include "options/Settings.h"
#include "platform/KeyCodes.h"
#include "session/AppState.h"
#include "ships/EnemyShip.h"
#include "ships/MainShip.h"
#include "ships/ShipTypes.h"
#include "story/Presentation.h"
#include "world/HudProjection.h"
#include "world/Level.h"

#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const float STEP = 0.05f;
// Longer than a hint stays and the quiet after it.
const int FRAMES_FOR_A_HINT = 200;

bool lineShown() {
    return Ogre::OverlayManager::getSingleton().getByName("Tholm/HintOverlay")->isVisible();
}

std::string lineText() {
    return Ogre::OverlayManager::getSingleton().getOverlayElement("Tholm/HintLine")->getCaption();
}

// The hint lines traced, as "id" or "id dismissed-how".
std::vector<std::string> hintLines(const HeadlessGame& session) {
    std::vector<std::string> lines;
    for (const TraceRecord& record : session.traced("hint")) {
        auto dismissed = record.find("dismissed");
        lines.push_back(record.at("id") + (dismissed == record.end() ? "" : " " + dismissed->second));
    }
    return lines;
}

void markDoneBut(Hints& hints, HintId kept) {
    for (int hint = 0; hint < HINT_COUNT; ++hint) {
        if (hint != kept)
            hints.done(static_cast<HintId>(hint));
    }
}

// Steps the hints for `seconds` with the same situation.
void hold(Hints& hints, const HintSituation& now, float seconds) {
    for (float t = 0; t < seconds; t += STEP)
        hints.step(STEP, now);
}

struct HintCase {
    HintId hint;
    void (*reason)(HintSituation& now);            // what gives it a reason to show
    void (*notYet)(HintSituation& now);            // close to what it says, yet not it; may be null
    void (*act)(Hints& hints, HintSituation& now); // what the player does
};

void inFlight(HintSituation& now) {
    now.screen = HINTS_IN_FLIGHT;
}

const HintCase hintCases[] = {
    {HINT_SKIP, [](HintSituation& now) { now.screen = HINTS_IN_CUTSCENE; }, nullptr,
     // What the skip key does in the game (GameController), besides ending the flight.
     [](Hints& hints, HintSituation&) { hints.done(HINT_SKIP); }},
    {HINT_STEER, inFlight, nullptr, [](Hints&, HintSituation& now) { now.steering = true; }},
    {HINT_FIRE,
     [](HintSituation& now) {
         inFlight(now);
         now.sight.brackets = 1;
     },
     nullptr, [](Hints&, HintSituation& now) { now.boltsFired = 2; }},
    {HINT_ARROWS,
     [](HintSituation& now) {
         inFlight(now);
         now.sight.arrows = 1;
     },
     // The invader flies onto the screen by itself.
     [](HintSituation& now) {
         now.sight.arrows = 0;
         now.sight.brackets = 1;
     },
     [](Hints& hints, HintSituation& now) {
         now.sight = HudSight();
         now.sight.arrows = 1;
         hints.step(STEP, now);
         now.steering = true;
         now.sight.arrows = 0;
         now.sight.brackets = 1;
     }},
    {HINT_LEAD,
     [](HintSituation& now) {
         inFlight(now);
         now.sight.brackets = 1;
         now.sight.leadMark = true;
     },
     // A hit, but from a bolt fired with the gun mark away from the diamond.
     [](HintSituation& now) { now.boltsHit = 1; },
     [](Hints& hints, HintSituation& now) {
         now.sight.gunOnLead = true;
         hints.step(STEP, now);
         now.sight.gunOnLead = false;
         hold(hints, now, 1.0f); // the bolt flies
         now.boltsHit = 2;
     }},
    {HINT_MISSILES,
     [](HintSituation& now) {
         inFlight(now);
         now.sight.brackets = 1;
         now.missilesLeft = true;
     },
     nullptr, [](Hints&, HintSituation& now) { now.missilesFired = 1; }},
    {HINT_DIFFICULTY,
     [](HintSituation& now) {
         inFlight(now);
         now.hullPercent = 20;
     },
     nullptr,
     // What opening the options does (ScreenFlow).
     [](Hints& hints, HintSituation&) { hints.done(HINT_DIFFICULTY); }},
    {HINT_MENU, inFlight, nullptr,
     // What opening the pause menu calls (ScreenFlow).
     [](Hints& hints, HintSituation&) { hints.done(HINT_MENU); }},
};

TEST(Hints, EachShowsForItsReasonAndGoesWhenThePlayerDoesWhatItSays) {
    for (const HintCase& c : hintCases) {
        SCOPED_TRACE(hintName(c.hint));
        HeadlessGame session;
        Hints hints;
        markDoneBut(hints, c.hint);
        hints.startMission();
        session.clearTrace();
        HintSituation now;
        now.missionNumber = 1;
        hold(hints, now, 3.0f);
        EXPECT_EQ(hints.showing(), HINT_NONE) << "no reason yet";

        c.reason(now);
        hints.step(STEP, now);
        EXPECT_EQ(hints.showing(), c.hint);
        EXPECT_TRUE(lineShown());
        EXPECT_EQ(lineText(), hintText(c.hint, false));
        if (c.notYet) {
            c.notYet(now);
            hints.step(STEP, now);
            EXPECT_EQ(hints.showing(), c.hint) << "not what the hint says";
        }

        c.act(hints, now);
        hints.step(STEP, now);
        EXPECT_EQ(hints.showing(), HINT_NONE);
        EXPECT_FALSE(lineShown());
        EXPECT_TRUE(hints.isDone(c.hint));
        const std::string id = hintName(c.hint);
        EXPECT_EQ(hintLines(session), (std::vector<std::string>{id, id + " done"}));
    }
}

TEST(Hints, ShowOneAtATimeForAFewSecondsAndOnceAMissionUntilDone) {
    HeadlessGame session;
    Hints hints;
    hints.startMission();
    session.clearTrace();
    HintSituation now;
    now.missionNumber = 2;
    inFlight(now);
    hold(hints, now, 60.0f);
    // Only the hints with nothing to wait for: each for its seconds, the next after a pause.
    EXPECT_EQ(hintLines(session), (std::vector<std::string>{"steer", "steer time", "menu", "menu time"}));

    hints.endMission(true);
    hints.startMission();
    session.clearTrace();
    now.steering = true;
    hold(hints, now, 60.0f);
    EXPECT_EQ(hintLines(session), (std::vector<std::string>{"menu", "menu time"}))
        << "steering in the next mission dismissed the steer hint before it could show";
    hints.endMission(true);
    hints.startMission();
    session.clearTrace();
    now.steering = false;
    hold(hints, now, 60.0f);
    EXPECT_EQ(hintLines(session), (std::vector<std::string>{"menu", "menu time"}))
        << "steered once: done for good";
}

TEST(Hints, APilotWhoStrugglesIsPointedToTheDifficulty) {
    const struct {
        const char* name;
        bool lostLastMission;
        int mission;
        int32_t hull;
        bool shown;
    } cases[] = {
        {"after a lost mission", true, 5, 100, true},
        {"hull low in an early mission", false, 3, 30, true},
        {"hull low later in the campaign", false, 4, 30, false},
        {"hull holding", false, 1, 60, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame session;
        Hints hints;
        markDoneBut(hints, HINT_DIFFICULTY);
        hints.endMission(!c.lostLastMission);
        hints.startMission();
        HintSituation now;
        inFlight(now);
        now.missionNumber = c.mission;
        now.hullPercent = c.hull;
        hold(hints, now, 2.0f);
        EXPECT_EQ(hints.showing() == HINT_DIFFICULTY, c.shown);
    }
    // Opening the options from the main menu finds the row the hint names (the pause menu's below).
    HeadlessGame session;
    session.selectMenuEntry(MENU_OPTIONS);
    session.key(KC_RETURN);
    ASSERT_EQ(game.screen, SCREEN_OPTIONS);
    EXPECT_TRUE(game.controller->hints.isDone(HINT_DIFFICULTY));
}

TEST(Hints, SpeakTheStorysLanguageAndNameTheKeysAsBound) {
    EXPECT_EQ(hintText(HINT_FIRE, false), "Tasto sinistro o Spazio: laser");
    EXPECT_EQ(hintText(HINT_FIRE, true), "Left button or Space fires the lasers");
    EXPECT_EQ(hintText(HINT_DIFFICULTY, false), "Troppo difficile? Opzioni > Difficoltà");
    EXPECT_EQ(hintText(HINT_DIFFICULTY, true), "Too hard? Options > Difficulty");
    ASSERT_TRUE(bindKey(ACTION_MISSILES, KC_N));
    EXPECT_EQ(hintText(HINT_MISSILES, true), "Right button or N fires a missile");
    restoreDefaultKeys();
}

// The real game, its HUD and the player's own keys and mouse.
class HintedMission {
public:
    explicit HintedMission(int mission = 1) {
        game.controls->setWindowSize(800, 600);
        level = session.startMission(mission);
        session.clearTrace();
    }

    // One frame, the invaders of the wave held ahead of the ship (or behind it) and the
    // player kept whole, so nothing but the hints changes from frame to frame.
    void frame() {
        const Ogre::Vector3 seen(0, 0, ahead ? -400.0f : 400.0f);
        for (const auto& enemy : level->enemies) {
            if (enemy->shipNode)
                enemy->shipNode->setPosition(lensOf(game.camera).view.inverse() * seen);
        }
        level->mainShip->energy = level->mainShip->type->energy;
        session.engine->updateSceneGraph();
        session.frame(STEP);
        ++frames;
        shownInCutScene |=
            game.screen == SCREEN_CUTSCENE && lineShown() && game.controller->hints.showing() != HINT_SKIP;
    }

    bool runUntil(const std::function<bool()>& done, int limit = FRAMES_FOR_A_HINT) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            frame();
        }
        return done();
    }

    bool runUntilShown(HintId hint) {
        return runUntil([hint] { return game.controller->hints.showing() == hint; });
    }

    HeadlessGame session;
    Level* level;
    bool ahead = true;
    bool shownInCutScene = false;
    int frames = 0;
};

// The options opened from the pause menu find the row the difficulty hint names, too.
TEST(Hints, TheOptionsFromThePauseMenuCountForTheDifficultyHint) {
    HintedMission play;
    play.session.key(KC_ESCAPE);
    play.session.key(KC_DOWN); // from Resume to Options
    play.session.key(KC_RETURN);
    ASSERT_EQ(game.pauseMenuState, PAUSE_MENU_OPTIONS);
    EXPECT_TRUE(game.controller->hints.isDone(HINT_DIFFICULTY));
}

TEST(Hints, InAMissionThePlayersOwnKeysAndMouseDismissThem) {
    HintedMission play;
    Hints& hints = game.controller->hints;
    // Taught elsewhere in this run: the lead and the arrows wait on the flight, the table above
    // checks them.
    hints.done(HINT_LEAD);
    hints.done(HINT_ARROWS);
    ASSERT_TRUE(play.runUntilShown(HINT_SKIP));
    EXPECT_EQ(game.screen, SCREEN_CUTSCENE);
    EXPECT_EQ(lineText(), "K salta il volo e fa uscire l'ondata");
    play.session.key(KC_K);
    EXPECT_EQ(game.screen, SCREEN_FLIGHT);

    ASSERT_TRUE(play.runUntilShown(HINT_STEER));
    play.session.move(40, 0);
    play.frame();
    play.session.key(KC_C);

    ASSERT_TRUE(play.runUntilShown(HINT_FIRE));
    play.session.events.keyDown(KC_SPACE);
    play.frame();
    play.session.events.keyUp(KC_SPACE);

    ASSERT_TRUE(play.runUntilShown(HINT_MISSILES));
    play.session.events.keyDown(KC_M);
    play.frame();
    play.session.events.keyUp(KC_M);
    play.frame();

    ASSERT_TRUE(play.runUntilShown(HINT_MENU));
    play.session.key(KC_ESCAPE);
    ASSERT_EQ(game.pauseMenuState, PAUSE_MENU_ENTRIES);
    EXPECT_FALSE(lineShown());
    play.session.key(KC_ESCAPE);

    EXPECT_EQ(hintLines(play.session),
              (std::vector<std::string>{"skip", "skip done", "steer", "steer done", "fire", "fire done",
                                        "missiles", "missiles done", "menu", "menu done"}));
    EXPECT_FALSE(lineShown());
}

TEST(Hints, ThePauseMenuTakesAHintAwayWithTheFlightItCovers) {
    HintedMission play;
    ASSERT_TRUE(play.runUntilShown(HINT_SKIP));
    play.session.key(KC_ESCAPE);
    EXPECT_FALSE(lineShown());
    play.session.key(KC_ESCAPE);
    play.runUntil([] { return false; }, 20);
    EXPECT_EQ(hintLines(play.session), (std::vector<std::string>{"skip", "skip hidden"}));
    EXPECT_TRUE(game.controller->hints.isDone(HINT_MENU));
    EXPECT_FALSE(game.controller->hints.isDone(HINT_SKIP)) << "hidden, not done: the next mission shows it";
}

TEST(Hints, NoneShowsOverACutSceneButTheSkipHint) {
    HintedMission play;
    Hints& hints = game.controller->hints;
    hints.done(HINT_SKIP);
    // The whole first flight, though the steer and menu hints wait for nothing but a flight: the
    // first shows as the wave comes out.
    ASSERT_TRUE(play.runUntil([] { return game.screen == SCREEN_CUTSCENE; }));
    ASSERT_TRUE(play.runUntil([] { return game.screen == SCREEN_FLIGHT; }, 400));
    EXPECT_EQ(hintLines(play.session), std::vector<std::string>{"steer"});
    EXPECT_TRUE(lineShown());
    // The wave gone, the next flight comes: the hint goes with the flight.
    play.level->enemies.clear();
    play.frame();
    EXPECT_EQ(game.screen, SCREEN_CUTSCENE);
    EXPECT_EQ(hintLines(play.session), (std::vector<std::string>{"steer", "steer hidden"}));
    EXPECT_FALSE(lineShown());
    EXPECT_TRUE(play.runUntil([] { return game.screen == SCREEN_FLIGHT; }, 400));
    EXPECT_FALSE(play.shownInCutScene);
    EXPECT_GT(play.frames, 500) << "two flights went by";
}

TEST(Hints, NoneShowsWhenThePlayerTurnedThemOff) {
    {
        HintedMission play;
        settings.hints = false;
        bool everShown = false;
        play.runUntil([&] {
            everShown |= lineShown();
            return false;
        });
        play.session.key(KC_K);
        play.ahead = false;
        play.runUntil([&] {
            everShown |= lineShown();
            return false;
        });
        EXPECT_FALSE(everShown);
        EXPECT_TRUE(hintLines(play.session).empty());
    }
    settings = Settings();
}

TEST(Hints, TheMissionsEndTakesTheHintAway) {
    HintedMission play;
    ASSERT_TRUE(play.runUntilShown(HINT_SKIP));
    while (play.level->hasMoreWaves()) {
        play.level->spawnNextWave();
        play.level->enemies.clear();
    }
    play.frame();
    EXPECT_EQ(game.screen, SCREEN_DEBRIEF);
    EXPECT_FALSE(lineShown());
    EXPECT_EQ(hintLines(play.session), (std::vector<std::string>{"skip", "skip hidden"}));
}

} // namespace
