#pragma once
// The game shows itself when the menu is left alone: after half a minute of game time without a
// key, a click, mouse motion or pad input, the autopilot flies a mission, 1 to 8 in turn, under
// a "DEMO" caption. Any key, click or pad button ends it, and so does the mission's end; the menu
// then comes back as it was. A demo leaves the story and the save file as the menu had them.
#include "pilots/Autopilot.h"
#include "platform/InputEvents.h"
#include "world/Missions.h"

class Controls;

// Game time the menu waits, untouched, before a demo starts.
const double DEMO_IDLE_SECONDS = 30.0;

class Demo {
public:
    // A logic step of the menu: counts the time it is left alone and starts a demo after that long.
    void menuStep(float seconds);
    // Before a logic step of the demo's mission: the pilot's hands.
    void fly(Controls* controls);
    // Someone is at the controls: the menu's wait starts over.
    void stir() { idleSeconds = 0; }
    // The demo's level is gone: the menu comes back as the demo found it.
    void end();
    bool running() const { return flying; }

    // Device input before the listeners. In a demo none reaches the ship, and a press ends the
    // demo; on the menu any input keeps the demo away. Both reach the game as the wake command,
    // which recordings keep. True when the input goes no further.
    bool takeInput(RawInput input, Controls* controls);

    int nextMission = FIRST_MISSION; // the mission the next demo flies
    double idleSeconds = 0;          // game time the menu has been left alone

private:
    void start();

    bool flying = false;
    int storyMissionNumber = 0; // the menu's mission number, given back when the demo ends
    long wokenAtStep = -1;      // one wake a step is enough: the menu counts its time in steps
    Autopilot pilot{Autopilot::FIGHTS, Autopilot::FLIES_ONLY};
};

// The event processor's input gate: the game's demo takes the input.
bool demoInputGate(RawInput input);
