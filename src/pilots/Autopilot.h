#pragma once
// A player with hands, for tests and demos: it looks at where the ships are, but acts only
// through the actions a player's hands make (commands, held controls, pointer travel), so it
// wins only by hitting. It starts the game from the menu, skips the introduction, clicks through
// briefings and debriefs, flies the missions and leaves once the credits or the defeat dialog have been
// shown. A demo's pilot only flies: the menu and the story are the player's.
#include "input/Actions.h"
#include "pilots/PilotHands.h"

class Controls;
class Level;
struct Aim;

class Autopilot {
public:
    enum Style {
        FIGHTS,  // turns toward the nearest enemy, leads it, fires when aligned
        UNARMED, // never fires, and flies into the nearest enemy's line of fire
    };

    enum Role {
        PLAYS_THE_GAME, // from the menu's Start to the end of the story
        FLIES_ONLY,     // the missions' flight, and nothing else
    };

    explicit Autopilot(Style style, Role role = PLAYS_THE_GAME) : style(style), role(role) {}

    // The actions of this frame, given before the frame's own input, in the mission `level` flies
    // (none outside a mission).
    void act(Controls* controls, Level* level);

    Style style;
    Role role;

private:
    void chooseStart(Controls* controls);
    void actInStory(Controls* controls);
    void fly(Controls* controls, Level* level);
    void steer(Controls* controls, const Level* level, const Aim& aim);
    void fire(Controls* controls, const Level* level, const Aim& aim);

    long storyFrames = 0; // frames since the current screen of the story began
    int lastDefeatLine = -1;
    bool startPressed = false;
    PilotHands hands;
};

// "1" fights, "unarmed" flies without firing; false for anything else.
bool parseAutopilotStyle(const char* text, Autopilot::Style* style);
