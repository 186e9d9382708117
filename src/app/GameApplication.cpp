#include "app/GameApplication.h"

#include "flow/GameController.h"

#include "app/FlagTrace.h"
#include "app/GameObjects.h"
#include "app/StartupLoading.h"
#include "audio/SoundManager.h"
#include "base/Automation.h"
#include "base/Clock.h"
#include "base/Trace.h"
#include "base/UserFolders.h"
#include "flow/Rendering.h"
#include "flow/ScreenFlow.h"
#include "input/Controls.h"
#include "input/Gamepad.h"
#include "options/DisplayMode.h"
#include "options/FrameRateCounter.h"
#include "options/Settings.h"
#include "options/StartupFiles.h"
#include "pilots/Autopilot.h"
#include "pilots/HudPilot.h"
#include "pilots/NewcomerPilot.h"
#include "platform/DisplayLoss.h"
#include "platform/EventProcessor.h"
#include "platform/MessageBox.h"
#include "platform/ResourceLocations.h"
#include "replay/InputRecorder.h"
#include "replay/InputReplay.h"
#include "story/Presentation.h"
#include "world/Missions.h"

#include <Bites/OgreBitesConfigDialog.h>
#include <Ogre.h>
#include <OgreFontManager.h>
#include <OgreOverlaySystem.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

GameApplication application;
AppState& game = application;
static StartupHold startupHold;
static HudPilot* hudPilot = nullptr;           // THOLM_AUTOPILOT=hud
static NewcomerPilot* newcomerPilot = nullptr; // THOLM_AUTOPILOT=newcomer
static SkyBoxPrefetch menuSkyPrefetch;

static const char* const WINDOW_TITLE = "T.H.O.L.M.  Zedodovez     a tale of the Zedodovez war";
static const char* const GL_RENDER_SYSTEM = "OpenGL Rendering Subsystem";
static const char* const FALLBACK_VIDEO_MODE = "800 x 600";
static const char* const PLUGINS_FILE = "plugins.cfg";

// The engine is shut down at the end of main, never from here: by the time global objects are
// destroyed, after an exit from anywhere, the engine's plug-ins have lost their own static data
// and unloading them would crash.
GameApplication::GameApplication() {
    setSettingsDisplay(&display);
}

GameApplication::~GameApplication() {
    setSettingsDisplay(nullptr);
}

bool GameApplication::finishRecording() {
    if (!inputRecorder)
        return true;
    if (controls)
        controls->observer = nullptr;
    std::string failure;
    if (inputRecorder->close(&failure))
        return true;
    std::fprintf(stderr, "THOLM_RECORD: the recording '%s' is incomplete: %s\n",
                 automation.recordFile.c_str(), failure.c_str());
    return false;
}

void GameApplication::shutdown() {
    // A start-up that failed may have left the decoder running in a codec the root unloads.
    menuSkyPrefetch.abandon();
    if (controls)
        controls->observer = nullptr;
    delete inputRecorder;
    inputRecorder = nullptr;
    delete autopilot;
    autopilot = nullptr;
    delete hudPilot;
    hudPilot = nullptr;
    delete newcomerPilot;
    newcomerPilot = nullptr;
    delete inputReplay;
    inputReplay = nullptr;
    delete gamepad;
    gamepad = nullptr;
    EventProcessor* events = eventProcessor;
    display.detach();
    if (root)
        destroyGameObjects();
    delete events;
    delete overlaySystem;
    delete root;
    overlaySystem = nullptr;
    root = nullptr;
    sceneManager = nullptr;
    window = nullptr;
    if (sdlWindow)
        SDL_DestroyWindow(sdlWindow);
    sdlWindow = nullptr;
    SDL_Quit();
    delete logManager;
    logManager = nullptr;
    closeTrace();
}

static Ogre::String configOption(Ogre::RenderSystem* renderSystem, const char* name) {
    const Ogre::ConfigOptionMap& options = renderSystem->getConfigOptions();
    auto option = options.find(name);
    return option == options.end() ? Ogre::String() : option->second.currentValue;
}

