#pragma once
// The engine's frame listener: the sound system's periodic work at the start of a frame; at its
// end, the frame's logic steps go to the presentation or to the game controller, and the quit
// command ends the loop.
#include <OgreFrameListener.h>

class Rendering : public Ogre::FrameListener {
public:
    bool frameStarted(const Ogre::FrameEvent& event) override;
    bool frameEnded(const Ogre::FrameEvent& event) override;

    // The logic steps of the coming frame. Unless told otherwise a frame is one step of its
    // own time, as the engine tests drive it.
    void planSteps(int steps, float stepSeconds);
    // Before each step after a frame's first: what the loop does between frames for one step.
    void (*beforeExtraStep)() = nullptr;

private:
    bool step(float seconds);
    // True when the quit command was given: the game is left.
    bool quitNow();

    int plannedSteps = -1; // -1: one step of the frame's own time
    float plannedStepSeconds = 0;
};

// Freezes or releases the engine's own clocks (particle systems and other controllers) with the
// game's pause, keeping a fixed frame time when one is set.
void setEngineClockPaused(bool paused);
