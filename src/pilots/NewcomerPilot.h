#pragma once
// The yardstick the difficulty levels are tuned against: the HUD pilot with a person's limits.
// It sees the HUD as it stood a reaction time ago, its hand misses each turn of the mouse by up
// to a third in size and direction, it fires its lasers only with the gun mark on or near the
// lead mark and its missiles one at a time at a bracketed invader, it never evades, and it
// skips each cut-scene two seconds in. Like the HUD pilot it reads nothing but the overlay, and
// outside missions it plays the story like the autopilot.
#include "pilots/Autopilot.h"
#include "pilots/HudPilot.h"
#include "pilots/PilotHands.h"

#include <random>

class Controls;

// The pilot acts once a logic step; at 1/60 s these are a person's times.
const int NEWCOMER_REACTION_STEPS = 15;      // 0.25 s: how old what it sees is
const int NEWCOMER_SKIP_AFTER_STEPS = 120;   // 2 s into a cut-scene it presses K
const int NEWCOMER_MISSILE_WAIT_STEPS = 120; // 2 s between two missiles
const float NEWCOMER_HAND_ERROR = 0.3f;      // of the pointer travel's length, at most
// Its hand's own dice when THOLM_SEED gives none.
const unsigned NEWCOMER_FIXED_SEED = 1;

struct PointerTravel {
    float dx = 0; // pixels, right
    float dy = 0; // pixels, down
};

// A hand that misses: the travel it makes is the travel meant plus an error of up to
// NEWCOMER_HAND_ERROR of its length, in any direction. Its dice are its own, never the game's.
class ShakyHand {
public:
    explicit ShakyHand(unsigned seed) : dice(seed) {}
    PointerTravel travel(PointerTravel meant);

private:
    std::mt19937 dice;
};

// What the newcomer does about what it sees: the HUD pilot's course and throttle, and its own
// trigger discipline. missileReady is false while the last missile is still on its way.
PilotIntent newcomerDecide(const HudReading& seen, bool missileReady);

class NewcomerPilot {
public:
    explicit NewcomerPilot(unsigned seed) : hand(seed) {}

    // The actions of this logic step, given before the step's own input.
    void act(Controls* controls);

    // Remembers the HUD as it is now and gives back what the pilot sees: the HUD as it was
    // NEWCOMER_REACTION_STEPS calls ago, or nothing before it has looked that long.
    const HudReading& look(const HudReading& now);

private:
    void fly(Controls* controls, const HudReading& now);
    void steer(Controls* controls, const HudReading& seen, const PilotIntent& intent);
    void watchCutScene(Controls* controls);
    void forgetWhatItSaw();

    Autopilot storyHands{Autopilot::FIGHTS};
    PilotHands hands;
    ShakyHand hand;
    // The last readings, oldest first from `next`, and the turn it meant to set at each: what
    // it has done since the reading it sees, which its own hand tells it before its eyes do.
    HudReading readings[NEWCOMER_REACTION_STEPS + 1];
    float turnsMeant[NEWCOMER_REACTION_STEPS + 1][2] = {};
    int next = 0;   // the slot the next reading goes to
    int newest = 0; // the slot of this step's reading
    int looked = 0;
    HudReading nothing;
    int cutSceneSteps = 0;
    int stepsSinceMissile = NEWCOMER_MISSILE_WAIT_STEPS;
};