// A saved configuration that names an option this engine build lacks makes the engine throw;
// such a file counts as no file.
static bool restoreSavedConfig(Ogre::Root* root) {
    try {
        return root->restoreConfig();
    } catch (const Ogre::Exception& error) {
        std::fprintf(stderr, "%s is not valid (%s); it is left as it is.\n", userFiles.ogreConfig.c_str(),
                     error.getDescription().c_str());
        return false;
    }
}

static void useFallbackVideoMode(Ogre::RenderSystem* renderSystem) {
    renderSystem->setConfigOption(FULL_SCREEN_OPTION, CONFIG_NO);
    renderSystem->setConfigOption(VIDEO_MODE_OPTION, FALLBACK_VIDEO_MODE);
}

void GameApplication::chooseRenderSystem(bool configReadable) {
    const bool restored = configReadable && restoreSavedConfig(root);
    if (automation.showConfigDialog) {
        // What the engine's own dialog call does, with a restore that survives a bad file.
        // Cancelling leaves no render system unless the saved one was restored; initialising then
        // fails and is reported.
        if (OgreBites::getNativeConfigDialog()->display())
            root->saveConfig();
    } else if (!restored) {
        Ogre::RenderSystem* renderSystem = root->getRenderSystemByName(GL_RENDER_SYSTEM);
        if (!renderSystem)
            OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND,
                        "The OpenGL render system is not installed (see plugins.cfg).",
                        "GameApplication::chooseRenderSystem");
        useFallbackVideoMode(renderSystem);
        root->setRenderSystem(renderSystem);
    }
    Ogre::RenderSystem* chosen = root->getRenderSystem();
    int width = 0;
    int height = 0;
    if (chosen && !parseVideoMode(configOption(chosen, VIDEO_MODE_OPTION).c_str(), &width, &height)) {
        std::fprintf(stderr, "The video mode '%s' cannot be used: the game opens at %s in a window.\n",
                     configOption(chosen, VIDEO_MODE_OPTION).c_str(), FALLBACK_VIDEO_MODE);
        useFallbackVideoMode(chosen);
    }
}

// SDL owns the window so that it sees the input; the engine renders into a child of it.
void GameApplication::createWindow() {
    Ogre::RenderSystem* renderSystem = root->getRenderSystem();
    int width = 0;
    int height = 0;
    parseVideoMode(configOption(renderSystem, VIDEO_MODE_OPTION).c_str(), &width, &height);
    const bool fullScreen = configOption(renderSystem, FULL_SCREEN_OPTION) == CONFIG_YES;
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
    parameters["vsync"] = configOption(renderSystem, "VSync") == CONFIG_YES ? "true" : "false";
    window = root->createRenderWindow("main", width, height, false, &parameters);
    // The display names one of these two in its errors once another client has destroyed it.
    unsigned long renderWindow = 0;
    window->getCustomAttribute("WINDOW", &renderWindow);
    endGameWhenDisplayIsLost({static_cast<unsigned long>(info.info.x11.window), renderWindow});
}

// Text given to a caption before its font is loaded never shows: the menu's captions are set
// before the first frame, so the fonts load now.
static void loadFonts() {
    auto fonts = Ogre::FontManager::getSingleton().getResourceIterator();
    while (fonts.hasMoreElements())
        fonts.getNext()->load();
}

