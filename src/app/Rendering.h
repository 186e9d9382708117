#pragma once
// The engine's frame listener: the sound system's periodic work at the start of a frame; at its
// end, the frame goes to the presentation or to the game controller, and the quit command ends
// the loop.
#include <OgreFrameListener.h>

class Rendering : public Ogre::FrameListener {
public:
    bool frameStarted(const Ogre::FrameEvent& event) override;
    bool frameEnded(const Ogre::FrameEvent& event) override;
};

// Freezes or releases the engine's own clocks (particle systems and other controllers) with the
// game's pause, keeping a fixed frame time when one is set.
void setEngineClockPaused(bool paused);
