#include "pilots/NewcomerPilot.h"

#include "input/Controls.h"
#include "pilots/PilotHands.h"
#include "session/AppState.h"
#include "ships/ShipCore.h"
#include "world/HudGauges.h"
#include "world/HudMarks.h"

#include <algorithm>
#include <cmath>

// A degree of turn moves what the pilot looks at about this many HUD units near the middle of
// the view, as the HUD pilot reckons it.
static const float UNITS_PER_DEGREE = 200.0f;
// The gun mark this close to the lead mark, or within the hull of the invader it leads, is on it.
static const float ON_LEAD = 1.5f * UNITS_PER_DEGREE;
static const float TWO_PI = 6.28318531f;

PointerTravel ShakyHand::travel(PointerTravel meant) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float size = NEWCOMER_HAND_ERROR * std::hypot(meant.dx, meant.dy) * unit(dice);
    const float angle = TWO_PI * unit(dice);
    return {meant.dx + size * std::cos(angle), meant.dy + size * std::sin(angle)};
}

static const SeenBracket* targetBracket(const HudReading& seen) {
    for (int i = 0; i < seen.bracketCount; ++i) {
        if (seen.brackets[i].target)
            return &seen.brackets[i];
    }
    return nullptr;
}

PilotIntent newcomerDecide(const HudReading& seen, bool missileReady) {
    PilotIntent intent = decide(seen);
    intent.lasers = false;
    intent.missile = false;
    const SeenBracket* target = targetBracket(seen);
    if (!seen.flying || !seen.gunMarkShown || !target)
        return intent;
    const HudPoint gun = seen.gunMark;
    if (seen.leadMarkShown) {
        const float offLead = std::hypot(seen.leadMark.x - gun.x, seen.leadMark.y - gun.y);
        const float hull = std::min(target->half.x, target->half.y);
        // Red hot, the guns wait whatever the trigger does.
        intent.lasers = offLead < std::max(ON_LEAD, hull) && target->range < PILOT_LASER_REACH &&
                        seen.heatStep < HEAT_BAR_COUNT - 1;
    }
    const bool onBracket = std::fabs(gun.x - target->centre.x) < target->half.x &&
                           std::fabs(gun.y - target->centre.y) < target->half.y;
    intent.missile = missileReady && seen.missilesLeft && onBracket && target->range < PILOT_MISSILE_REACH;
    return intent;
}

const HudReading& NewcomerPilot::look(const HudReading& now) {
    const int slots = NEWCOMER_REACTION_STEPS + 1;
    newest = next;
    readings[newest] = now;
    next = (next + 1) % slots;
    looked = std::min(looked + 1, slots);
    // The slot after the newest holds the oldest.
    return looked == slots ? readings[next] : nothing;
}

void NewcomerPilot::forgetWhatItSaw() {
    looked = 0;
    for (auto& turn : turnsMeant)
        turn[0] = turn[1] = 0;
}

void NewcomerPilot::act(Controls* controls) {
    if (game.paused)
        return;
    if (!missionScreen(game.screen) || game.screen == SCREEN_LOADING) {
        hands.letGo(controls);
        forgetWhatItSaw();
        cutSceneSteps = 0;
        storyHands.act(controls, nullptr); // outside a mission
        return;
    }
    watchCutScene(controls);
    fly(controls, readHud());
}

// K, two seconds into each flight: the pilot has seen what it wanted of it.
void NewcomerPilot::watchCutScene(Controls* controls) {
    if (game.screen != SCREEN_CUTSCENE) {
        cutSceneSteps = 0;
        return;
    }
    if (cutSceneSteps == NEWCOMER_SKIP_AFTER_STEPS)
        controls->command(ACTION_SKIP);
    ++cutSceneSteps;
}

void NewcomerPilot::fly(Controls* controls, const HudReading& now) {
    const HudReading& seen = look(now);
    // The turn made as many steps ago as the reading is old: the reading shows it already.
    turnsMeant[newest][0] = turnsMeant[newest][1] = 0;
    ++stepsSinceMissile;
    // A cut-scene takes the controls and lets go of every key: so do the hands.
    if (!now.flying) {
        hands.forget();
        return;
    }
    if (!seen.flying) {
        hands.letGo(controls);
        return;
    }
    const PilotIntent intent = newcomerDecide(seen, stepsSinceMissile >= NEWCOMER_MISSILE_WAIT_STEPS);
    steer(controls, seen, intent);
    hands.hold(controls, ACTION_THRUST, intent.thrust);
    hands.hold(controls, ACTION_LASERS, intent.lasers);
    // A missile leaves while the key is down in a step: press in one step, let go in the next.
    const bool launch = intent.missile && !hands.missiles;
    hands.hold(controls, ACTION_MISSILES, launch);
    if (launch)
        stepsSinceMissile = 0;
}

// The turn it believes is set: what it saw, and what its hand has done since, as it meant it.
void NewcomerPilot::steer(Controls* controls, const HudReading& seen, const PilotIntent& intent) {
    float yawRate = 0;
    float pitchRate = 0;
    ratesShown(seen, &yawRate, &pitchRate);
    for (const auto& turn : turnsMeant) {
        yawRate += turn[0];
        pitchRate += turn[1];
    }
    turnsMeant[newest][0] = intent.yawRate - yawRate;
    turnsMeant[newest][1] = intent.pitchRate - pitchRate;
    // Moving the pointer right turns the ship right: a window's width of travel is
    // MOUSE_RATE_PER_WINDOW of rate.
    PointerTravel meant;
    meant.dx = (yawRate - intent.yawRate) / MOUSE_RATE_PER_WINDOW * controls->windowWidth;
    meant.dy = (pitchRate - intent.pitchRate) / MOUSE_RATE_PER_WINDOW * controls->windowHeight;
    const PointerTravel made = hand.travel(meant);
    controls->steer(static_cast<int>(std::lround(made.dx)), static_cast<int>(std::lround(made.dy)));
}