// The same file under two names, as far as the system can tell: one that does not exist yet is no
// other file.
static bool sameFile(const std::string& a, const std::string& b) {
    struct stat first;
    struct stat second;
    if (a.empty() || b.empty() || stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

static bool sameFrameTime(const std::string& a, const std::string& b) {
    float first = 0;
    float second = 0;
    parseFrameSeconds(a, &first);
    parseFrameSeconds(b, &second);
    return first == second;
}

// A recording replays its run only under the settings it was made with.
static void warnOfOtherSettings(const InputReplay& replay) {
    if (!replay.recordedKnown)
        return;
    const RecordedSettings& recorded = replay.recorded;
    if (!sameFrameTime(recorded.fixedFrameTime, automation.fixedFrameTimeText) ||
        !sameFrameTime(recorded.frameTime, automation.frameTimeText))
        std::fprintf(
            stderr,
            "THOLM_INPUT: recorded with THOLM_FIXED_DT='%s' THOLM_FRAME_DT='%s', replayed with '%s' and "
            "'%s': the run will not repeat itself.\n",
            recorded.fixedFrameTime.c_str(), recorded.frameTime.c_str(),
            automation.fixedFrameTimeText.c_str(), automation.frameTimeText.c_str());
    if (recorded.mission != automation.startMission)
        std::fprintf(stderr, "THOLM_INPUT: recorded with THOLM_MISSION='%s', replayed with '%s'.\n",
                     recorded.mission.c_str(), automation.startMission.c_str());
    if (recorded.seed != automation.seedText)
        std::fprintf(stderr,
                     "THOLM_INPUT: recorded with THOLM_SEED='%s', replayed with '%s': the run will not "
                     "repeat itself.\n",
                     recorded.seed.c_str(), automation.seedText.c_str());
}

// A frame or step length for tests: refused, naming what was given, unless it is a number of
// seconds above 0 and at most MAX_AUTOMATED_FRAME_SECONDS.
static bool readFrameSeconds(const char* variable, const std::string& text, float* seconds) {
    *seconds = 0;
    if (text.empty() || parseFrameSeconds(text, seconds))
        return true;
    std::fprintf(stderr, "%s: '%s' is not a frame time; give seconds above 0 and at most %g.\n", variable,
                 text.c_str(), static_cast<double>(MAX_AUTOMATED_FRAME_SECONDS));
    return false;
}

static bool readFrameTimes() {
    if (!readFrameSeconds("THOLM_FIXED_DT", automation.fixedFrameTimeText, &automation.fixedFrameTime))
        return false;
    if (!readFrameSeconds("THOLM_FRAME_DT", automation.frameTimeText, &automation.frameTime))
        return false;
    if (automation.fixedFrameTime > 0 && automation.frameTime > 0) {
        std::fprintf(stderr, "THOLM_FIXED_DT and THOLM_FRAME_DT: give one or the other.\n");
        return false;
    }
    return true;
}

// The dice start from the seed given; without one they are left as the C library starts them.
static bool seedDice() {
    if (automation.seedText.empty())
        return true;
    if (!parseSeed(automation.seedText, &automation.seed)) {
        std::fprintf(stderr, "THOLM_SEED: '%s' is not a seed; give a whole number from 0 to %u.\n",
                     automation.seedText.c_str(), UINT_MAX);
        return false;
    }
    automation.seeded = true;
    std::srand(automation.seed);
    return true;
}

bool GameApplication::setup() {
    automation.readEnvironment();
    if (!readFrameTimes() || !seedDice())
        return false;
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
        warnOfOtherSettings(*inputReplay);
    }
    if (!automation.recordFile.empty()) {
        if (sameFile(automation.recordFile, automation.inputFile)) {
            std::fprintf(stderr, "THOLM_RECORD: '%s' is the file THOLM_INPUT replays; record into another.\n",
                         automation.recordFile.c_str());
            return false;
        }
        inputRecorder = new InputRecorder();
        const RecordedSettings settings = {automation.fixedFrameTimeText, automation.frameTimeText,
                                           automation.startMission, automation.seedText};
        if (!inputRecorder->open(automation.recordFile, settings)) {
            std::fprintf(stderr, "THOLM_RECORD: cannot write '%s'\n", automation.recordFile.c_str());
            return false;
        }
    }
    const int directMission =
        automation.startMission.empty() ? 0 : parseMissionNumber(automation.startMission);
    if (!automation.startMission.empty() && directMission == 0) {
        std::fprintf(stderr, "THOLM_MISSION: '%s' is not a mission; give a number from %d to %d.\n",
                     automation.startMission.c_str(), FIRST_MISSION, MISSION_COUNT);
        return false;
    }
    Autopilot::Style style = Autopilot::FIGHTS;
    if (automation.autopilot == "hud") {
        hudPilot = new HudPilot();
    } else if (automation.autopilot == "newcomer") {
        newcomerPilot = new NewcomerPilot(automation.seeded ? automation.seed : NEWCOMER_FIXED_SEED);
    } else if (!automation.autopilot.empty() && automation.autopilot != "0") {
        if (!parseAutopilotStyle(automation.autopilot.c_str(), &style)) {
            std::fprintf(stderr, "THOLM_AUTOPILOT: '%s' is not a pilot; give 1, unarmed, hud or newcomer.\n",
                         automation.autopilot.c_str());
            return false;
        }
        autopilot = new Autopilot(style);
    }
    // The engine draws into an X11 child of SDL's window: had the X display failed, another video
    // driver would only fail later and say less (SDL_VIDEODRIVER still has the last word).
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        OGRE_EXCEPT(Ogre::Exception::ERR_RENDERINGAPI_ERROR,
                    Ogre::String("Cannot open the display: ") + SDL_GetError(), "GameApplication::setup");

    // The engine logs to its log file only: standard output belongs to the game.
    logManager = new Ogre::LogManager();
    logManager->createLog(userFiles.ogreLog, true, false, userFiles.ogreLog.empty());
    requireReadableFile(PLUGINS_FILE, "names the engine's plug-ins, the OpenGL render system among them");
    // A configuration that cannot be read is neither restored nor overwritten: the root is told
    // of no file, and saves its configuration nowhere.
    const char* configFile = userFiles.ogreConfig.c_str();
    const FileState config = fileState(configFile);
    if (config == FILE_UNREADABLE)
        std::fprintf(stderr, "%s is not a readable file; it is left as it is.\n", configFile);
    root = new Ogre::Root(PLUGINS_FILE, config == FILE_UNREADABLE ? "" : configFile, userFiles.ogreLog);
    // The image codecs are in: the menu's sky is decoded while the window opens.
    requireReadableFile(RESOURCE_LIST_FILE, "names the folders of the game's media");
    registerResourceLocations(RESOURCE_LIST_FILE);
    menuSkyPrefetch.start(MENU_SKY_BOX_TEXTURE);
    chooseRenderSystem(config == FILE_READABLE);
    root->initialise(false);
    overlaySystem = new Ogre::OverlaySystem();
    createWindow();
    display.attach(root, sdlWindow);
    startupHold.start();
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();
    loadSkyBoxesWithoutMipmaps();
    createStandInTextureWithoutMipmaps();
    loadFonts();

    sceneManager = root->createSceneManager();
    sceneManager->addRenderQueueListener(overlaySystem);
    menuSkyPrefetch.finish(MENU_SKY_BOX_MATERIAL);
    createGameObjects(new EventProcessor(), sdlWindow);
    startupHold.loadShownPictures();
    gamepad = new Gamepad(controls);
    eventProcessor->addPadListener(gamepad);
    if (inputReplay && inputReplay->recordedKnown)
        controls->travelAsRecorded = true;
    if (inputRecorder) {
        inputRecorder->startWindow(controls->windowWidth, controls->windowHeight);
        controls->observer = inputRecorder;
    }
    connectWindowEvents(eventProcessor);
    if (directMission)
        startMissionDirectly(directMission);

    setEngineClockPaused(false);
    traceFlagsIfChanged();
    return true;
}

// Controllers plugged in already are announced as plugged in when the subsystem starts, so it
// can start after the first frame is on screen.
static void startGameControllers() {
    // Without controllers the game is played with keys and mouse as ever.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "Game controllers cannot be used: %s\n", SDL_GetError());
}

static double wallClockMilliseconds() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(sinceEpoch).count();
}

