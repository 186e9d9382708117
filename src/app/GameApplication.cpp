#include "app/GameApplication.h"

#include "app/FlagTrace.h"
#include "app/GameObjects.h"
#include "app/InputReplay.h"
#include "app/Rendering.h"
#include "app/ResourceLocations.h"
#include "audio/SoundManager.h"
#include "base/Automation.h"
#include "base/Trace.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "platform/EventProcessor.h"
#include "platform/MessageBox.h"

#include <Bites/OgreBitesConfigDialog.h>
#include <Ogre.h>
#include <OgreFontManager.h>
#include <OgreOverlaySystem.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include <chrono>
#include <cstdio>

GameApplication application;
GameState& game = application;

static const char* const WINDOW_TITLE = "T.H.O.L.M.  Zedodovez     a tale of the Zedodovez war";
static const char* const GL_RENDER_SYSTEM = "OpenGL Rendering Subsystem";
static const char* const FALLBACK_VIDEO_MODE = "800 x 600";

GameApplication::~GameApplication() {
    shutdown();
}

// Runs at the end of main: by the time global objects are destroyed, the engine's plug-ins have
// lost their own static data and unloading them would crash.
void GameApplication::shutdown() {
    delete eventProcessor;
    delete mouse;
    delete keyboard;
    delete overlaySystem;
    delete root;
    eventProcessor = nullptr;
    mouse = nullptr;
    keyboard = nullptr;
    overlaySystem = nullptr;
    root = nullptr;
    if (sdlWindow)
        SDL_DestroyWindow(sdlWindow);
    sdlWindow = nullptr;
    SDL_Quit();
    delete logManager;
    logManager = nullptr;
    closeTrace();
}

void GameApplication::chooseRenderSystem() {
    if (automation.showConfigDialog) {
        // Cancelling leaves no render system; initialising then fails and is reported.
        root->showConfigDialog(OgreBites::getNativeConfigDialog());
        return;
    }
    if (root->restoreConfig())
        return;
    Ogre::RenderSystem* renderSystem = root->getRenderSystemByName(GL_RENDER_SYSTEM);
    if (!renderSystem)
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "The OpenGL render system is not installed.",
                    "GameApplication::chooseRenderSystem");
    renderSystem->setConfigOption("Full Screen", "No");
    renderSystem->setConfigOption("Video Mode", FALLBACK_VIDEO_MODE);
    root->setRenderSystem(renderSystem);
}

// "800 x 600" or "800 x 600 @ 32-bit colour"
static void parseVideoMode(const Ogre::String& mode, int* width, int* height) {
    *width = 800;
    *height = 600;
    std::sscanf(mode.c_str(), "%d x %d", width, height);
}

static Ogre::String configOption(Ogre::RenderSystem* renderSystem, const char* name) {
    const Ogre::ConfigOptionMap& options = renderSystem->getConfigOptions();
    auto option = options.find(name);
    return option == options.end() ? Ogre::String() : option->second.currentValue;
}

// SDL owns the window so that it sees the input; the engine renders into a child of it.
void GameApplication::createWindow() {
    Ogre::RenderSystem* renderSystem = root->getRenderSystem();
    int width = 0;
    int height = 0;
    parseVideoMode(configOption(renderSystem, "Video Mode"), &width, &height);
    const bool fullScreen = configOption(renderSystem, "Full Screen") == "Yes";
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_FULLSCREEN : 0);
    sdlWindow =
        SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!sdlWindow)
        OGRE_EXCEPT(Ogre::Exception::ERR_RENDERINGAPI_ERROR,
                    Ogre::String("Cannot create the game window: ") + SDL_GetError(),
                    "GameApplication::createWindow");
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        OGRE_EXCEPT(Ogre::Exception::ERR_RENDERINGAPI_ERROR, "The game window is not an X11 window.",
                    "GameApplication::createWindow");
    Ogre::NameValuePairList parameters;
    parameters["parentWindowHandle"] =
        Ogre::StringConverter::toString(static_cast<unsigned long>(info.info.x11.window));
    parameters["vsync"] = configOption(renderSystem, "VSync") == "Yes" ? "true" : "false";
    window = root->createRenderWindow("main", width, height, false, &parameters);
}

// Text given to a caption before its font is loaded never shows: the menu's captions are set
// before the first frame, so the fonts load now.
static void loadFonts() {
    auto fonts = Ogre::FontManager::getSingleton().getResourceIterator();
    while (fonts.hasMoreElements())
        fonts.getNext()->load();
}

bool GameApplication::setup() {
    automation.readEnvironment();
    if (!automation.traceFile.empty() && !openTrace(automation.traceFile))
        std::fprintf(stderr, "Cannot write the trace file '%s'.\n", automation.traceFile.c_str());
    if (!automation.inputFile.empty()) {
        inputReplay = new InputReplay();
        std::string error;
        if (!inputReplay->load(automation.inputFile, &error)) {
            std::fprintf(stderr, "THOLM_INPUT: %s\n", error.c_str());
            return false;
        }
        messageBoxesToStandardErrorOnly = true;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        OGRE_EXCEPT(Ogre::Exception::ERR_RENDERINGAPI_ERROR,
                    Ogre::String("Cannot open the display: ") + SDL_GetError(), "GameApplication::setup");

    // The engine logs to "ogre.log" only: standard output belongs to the game.
    logManager = new Ogre::LogManager();
    logManager->createLog("ogre.log", true, false, false);
    root = new Ogre::Root("plugins.cfg", "ogre.cfg", "ogre.log");
    chooseRenderSystem();
    root->initialise(false);
    overlaySystem = new Ogre::OverlaySystem();
    createWindow();
    registerResourceLocations("resources.cfg");
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();
    loadFonts();

    sceneManager = root->createSceneManager();
    sceneManager->addRenderQueueListener(overlaySystem);
    createGameObjects(new EventProcessor(), sdlWindow);

    setEngineClockPaused(false);
    traceFlagsIfChanged();
    return true;
}

// Lets the start-up benchmark measure from process start to the first frame on screen.
static void traceFirstFrame() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const double milliseconds = std::chrono::duration<double, std::milli>(sinceEpoch).count();
    TraceLine("firstFrame").field("wallClockMs", milliseconds);
}

void GameApplication::quitFromWindowClose() {
    soundManager->stopMusic();
    sceneManager->clearScene();
}

void GameApplication::run() {
    eventProcessor->startProcessingEvents(true);
    root->getRenderSystem()->_initRenderTargets();
    root->clearEventTimes();
    for (;;) {
        const long frame = ++automation.frameNumber;
        if (inputReplay)
            inputReplay->deliverBefore(frame, eventProcessor);
        eventProcessor->processEvents();
        if (eventProcessor->closeRequested) {
            quitFromWindowClose();
            return;
        }
        const bool goOn = automation.fixedFrameTime > 0 ? root->renderOneFrame(automation.fixedFrameTime)
                                                        : root->renderOneFrame();
        traceFlagsIfChanged();
        if (frame == 1)
            traceFirstFrame();
        if (inputReplay)
            inputReplay->captureAfter(frame, window);
        if (!goOn)
            return;
    }
}
