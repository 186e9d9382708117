#pragma once
// The keys one of our pilots holds down: each press and each release reaches the controls once.
#include "input/Actions.h"

class Controls;

struct PilotHands {
    bool thrust = false;
    bool lasers = false;
    bool missiles = false;

    void hold(Controls* controls, Action action, bool down);
    void letGo(Controls* controls);
    // The game let go of every key itself (a cut-scene takes the controls).
    void forget() { thrust = lasers = missiles = false; }
};