// Lets the start-up benchmark measure from process start to the first frame on screen, and the
// frame-rate benchmark measure stretches of frames.
static void traceWallClock(long frame) {
    if (frame == 1)
        TraceLine("firstFrame").field("wallClockMs", wallClockMilliseconds());
    if (automation.frameClockEvery > 0 && frame % automation.frameClockEvery == 0)
        TraceLine("frameClock").field("wallClockMs", wallClockMilliseconds());
}

void GameApplication::quitFromWindowClose() {
    controller->leaveGame();
}

// Before the step that builds the first level. The story before it may show a picture the hold
// keeps back (the first briefing's commander is also the HUD's portrait): it is given back before
// it is drawn.
static void releaseStartupHoldForLevel() {
    if (!startupHold.holding())
        return;
    if (game.screen == SCREEN_LOADING)
        startupHold.release();
    else if (game.screen != SCREEN_MENU)
        startupHold.loadShownPictures();
}

// A step after a frame's first gets what the frame's first had from the loop: the scene graph's
// world bounds brought up to date, as drawing does, and the autopilot's hands.
static void beforeExtraStep() {
    game.sceneManager->getRootSceneNode()->_update(true, false);
    if (application.autopilot)
        application.autopilot->act(application.controls, application.controller->level);
    if (hudPilot)
        hudPilot->act(application.controls);
    if (newcomerPilot)
        newcomerPilot->act(application.controls);
    releaseStartupHoldForLevel();
}

