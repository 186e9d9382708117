/*
 * Builds and tears down the game's objects on the global `game` state, which the rest of the game
 * reads. createGameObjects runs in a fixed order: the cameras before the viewport that shows the
 * player camera, the controls before the keyboard and mouse that feed them, the controller before
 * it becomes the controls' handler, and the settings before the presentation and its menu.
 * destroyGameObjects nulls each pointer after deleting it and clears the listeners and the input
 * gate first, so no input reaches a freed object and the state is ready to be built again.
 */
#include "app/GameObjects.h"

#include "app/FlagTrace.h"
#include "audio/SoundManager.h"
#include "base/Trace.h"
#include "flow/EffectsRandom.h"
#include "flow/GameController.h"
#include "flow/PauseMenu.h"
#include "flow/Rendering.h"
#include "flow/ScreenFlow.h"
#include "input/Controls.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "options/FrameRateCounter.h"
#include "options/OptionsScreen.h"
#include "options/Settings.h"
#include "platform/CameraPlacement.h"
#include "platform/EventProcessor.h"
#include "session/AppState.h"
#include "ships/ChaseCamera.h"
#include "story/DialogManager.h"
#include "story/Presentation.h"
#include "world/Missions.h"

#include <Ogre.h>
#include <OgreOverlay.h>

#include <cstdlib>

// Both cameras share these clip distances, in world units.
static const float NEAR_CLIP = 5;
static const float FAR_CLIP = 5000;
static const char* const PLAYER_CAMERA_NAME = "Camera";
static const char* const EXTERN_CAMERA_NAME = "ExternCamera";

// Only the player camera is placed here; the external camera keeps the position the scene manager
// gives a new camera.
static void createCameras() {
    game.camera = game.sceneManager->createCamera(PLAYER_CAMERA_NAME);
    game.externCamera = game.sceneManager->createCamera(EXTERN_CAMERA_NAME);
    placeCamera(game.camera, CHASE_CAMERA_POSITION, Ogre::Vector3::ZERO);
    game.camera->setNearClipDistance(NEAR_CLIP);
    game.camera->setFarClipDistance(FAR_CLIP);
    game.externCamera->setNearClipDistance(NEAR_CLIP);
    game.externCamera->setFarClipDistance(FAR_CLIP);
}

static void destroyCameras() {
    // The loop takes the fields' addresses so each can be nulled after destruction; a camera that
    // is already null, as after an earlier teardown, is skipped.
    for (Ogre::Camera** camera : {&game.camera, &game.externCamera}) {
        if (!*camera)
            continue;
        // A camera still attached to a scene node is detached before the scene manager destroys
        // it.
        if ((*camera)->isAttached())
            (*camera)->detachFromParent();
        game.sceneManager->destroyCamera(*camera);
        *camera = nullptr;
    }
}

static void createViewport() {
    // One viewport covering the whole window at Z order 0, showing the player camera.
    Ogre::Viewport* viewport = game.window->addViewport(game.camera, 0, 0, 0, 1, 1);
    game.viewport = viewport;
    viewport->setBackgroundColour(Ogre::ColourValue(0, 0, 0, 1));
    // The aspect ratio comes from the viewport's pixel size: 1280 by 720 gives about 1.78, so the
    // first frame is undistorted before any resize.
    game.camera->setAspectRatio(Ogre::Real(viewport->getActualWidth()) /
                                Ogre::Real(viewport->getActualHeight()));
    TraceLine("viewport")
        .field("width", viewport->getActualWidth())
        .field("height", viewport->getActualHeight())
        .field("aspectRatio", static_cast<double>(game.camera->getAspectRatio()));
}

