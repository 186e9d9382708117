#pragma once
// A pilot that sees only what the HUD shows a person. Each frame it reads the overlay into a
// HudReading (where the brackets, edge arrows, gun, lead and steering marks stand, the ranges
// under the brackets, and the gauges) and decides from that reading alone: decide() takes
// nothing else, and readHud() looks at nothing but overlay elements. Its hands are the controls,
// as a player's are. Outside a mission (menu, introduction, briefings, defeat, credits) it
// leaves the clicking to the autopilot's story hands.
#include "pilots/Autopilot.h"
#include "pilots/PilotHands.h"
#include "world/HudMarks.h"
#include "world/HudProjection.h"

class Controls;

// One bracket as seen: HUD units from the centre of the view, x right, y down.
struct SeenBracket {
    HudPoint centre;
    HudPoint half;       // half its width and height
    float range = 0;     // the number under it
    bool target = false; // the lead mark is on it
    bool boss = false;
};

// Everything the pilot knows.
struct HudReading {
    bool flying = false; // the steering mark is up
    HudPoint steerMark;
    bool gunMarkShown = false;
    HudPoint gunMark;
    bool leadMarkShown = false;
    HudPoint leadMark;
    int bracketCount = 0;
    SeenBracket brackets[MARKED_ENEMY_LIMIT];
    int arrowCount = 0;
    HudPoint arrows[MARKED_ENEMY_LIMIT]; // each arrow's centre, on the screen's edge
    int heatStep = 0;                    // the heat bar, 0 cool
    bool missilesLeft = false;           // the missile gauge is not empty
};

// The HUD as it stands now, read off the overlay elements.
HudReading readHud();

// The fastest turn the pilot asks for. It stays inside the steering mark's reach, so the mark
// always shows the turn the pilot has set.
const float HUD_PILOT_MAX_TURN_RATE = 2.0f;

// What the hands are to do.
struct PilotIntent {
    float yawRate = 0; // the mouse's turn wanted, in the steering mark's rates
    float pitchRate = 0;
    bool thrust = false;
    bool lasers = false;
    bool missile = false;
};

PilotIntent decide(const HudReading& hud);

// The turn rates the steering mark shows.
void ratesShown(const HudReading& hud, float* yawRate, float* pitchRate);

class HudPilot {
public:
    // The actions of this frame, given before the frame's own input.
    void act(Controls* controls);

private:
    void fly(Controls* controls, const HudReading& hud);

    Autopilot storyHands{Autopilot::FIGHTS};
    PilotHands hands;
};
