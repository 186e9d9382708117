/*
 * Reads and writes the render system's full-screen and video mode options, and puts the SDL window
 * into the mode the render system accepts. attach supplies the engine root and the window; until
 * then, or after detach, queries give empty results and change does nothing. change records the
 * mode before, writes the wanted one and reads back what was taken. It then resizes the window,
 * puts the options back if that fails, and otherwise saves the engine's configuration. Only the
 * first failure is printed, until detach resets the flag.
 */
#include "options/DisplayMode.h"

#include "base/UserFolders.h"
#include "options/StartupFiles.h"

#include <OgreException.h>
#include <OgreRenderSystem.h>
#include <OgreRoot.h>
#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

// Null when the render system has no option of that name.
static const Ogre::ConfigOption* option(Ogre::RenderSystem* system, const char* name) {
    const Ogre::ConfigOptionMap& options = system->getConfigOptions();
    auto found = options.find(name);
    return found == options.end() ? nullptr : &found->second;
}

void DisplayModes::attach(Ogre::Root* engineRoot, SDL_Window* sdlWindow) {
    root = engineRoot;
    window = sdlWindow;
}

void DisplayModes::detach() {
    *this = DisplayModes();
}

DisplayMode DisplayModes::current() const {
    DisplayMode mode;
    Ogre::RenderSystem* system = root ? root->getRenderSystem() : nullptr;
    if (!system)
        return mode;
    const Ogre::ConfigOption* fullScreen = option(system, FULL_SCREEN_OPTION);
    const Ogre::ConfigOption* videoMode = option(system, VIDEO_MODE_OPTION);
    // Full screen only when the option exists and reads CONFIG_YES; a missing video mode gives an
    // empty string.
    mode.fullScreen = fullScreen && fullScreen->currentValue == CONFIG_YES;
    mode.videoMode = videoMode ? videoMode->currentValue : "";
    return mode;
}

static long area(const std::string& videoMode) {
    int width = 0;
    int height = 0;
    parseVideoMode(videoMode.c_str(), &width, &height);
    // Multiplied as long so that large modes do not overflow int.
    return static_cast<long>(width) * height;
}

std::vector<std::string> DisplayModes::videoModes() const {
    std::vector<std::string> modes;
    Ogre::RenderSystem* system = root ? root->getRenderSystem() : nullptr;
    const Ogre::ConfigOption* videoMode = system ? option(system, VIDEO_MODE_OPTION) : nullptr;
    if (!videoMode)
        return modes;
    for (const std::string& mode : videoMode->possibleValues) {
        int width = 0;
        int height = 0;
        if (parseVideoMode(mode.c_str(), &width, &height))
            modes.push_back(mode);
    }
    // The current value is kept even if it does not parse, so the list always holds it.
    if (std::find(modes.begin(), modes.end(), videoMode->currentValue) == modes.end())
        modes.push_back(videoMode->currentValue);
    // stable_sort keeps modes of equal area in the engine's order. For example, 1280 x 1024
    // (1310720 pixels) sorts before 1600 x 900 (1440000).
    std::stable_sort(modes.begin(), modes.end(),
                     [](const std::string& a, const std::string& b) { return area(a) < area(b); });
    return modes;
}

std::string videoModeCaption(const std::string& videoMode) {
    int width = 0;
    int height = 0;
    if (!parseVideoMode(videoMode.c_str(), &width, &height))
        return videoMode;
    return std::to_string(width) + " \u00d7 " + std::to_string(height);
}

std::string windowSizeText(const std::string& videoMode) {
    int width = 0;
    int height = 0;
    if (!parseVideoMode(videoMode.c_str(), &width, &height))
        return "";
    return std::to_string(width) + " x " + std::to_string(height);
}

// One line on standard error for the first failure: a window manager that refuses one change
// refuses the next as well, and a folder that cannot be written stays so.
void DisplayModes::sayFailure(const std::string& what) {
    if (!failureSaid)
        std::fprintf(stderr, "%s\n", what.c_str());
    failureSaid = true;
}

static std::string sdlFailure(const char* call) {
    return std::string("The window cannot be changed (") + call + ": " + SDL_GetError() +
           "): it stays as it is.";
}

// SDL_SetWindowSize says nothing of its outcome; the resize SDL reports afterwards is the answer.
static bool changeWindow(SDL_Window* window, bool fullScreen, int width, int height, std::string* failure) {
    if (!fullScreen) {
        if (SDL_SetWindowFullscreen(window, 0) != 0) {
            *failure = sdlFailure("SDL_SetWindowFullscreen");
            return false;
        }
        SDL_SetWindowSize(window, width, height);
        return true;
    }
    // In full screen the window's current display mode is kept apart from width and height, and
    // the size is set before full screen is entered.
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window, &mode) != 0) {
        *failure = sdlFailure("SDL_GetWindowDisplayMode");
        return false;
    }
    mode.w = width;
    mode.h = height;
    if (SDL_SetWindowDisplayMode(window, &mode) != 0) {
        *failure = sdlFailure("SDL_SetWindowDisplayMode");
        return false;
    }
    SDL_SetWindowSize(window, width, height);
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) {
        *failure = sdlFailure("SDL_SetWindowFullscreen");
        return false;
    }
    return true;
}

void DisplayModes::change(const DisplayMode& wanted) {
    Ogre::RenderSystem* system = root ? root->getRenderSystem() : nullptr;
    int width = 0;
    int height = 0;
    // Nothing happens without a render system or a parseable wanted mode.
    if (!system || !parseVideoMode(wanted.videoMode.c_str(), &width, &height))
        return;
    const DisplayMode before = current();
    // The last windowed mode is remembered so that leaving full screen without choosing a new mode
    // returns to it. Example: windowed at 1280 x 720, full screen at 1920 x 1080, then windowed at
    // 1920 x 1080 again gives 1280 x 720.
    if (!before.fullScreen)
        windowedVideoMode = before.videoMode;
    DisplayMode mode = wanted;
    if (before.fullScreen && !mode.fullScreen && mode.videoMode == before.videoMode &&
        !windowedVideoMode.empty())
        mode.videoMode = windowedVideoMode;
    system->setConfigOption(FULL_SCREEN_OPTION, mode.fullScreen ? CONFIG_YES : CONFIG_NO);
    system->setConfigOption(VIDEO_MODE_OPTION, mode.videoMode);
    // The window takes what the render system took, so that ogre.cfg opens the same next time.
    const DisplayMode taken = current();
    if (!parseVideoMode(taken.videoMode.c_str(), &width, &height))
        return;
    std::string failure;
    // Without a window, only the options change.
    if (window && !changeWindow(window, taken.fullScreen, width, height, &failure)) {
        // The configuration says what the window is, not what was asked of it.
        system->setConfigOption(FULL_SCREEN_OPTION, before.fullScreen ? CONFIG_YES : CONFIG_NO);
        system->setConfigOption(VIDEO_MODE_OPTION, before.videoMode);
        sayFailure(failure);
        return;
    }
    // The engine writes its configuration where it read it from, or nowhere (see attach).
    errno = 0;
    try {
        root->saveConfig();
    } catch (const Ogre::Exception& error) {
        const std::string reason = errno ? std::strerror(errno) : error.getDescription();
        sayFailure("Cannot write '" + userFiles.ogreConfig + "' (" + reason +
                   "): the window is as chosen until the game ends.");
    }
}