FramePlan GameApplication::planFrame() {
    if (automation.fixedFrameTime > 0)
        return FrameSteps::fixed(automation.fixedFrameTime);
    const double now = steadyClock().seconds();
    const float elapsed =
        automation.frameTime > 0 ? automation.frameTime : static_cast<float>(now - lastFrameClock);
    lastFrameClock = now;
    if (paused) {
        frameSteps.forgetTime();
        return {0, LOGIC_STEP_SECONDS, elapsed};
    }
    return frameSteps.advance(elapsed);
}

void GameApplication::run() {
    eventProcessor->startProcessingEvents(true);
    root->getRenderSystem()->_initRenderTargets();
    root->clearEventTimes();
    rendering->beforeExtraStep = beforeExtraStep;
    lastFrameClock = steadyClock().seconds();
    double lastFrameDrawn = lastFrameClock;
    for (;;) {
        const long frame = ++automation.frameNumber;
        const FramePlan plan = planFrame();
        if (inputReplay)
            inputReplay->deliverBefore(frame, eventProcessor, controls);
        if (autopilot && plan.steps > 0)
            autopilot->act(controls, controller->level);
        if (hudPilot && plan.steps > 0)
            hudPilot->act(controls);
        if (newcomerPilot && plan.steps > 0)
            newcomerPilot->act(controls);
        eventProcessor->processEvents();
        if (eventProcessor->closeRequested) {
            quitFromWindowClose();
            return;
        }
        releaseStartupHoldForLevel();
        rendering->planSteps(plan.steps, plan.stepSeconds);
        const bool goOn = root->renderOneFrame(plan.frameSeconds);
        const double drawn = steadyClock().seconds();
        frameRate->frameDrawn(drawn - lastFrameDrawn);
        lastFrameDrawn = drawn;
        traceFlagsIfChanged();
        traceWallClock(frame);
        updateMouseCapture();
        if (frame == 1)
            startGameControllers();
        if (inputReplay)
            inputReplay->captureAfter(frame, window);
        if (!goOn)
            return;
    }
}

void fitCamerasToViewport() {
    Ogre::Viewport* viewport = game.viewport;
    if (!viewport || viewport->getActualHeight() <= 0)
        return;
    const Ogre::Real aspectRatio =
        Ogre::Real(viewport->getActualWidth()) / Ogre::Real(viewport->getActualHeight());
    for (const auto& camera : game.sceneManager->getCameras())
        camera.second->setAspectRatio(aspectRatio);
    TraceLine("viewport")
        .field("width", viewport->getActualWidth())
        .field("height", viewport->getActualHeight())
        .field("aspectRatio", static_cast<double>(aspectRatio));
}

static void focusLost() {
    game.controls->focusLost();
}

static void resized() {
    fitCamerasToViewport();
    int width = 0;
    int height = 0;
    game.eventProcessor->windowSize(&width, &height);
    game.controls->setWindowSize(width, height);
}

void connectWindowEvents(EventProcessor* events) {
    events->onFocusLost = focusLost;
    events->onResized = resized;
}

bool mouseCaptureWanted() {
    // A demo needs no pointer held: motion does not end it, and a player may want another window.
    if (game.controller && game.controller->demo.running())
        return false;
    return !game.paused && (game.screen == SCREEN_FLIGHT || game.screen == SCREEN_CUTSCENE);
}

// SDL's relative mode hides the pointer and keeps it in the window; motion still arrives.
void updateMouseCapture() {
    const bool wanted = mouseCaptureWanted();
    if (wanted == application.mouseCaptured)
        return;
    application.mouseCaptured = wanted;
    SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE);
    TraceLine("mouseCapture")
        .field("captured", wanted)
        .field("relativeMode", SDL_GetRelativeMouseMode() == SDL_TRUE);
}
