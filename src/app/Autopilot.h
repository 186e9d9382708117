#pragma once
// A player with hands, for tests and demos: it looks at where the ships are, but acts only
// through the input events a player would make (keys, mouse motion, clicks), so it wins only by
// hitting. It starts the game from the menu, skips the introduction, clicks through briefings,
// flies the missions and leaves once the credits or the defeat dialog have been shown.
class EventProcessor;
class Level;
struct Aim;

class Autopilot {
public:
    enum Style {
        FIGHTS,  // turns toward the nearest enemy, leads it, fires when aligned
        UNARMED, // never fires, and flies into the nearest enemy's line of fire
    };

    explicit Autopilot(Style style) : style(style) {}

    // The events of this frame, delivered before the frame's own input.
    void act(EventProcessor* events);

    Style style;

private:
    void chooseStart(EventProcessor* events);
    void actInStory(EventProcessor* events);
    void fly(EventProcessor* events, Level* level);
    void steer(EventProcessor* events, const Aim& aim);
    void fire(EventProcessor* events, const Aim& aim);
    void hold(EventProcessor* events, int key, bool* held, bool down);
    void letGo(EventProcessor* events);

    long frames = 0;
    long storyFrames = 0; // frames since the current screen of the story began
    int lastDefeatLine = -1;
    bool startPressed = false;
    bool thrustHeld = false;
    bool laserHeld = false;
    bool missileHeld = false;
};

// "1" fights, "unarmed" flies without firing; false for anything else.
bool parseAutopilotStyle(const char* text, Autopilot::Style* style);
