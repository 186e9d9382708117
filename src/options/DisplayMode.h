#pragma once
// The window's size and full screen. The engine's configuration (ogre.cfg) keeps them, as the
// engine's own dialog writes them; the options change them at once, on the window SDL owns, and
// have the engine save its configuration again so that the next start opens the same window.
#include <string>
#include <vector>

namespace Ogre {
class Root;
}
struct SDL_Window;

// The render system's configuration options for the window, and their two values, as ogre.cfg
// writes them.
const char* const VIDEO_MODE_OPTION = "Video Mode";
const char* const FULL_SCREEN_OPTION = "Full Screen";
const char* const CONFIG_YES = "Yes";
const char* const CONFIG_NO = "No";

struct DisplayMode {
    bool fullScreen = false;
    std::string videoMode; // as the render system names it, "800 x 600"; "" without one
};

// The application's window as the options change it. Without a root, a render system or a
// window (the engine tests), there is no mode to show and nothing changes.
class DisplayModes {
public:
    // The engine saves its configuration where the root was told to load it from: nowhere when
    // that file was there and could not be read, or when there is no folder for it.
    void attach(Ogre::Root* root, SDL_Window* window);
    void detach();

    DisplayMode current() const;
    // The video modes the render system offers, smallest first, the current one among them.
    std::vector<std::string> videoModes() const;
    // Takes effect at once; the render window follows the resize SDL reports, as after any resize.
    void change(const DisplayMode& mode);

private:
    void sayFailure(const std::string& what);

    Ogre::Root* root = nullptr;
    SDL_Window* window = nullptr;
    // Full screen offers only the display's own modes, and the render system may trade the chosen
    // one for one of them: back in a window, the window gets the size it had.
    std::string windowedVideoMode;
    bool failureSaid = false;
};

// "800 × 600" for "800 x 600 @ 32-bit colour"; the mode as it is when it names no size.
std::string videoModeCaption(const std::string& videoMode);
// "800 x 600", as the trace gives a window size; "" when the mode names no size.
std::string windowSizeText(const std::string& videoMode);
