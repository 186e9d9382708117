#pragma once
// The game's logic advances in fixed steps, whatever the display's frame rate: a slow frame runs
// several steps, a fast one runs a step only when one is due, so the enemies' dice, their turns
// and the cut-scenes' clock go the same at 30 and at 250 frames a second. A stall runs at most a
// few steps and lets the rest of the time go, so the game never falls further and further behind.
// Drawing and the engine's particles run once a drawn frame, for the frame's time.
//
// Under THOLM_FIXED_DT a frame is exactly one step of that length, as tests and recorded runs
// expect; under THOLM_FRAME_DT every frame lasts that long on the clock the steps follow.

// The length of a step in real-time play.
const float LOGIC_STEP_SECONDS = 1.0f / 60.0f;
// A stall beyond this many steps is let go.
const int MAX_STEPS_PER_FRAME = 5;

struct FramePlan {
    int steps;          // logic steps to run in this frame
    float stepSeconds;  // the length of each
    float frameSeconds; // the frame's own time, for drawing and the engine's particles
};

class FrameSteps {
public:
    // A frame of exactly one step of stepSeconds.
    static FramePlan fixed(float stepSeconds);

    // The frame that follows frameSeconds of clock time.
    FramePlan advance(float frameSeconds);
    // While paused no time builds up for later steps.
    void forgetTime() { owed = 0; }

private:
    double owed = 0; // clock time not yet stepped
};
