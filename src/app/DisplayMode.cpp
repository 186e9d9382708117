/*
 * Reads and changes the window's display mode through two options of the engine's render system,
 * "Full Screen" and "Video Mode", and formats video mode strings for captions and size text.
 * changeDisplayMode writes both options, reads back what the render system actually took, resizes
 * the SDL window to that, and saves the engine configuration file. A file-level string remembers
 * the last windowed mode, so that leaving full screen can give the window back the size it had.
 * With no engine root or render system, the functions return an empty result or do nothing.
 */
#include "app/DisplayMode.h"

#include "app/GameApplication.h"
#include "app/StartupFiles.h"
#include "base/SettingsFile.h"
#include "base/UserFolders.h"

#include <OgreRenderSystem.h>
#include <OgreRoot.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>

// saveEngineConfig writes nothing while this stays false.
bool engineConfigWritable = false;

static const char* const VIDEO_MODE_OPTION = "Video Mode";
static const char* const FULL_SCREEN_OPTION = "Full Screen";
static const char* const YES = "Yes";
static const char* const NO = "No";

// Null until game.root exists, which every caller below treats as "no display mode to read or
// change".
static Ogre::RenderSystem* renderSystem() {
    return game.root ? game.root->getRenderSystem() : nullptr;
}

// Null when the render system does not offer an option of that name.
static const Ogre::ConfigOption* option(Ogre::RenderSystem* system, const char* name) {
    const Ogre::ConfigOptionMap& options = system->getConfigOptions();
    auto found = options.find(name);
    return found == options.end() ? nullptr : &found->second;
}

DisplayMode currentDisplayMode() {
    DisplayMode mode;
    Ogre::RenderSystem* system = renderSystem();
    if (!system)
        return mode;
    const Ogre::ConfigOption* fullScreen = option(system, FULL_SCREEN_OPTION);
    const Ogre::ConfigOption* videoMode = option(system, VIDEO_MODE_OPTION);
    // Full screen only on an exact "Yes"; a missing option reads as windowed with an empty video
    // mode.
    mode.fullScreen = fullScreen && fullScreen->currentValue == YES;
    mode.videoMode = videoMode ? videoMode->currentValue : "";
    return mode;
}

static long area(const std::string& videoMode) {
    int width = 0;
    int height = 0;
    parseVideoMode(videoMode.c_str(), &width, &height);
    // Widened before multiplying, so a large width times height is computed in long rather than
    // int.
    return static_cast<long>(width) * height;
}

std::vector<std::string> videoModes() {
    std::vector<std::string> modes;
    Ogre::RenderSystem* system = renderSystem();
    const Ogre::ConfigOption* videoMode = system ? option(system, VIDEO_MODE_OPTION) : nullptr;
    if (!videoMode)
        return modes;
    // Entries that parseVideoMode rejects are left out of the list.
    for (const std::string& mode : videoMode->possibleValues) {
        int width = 0;
        int height = 0;
        if (parseVideoMode(mode.c_str(), &width, &height))
            modes.push_back(mode);
    }
    // The current value is appended when it is not already listed, so the list always contains it.
    if (std::find(modes.begin(), modes.end(), videoMode->currentValue) == modes.end())
        modes.push_back(videoMode->currentValue);
    // A stable sort keeps the render system's own order among modes of equal area.
    std::stable_sort(modes.begin(), modes.end(),
                     [](const std::string& a, const std::string& b) { return area(a) < area(b); });
    return modes;
}

std::string videoModeCaption(const std::string& videoMode) {
    int width = 0;
    int height = 0;
    if (!parseVideoMode(videoMode.c_str(), &width, &height))
        return videoMode;
    // Captions use the multiplication sign; windowSizeText below uses a plain "x".
    return std::to_string(width) + " \u00d7 " + std::to_string(height);
}

std::string windowSizeText(const std::string& videoMode) {
    int width = 0;
    int height = 0;
    if (!parseVideoMode(videoMode.c_str(), &width, &height))
        return "";
    return std::to_string(width) + " x " + std::to_string(height);
}

// What the engine writes when it saves its configuration, written the way the settings are, so
// that an interrupted write leaves the old file.
static void saveEngineConfig() {
    const std::string& path = userFiles.ogreConfig;
    Ogre::RenderSystem* active = renderSystem();
    // Returns silently when writing is not enabled, no path is known or no render system is
    // active.
    if (!engineConfigWritable || path.empty() || !active)
        return;
    // The file holds a "Render System=" line, then one bracketed section per available renderer
    // listing each option as name=currentValue.
    std::string content = "Render System=" + active->getName() + "\n";
    for (Ogre::RenderSystem* system : game.root->getAvailableRenderers()) {
        content += "\n[" + system->getName() + "]\n";
        for (const auto& entry : system->getConfigOptions())
            content += entry.first + "=" + entry.second.currentValue + "\n";
    }
    std::string reason;
    if (!writeSettingsFile(path, content, &reason))
        std::fprintf(stderr, "Cannot write '%s' (%s): the window is as chosen until the game ends.\n",
                     path.c_str(), reason.c_str());
}

static void changeWindow(SDL_Window* window, bool fullScreen, int width, int height) {
    // In a window, leaving full screen comes before the resize, so the new size applies to the
    // windowed window.
    if (!fullScreen) {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, width, height);
        return;
    }
    SDL_DisplayMode mode;
    // Sets the full-screen display mode to the wanted size only when the current one can be read;
    // the window is resized and made full screen in either case.
    if (SDL_GetWindowDisplayMode(window, &mode) == 0) {
        mode.w = width;
        mode.h = height;
        SDL_SetWindowDisplayMode(window, &mode);
    }
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
}

// Full screen offers only the display's own modes, and the render system may trade the chosen
// one for one of them: back in a window, the window gets the size it had.
static std::string windowedVideoMode;

void changeDisplayMode(const DisplayMode& wanted) {
    Ogre::RenderSystem* system = renderSystem();
    int width = 0;
    int height = 0;
    if (!system || !parseVideoMode(wanted.videoMode.c_str(), &width, &height))
        return;
    const DisplayMode before = currentDisplayMode();
    // Recorded only while windowed, so it keeps the last windowed size across any number of
    // full-screen changes.
    if (!before.fullScreen)
        windowedVideoMode = before.videoMode;
    DisplayMode mode = wanted;
    // Example: windowed at 1024 x 768, the player goes full screen and the render system takes
    // 1920 x 1080; asking for a window at that same 1920 x 1080 gives the window 1024 x 768 again.
    if (before.fullScreen && !mode.fullScreen && mode.videoMode == before.videoMode &&
        !windowedVideoMode.empty())
        mode.videoMode = windowedVideoMode;
    system->setConfigOption(FULL_SCREEN_OPTION, mode.fullScreen ? YES : NO);
    system->setConfigOption(VIDEO_MODE_OPTION, mode.videoMode);
    // The window takes what the render system took, so that ogre.cfg opens the same next time.
    const DisplayMode taken = currentDisplayMode();
    // When the taken mode does not parse, the window is left as it is and the configuration is not
    // saved.
    if (!parseVideoMode(taken.videoMode.c_str(), &width, &height))
        return;
    if (application.sdlWindow)
        changeWindow(application.sdlWindow, taken.fullScreen, width, height);
    saveEngineConfig();
}