void createGameObjects(EventProcessor* events, SDL_Window* sdlWindow) {
    separateEffectsRandom();
    createCameras();
    game.soundManager = new SoundManager();
    // With no window no viewport is made, which is why destroyGameObjects tests both the window
    // and the viewport before removing it.
    if (game.window)
        createViewport();

    game.missionNumber = 0;
    game.storyOverlay = findOverlay("Tholm/TholmOverlay");
    game.missionOverlay = findOverlay("Tholm/TholmMission");
    game.dialogManager = new DialogManager(game, game);
    game.rendering = new Rendering();
    // The engine root drives rendering as a frame listener; teardown removes the listener before
    // deleting it.
    game.root->addFrameListener(game.rendering);

    game.eventProcessor = events;
    game.controls = new Controls(game, nullptr);
    game.keyboard = new Keyboard(game.controls);
    events->addKeyListener(game.keyboard);
    game.mouse = new Mouse(game.controls);
    events->addMouseListener(game.mouse);
    events->addMouseMotionListener(game.mouse);
    // Only a real SDL window initialises the event processor and tells the controls the window
    // size; without one the controls keep the size they start with.
    if (sdlWindow) {
        events->initialise(sdlWindow, game.window);
        int width = 0;
        int height = 0;
        events->windowSize(&width, &height);
        game.controls->setWindowSize(width, height);
    }
    game.controls->afterEachAction = traceFlagsIfChanged;

    game.controller = new GameController();
    // The controller receives the controls' actions; teardown clears this link before deleting the
    // controller.
    game.controls->handler = game.controller;
    events->inputGate = demoInputGate;
    // These are set before the settings are loaded and applied below.
    game.autosave = true;
    game.english = false;
    game.frameRate = new FrameRateCounter();
    // Before the menu's music starts: it plays at the player's volume.
    loadSettings();
    applySettings();
    traceSettings();
    game.presentation = new Presentation(game, game, *game.dialogManager);
    game.options = new OptionsScreen();
    game.pauseMenu = new PauseMenu();
    showScreen(SCREEN_MENU);
    // With a padding factor of 0, Ogre gives loaded meshes bounds exactly as large as their
    // vertices.
    Ogre::MeshManager::getSingleton().setBoundsPaddingFactor(0);
}

void destroyGameObjects() {
    // The listeners and the gate go first, so no input reaches the objects deleted below.
    if (game.eventProcessor) {
        game.eventProcessor->removeAllListeners();
        game.eventProcessor->inputGate = nullptr;
    }
    game.eventProcessor = nullptr;
    delete game.pauseMenu;
    game.pauseMenu = nullptr;
    delete game.options;
    game.options = nullptr;
    delete game.frameRate;
    game.frameRate = nullptr;
    delete game.presentation;
    game.presentation = nullptr;
    // The handler is cleared before the controller is deleted, so the controls never point at a
    // freed controller.
    if (game.controls)
        game.controls->handler = nullptr;
    delete game.controller;
    game.controller = nullptr;
    delete game.mouse;
    game.mouse = nullptr;
    delete game.keyboard;
    game.keyboard = nullptr;
    delete game.controls;
    game.controls = nullptr;
    if (game.rendering)
        game.root->removeFrameListener(game.rendering);
    delete game.rendering;
    game.rendering = nullptr;
    delete game.dialogManager;
    game.dialogManager = nullptr;
    // Ogre's render window removes a viewport by its Z order.
    if (game.window && game.viewport)
        game.window->removeViewport(game.viewport->getZOrder());
    game.viewport = nullptr;
    delete game.soundManager;
    game.soundManager = nullptr;
    // The cameras are destroyed through the scene manager that made them; without one they are
    // left alone.
    if (game.sceneManager)
        destroyCameras();
    // The screen and pause state go back to the values a fresh build starts from.
    game.storyOverlay = game.missionOverlay = nullptr;
    game.screen = SCREEN_MENU;
    game.paused = false;
    game.pauseMenuState = PAUSE_MENU_CLOSED;
}

// "3" gives 3; "3x" leaves end on 'x' and "" is rejected by the empty test, so both give 0, as
// does any number outside FIRST_MISSION to MISSION_COUNT; strtol accepts leading spaces and a
// sign, so " +3" gives 3.
int parseMissionNumber(const std::string& text) {
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || number < FIRST_MISSION || number > MISSION_COUNT)
        return 0;
    return static_cast<int>(number);
}
