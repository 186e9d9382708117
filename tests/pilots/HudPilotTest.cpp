// The HUD pilot's decisions, from readings alone.
#include "pilots/HudPilot.h"

#include "world/HudAim.h"
#include "world/HudGauges.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A reading with the ship flying, the gun mark at (0, -1500) and missiles left, but with no
// brackets, arrows or lead mark; each test adds only what it probes.
HudReading flyingReading() {
    HudReading hud;
    hud.flying = true;
    hud.gunMarkShown = true;
    hud.gunMark = {0, -1500};
    hud.missilesLeft = true;
    return hud;
}

// Appends at bracketCount and advances it, so callers must stay within the brackets array. Every
// bracket gets a half-size of 200 by 200.
void addBracket(HudReading& hud, HudPoint centre, float range, bool target = false) {
    SeenBracket& bracket = hud.brackets[hud.bracketCount++];
    bracket.centre = centre;
    bracket.half = {200, 200};
    bracket.range = range;
    bracket.target = target;
}

// A default HudReading is not flying, and decide must then leave every control at rest.
TEST(HudPilot, DoesNothingWhenTheFlightMarksAreDown) {
    const PilotIntent intent = decide(HudReading());
    EXPECT_EQ(intent.yawRate, 0.0f);
    EXPECT_EQ(intent.pitchRate, 0.0f);
    EXPECT_FALSE(intent.thrust || intent.lasers || intent.missile);
}

// HUD y grows downward. A lead at y -2500 is 1000 above the gun mark and needs nose up, which is
// positive pitch. A lead 1000 to the right needs a right turn, which is negative yaw. The case
// (600, 0) is right and below, so both signs are negative.
TEST(HudPilot, TurnsTheGunMarkOntoTheLeadMarkOfItsTarget) {
    struct Case {
        HudPoint lead;
        int yawSign;   // +1 left
        int pitchSign; // +1 nose up
    } cases[] = {
        {{1000, -1500}, -1, 0}, {{-1000, -1500}, 1, 0}, {{0, -2500}, 0, 1},
        {{0, -500}, 0, -1},     {{600, 0}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lead.x << "," << c.lead.y);
        HudReading hud = flyingReading();
        hud.leadMarkShown = true;
        hud.leadMark = c.lead;
        addBracket(hud, {c.lead.x + 300, c.lead.y}, 900, true); // the lead mark lies ahead of its bracket
        const PilotIntent intent = decide(hud);
        EXPECT_EQ(intent.yawRate > 0 ? 1 : intent.yawRate < 0 ? -1 : 0, c.yawSign);
        EXPECT_EQ(intent.pitchRate > 0 ? 1 : intent.pitchRate < 0 ? -1 : 0, c.pitchSign);
        // The combined turn rate is capped at 1.5, with float slack.
        EXPECT_LE(std::hypot(intent.yawRate, intent.pitchRate), 1.5f + 1e-4f) << "a hand's limit";
    }
}

// Read together, the cases place missile reach between 500 and 1000, the thrust cut-off between
// 200 and 500, and the lasers' reach between 1000 and 2500. At the top heat step only the lasers
// stop.
TEST(HudPilot, FiresWhenTheGunMarkIsOnTheLeadAndThrustsWhileFar) {
    struct Case {
        float range;
        HudPoint lead;
        int heatStep;
        bool missilesLeft;
        bool thrust, lasers, missile;
    } cases[] = {
        {1000, {0, -1500}, 0, true, true, true, false},                  // aligned, in laser reach
        {500, {0, -1500}, 0, true, true, true, true},                    // close enough for a missile
        {200, {50, -1450}, 0, true, false, true, true},                  // near: no thrust
        {200, {0, -1500}, HEAT_BAR_COUNT - 1, true, false, false, true}, // red hot: the guns wait
        {500, {0, -1500}, 0, false, true, true, false},                  // no missiles left
        {500, {2500, -1500}, 0, true, true, false, false},               // far off the mark
        {2500, {0, -1500}, 0, true, true, false, false},                 // beyond the bolts' reach
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "range " << c.range << " lead " << c.lead.x << "," << c.lead.y);
        HudReading hud = flyingReading();
        hud.heatStep = c.heatStep;
        hud.missilesLeft = c.missilesLeft;
        hud.leadMarkShown = true;
        hud.leadMark = c.lead;
        // The bracket is centred 200 right of the lead, so when the lead is on the gun mark, the
        // gun mark lies on the bracket's left edge.
        addBracket(hud, {c.lead.x + 200, c.lead.y}, c.range, true);
        const PilotIntent intent = decide(hud);
        EXPECT_EQ(intent.thrust, c.thrust);
        EXPECT_EQ(intent.lasers, c.lasers);
        EXPECT_EQ(intent.missile, c.missile);
    }
}

// Both brackets are 2000 off centre, so only range can settle the choice: the one at 700 wins over
// the one at 1200.
TEST(HudPilot, WithoutALeadMarkGoesForTheNearestBracket) {
    HudReading hud = flyingReading();
    addBracket(hud, {-2000, 0}, 1200);
    addBracket(hud, {2000, 0}, 700);
    const PilotIntent intent = decide(hud);
    EXPECT_LT(intent.yawRate, 0) << "right, toward the nearer";
}

// An arrow at x -6000 means an invader far to the left, so the turn is at the full
// HUD_PILOT_MAX_TURN_RATE. A positive yaw draws the steering mark at negative x, beyond 99% of
// rate times STEER_MARK_UNITS_PER_RATE.
TEST(HudPilot, WithEveryInvaderOffScreenTurnsFlatOutTheWayTheArrowPoints) {
    HudReading hud = flyingReading();
    hud.arrows[hud.arrowCount++] = {-6000, 0};
    const PilotIntent intent = decide(hud);
    EXPECT_GT(intent.yawRate, 0) << "left";
    EXPECT_NEAR(std::hypot(intent.yawRate, intent.pitchRate), HUD_PILOT_MAX_TURN_RATE, 1e-4f);
    EXPECT_LT(steerMarkPoint(HUD_PILOT_MAX_TURN_RATE, 0).x,
              -0.99f * HUD_PILOT_MAX_TURN_RATE * STEER_MARK_UNITS_PER_RATE)
        << "the steering mark shows the fastest turn, short of its reach";
    EXPECT_FALSE(intent.lasers || intent.thrust);

    // With nothing seen, the pilot stops turning instead of holding its last rate.
    const PilotIntent idle = decide(flyingReading());
    EXPECT_EQ(idle.yawRate, 0.0f) << "nothing to see: stop turning";
    EXPECT_EQ(idle.pitchRate, 0.0f);
}

// Both axes are negated when read back: a steering mark at x -0.4 units-per-rate reads as yaw
// +0.4, and at y +0.25 as pitch -0.25.
TEST(HudPilot, ReadsTheTurnOffTheSteeringMark) {
    HudReading hud = flyingReading();
    hud.steerMark = {-0.4f * STEER_MARK_UNITS_PER_RATE, 0.25f * STEER_MARK_UNITS_PER_RATE};
    float yaw = 0;
    float pitch = 0;
    ratesShown(hud, &yaw, &pitch);
    EXPECT_FLOAT_EQ(yaw, 0.4f);
    EXPECT_FLOAT_EQ(pitch, -0.25f);
}

} // namespace
