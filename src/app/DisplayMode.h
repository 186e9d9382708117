#pragma once
// The window's size and full screen. The engine's configuration (ogre.cfg) keeps them, as the
// engine's own dialog writes them; the options change them at once, on the window SDL owns, and
// write the configuration again so that the next start opens the same window.
#include <string>
#include <vector>

struct DisplayMode {
    bool fullScreen = false;
    std::string videoMode; // as the render system names it, "800 x 600"; "" without one
};

// Whether the options may write the engine's configuration: not when it was there and could not
// be read, nor when there is nowhere to keep it. Set at start-up.
extern bool engineConfigWritable;

DisplayMode currentDisplayMode();

// The video modes the render system offers, smallest first, the current one among them.
std::vector<std::string> videoModes();

// "800 × 600" for "800 x 600 @ 32-bit colour"; the mode as it is when it names no size.
std::string videoModeCaption(const std::string& videoMode);
// "800 x 600", as the trace gives a window size; "" when the mode names no size.
std::string windowSizeText(const std::string& videoMode);

// Takes effect at once; the render window follows the resize SDL reports, as after any resize.
void changeDisplayMode(const DisplayMode& mode);
