#pragma once
// The keys one of our pilots holds down: each press and each release reaches the controls once.
#include "combat/Laser.h"
#include "input/Actions.h"

class Controls;

// Our pilots fire their lasers at an invader within this share of a bolt's range: the invader
// flies on while the bolt closes in, and a bolt at the end of its range would fall short.
const float PILOT_LASER_REACH_SHARE = 0.8f;
const float PILOT_LASER_REACH = PILOT_LASER_REACH_SHARE * Laser::range;
// And a missile within this distance, where it seldom misses.
const float PILOT_MISSILE_REACH = 600.0f;

struct PilotHands {
    bool thrust = false;
    bool lasers = false;
    bool missiles = false;

    void hold(Controls* controls, Action action, bool down);
    void letGo(Controls* controls);
    // The game let go of every key itself (a cut-scene takes the controls).
    void forget() { thrust = lasers = missiles = false; }
};
