#pragma once
// A small counter in a corner of the window, over every screen, for a player who wants to know how
// well the game runs: the frames drawn in the last second and the longest of them,
// "60 fps · 21 ms", written anew once a second (in the first second, over the frames so far).
// The frame loop hands it the real time each drawn frame took; it is no part of the game, and
// nothing of it reaches the trace.
#include <string>

namespace Ogre {
class Overlay;
class OverlayElement;
} // namespace Ogre

// The arithmetic: frames are counted into windows of at least a second each; a window's figures
// stand until the next window is whole.
struct FrameRateWindow {
    // False until the frame closes a window; then framesPerSecond and worstFrameSeconds are new.
    bool add(double frameSeconds);

    int framesPerSecond = 0;
    double worstFrameSeconds = 0;

    double seconds = 0; // of the window being counted
    int frames = 0;
    double worst = 0;
};

// "60 fps · 21 ms"
std::string frameRateCaption(int framesPerSecond, double worstFrameSeconds);

class FrameRateCounter {
public:
    FrameRateCounter();
    ~FrameRateCounter();

    void show(bool shown);
    void frameDrawn(double frameSeconds);

    FrameRateWindow window;
    bool secondCounted = false;
    Ogre::Overlay* overlay = nullptr;
    Ogre::OverlayElement* text = nullptr;
};
