// The newcomer pilot's limits, from readings alone: no game runs here, so a pilot that looked at
// anything but the HudReading it is handed would have nothing to look at.
#include "pilots/NewcomerPilot.h"

#include "world/HudGauges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// With 10000 draws, each quadrant expects about 2500, well clear of the floor of 1250.
const int MANY_DRAWS = 10000;

// The steering mark's x carries the step number, so a delayed reading shows which step it came
// from.
HudReading readingNumbered(int number) {
    HudReading hud;
    hud.flying = true;
    hud.steerMark = {static_cast<float>(number), 0};
    return hud;
}

// look returns the reading handed in NEWCOMER_REACTION_STEPS calls earlier; until then it returns
// one with flying false. With a delay of N, step N+5 must show x = 5.
TEST(NewcomerPilot, SeesTheHudAsItWasFifteenStepsAgo) {
    NewcomerPilot pilot(NEWCOMER_FIXED_SEED);
    // Runs well past the first delayed reading, so the delay is checked to hold and not only to
    // begin.
    for (int step = 0; step < 3 * (NEWCOMER_REACTION_STEPS + 1); ++step) {
        SCOPED_TRACE(step);
        const HudReading& seen = pilot.look(readingNumbered(step));
        if (step < NEWCOMER_REACTION_STEPS) {
            EXPECT_FALSE(seen.flying) << "nothing seen before a reaction time has passed";
            continue;
        }
        ASSERT_TRUE(seen.flying);
        EXPECT_EQ(seen.steerMark.x, static_cast<float>(step - NEWCOMER_REACTION_STEPS));
    }
}

// The error vector may be at most NEWCOMER_HAND_ERROR times the meant length, with 1e-4 relative
// slack for rounding. For {100, 0} and an error of 0.3, that is 30 units.
TEST(NewcomerPilot, ItsHandMissesByAtMostThirtyPercentInAnyDirection) {
    ShakyHand hand(NEWCOMER_FIXED_SEED);
    const PointerTravel meantTravels[] = {{100, 0}, {0, -40}, {-30, 30}, {2.5f, 1}};
    for (const PointerTravel& meant : meantTravels) {
        SCOPED_TRACE(::testing::Message() << meant.dx << "," << meant.dy);
        const float length = std::hypot(meant.dx, meant.dy);
        float largest = 0;
        int quadrants[4] = {};
        for (int draw = 0; draw < MANY_DRAWS; ++draw) {
            const PointerTravel made = hand.travel(meant);
            const float ex = made.dx - meant.dx;
            const float ey = made.dy - meant.dy;
            const float error = std::hypot(ex, ey);
            ASSERT_LE(error, NEWCOMER_HAND_ERROR * length * 1.0001f);
            largest = std::max(largest, error);
            // Quadrant index: add 1 for a negative x error and 2 for a negative y error. Each of
            // the four must collect more than an eighth of the draws.
            quadrants[(ex >= 0 ? 0 : 1) + (ey >= 0 ? 0 : 2)]++;
        }
        EXPECT_GT(largest, 0.9f * NEWCOMER_HAND_ERROR * length) << "the hand misses by up to its limit";
        for (int count : quadrants)
            EXPECT_GT(count, MANY_DRAWS / 8) << "and in every direction";
    }
    // The bound scales with length, so a zero travel allows no error.
    EXPECT_EQ(hand.travel({0, 0}).dx, 0.0f) << "no travel meant, none made";
}

// srand(5) is called before the one game draw and again after it. If the hands drew from rand, the
// rand call at the end would no longer return gameDraw.
TEST(NewcomerPilot, ItsHandHasDiceOfItsOwn) {
    std::srand(5);
    const int gameDraw = std::rand();
    std::srand(5);
    ShakyHand first(7);
    ShakyHand again(7);
    ShakyHand other(8);
    bool otherDiffers = false;
    // Seed 7 must give identical travels draw for draw, and seed 8 must differ at least once in
    // 100 draws.
    for (int draw = 0; draw < 100; ++draw) {
        const PointerTravel a = first.travel({50, 0});
        const PointerTravel b = again.travel({50, 0});
        const PointerTravel c = other.travel({50, 0});
        EXPECT_EQ(a.dx, b.dx);
        EXPECT_EQ(a.dy, b.dy);
        otherDiffers = otherDiffers || a.dx != c.dx || a.dy != c.dy;
    }
    EXPECT_TRUE(otherDiffers) << "another seed, another hand";
    EXPECT_EQ(std::rand(), gameDraw) << "the game's dice are left as they were";
}

// The gun mark where the HUD draws it, and a bracket the lead mark is on, a little ahead of it.
HudReading aimingReading(HudPoint lead, float range) {
    HudReading hud;
    hud.flying = true;
    hud.gunMarkShown = true;
    hud.gunMark = {0, -1500};
    hud.leadMarkShown = true;
    hud.leadMark = lead;
    hud.missilesLeft = true;
    SeenBracket& bracket = hud.brackets[hud.bracketCount++];
    // The bracket is centred 100 right of the lead with a half-width of 250. For a lead at x -320
    // the bracket spans -470 to 30, so the gun mark at 0 is inside it while off the lead.
    bracket.centre = {lead.x + 100, lead.y};
    bracket.half = {250, 250};
    bracket.range = range;
    bracket.target = true;
    return hud;
}

// Lasers need the gun mark near the lead: 200 off on each axis still fires, 1500 off does not. A
// missile needs missileReady, the gun mark inside the target bracket and close range: 500 fires,
// 900 does not. The top heat step stops only the lasers.
TEST(NewcomerPilot, FiresLasersOnlyNearTheLeadMarkAndMissilesOneAtATimeAtItsBracket) {
    struct Case {
        const char* what;
        HudPoint lead;
        float range;
        int heatStep;
        bool missileReady;
        bool lasers, missile;
    } cases[] = {
        {"on the lead, close", {0, -1500}, 500, 0, true, true, true},
        {"near the lead", {200, -1700}, 900, 0, true, true, false},
        {"the gun mark inside the bracket, off the lead", {-320, -1500}, 500, 0, true, false, true},
        {"the last missile still on its way", {0, -1500}, 500, 0, false, true, false},
        {"red hot", {0, -1500}, 500, HEAT_BAR_COUNT - 1, true, false, true},
        {"far off the lead", {1500, -1500}, 500, 0, true, false, false},
        {"out of the bolts' reach", {0, -1500}, 2500, 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HudReading hud = aimingReading(c.lead, c.range);
        hud.heatStep = c.heatStep;
        const PilotIntent intent = newcomerDecide(hud, c.missileReady);
        EXPECT_EQ(intent.lasers, c.lasers);
        EXPECT_EQ(intent.missile, c.missile);
    }

    // With the lead mark hidden and the bracket not the target, neither weapon fires, even though
    // the gun mark sits inside the bracket.
    HudReading noLead = aimingReading({0, -1500}, 500);
    noLead.leadMarkShown = false;
    noLead.brackets[0].target = false;
    const PilotIntent unmarked = newcomerDecide(noLead, true);
    EXPECT_FALSE(unmarked.lasers || unmarked.missile) << "no lead mark, no shot";
    EXPECT_FALSE(newcomerDecide(HudReading(), true).thrust) << "nothing seen, nothing done";
}

} // namespace
