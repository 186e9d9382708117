#include "app/GameObjects.h"

#include "app/EffectsRandom.h"
#include "app/FlagTrace.h"
#include "app/GameController.h"
#include "app/Rendering.h"
#include "audio/SoundManager.h"
#include "base/GameState.h"
#include "base/Trace.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "platform/CameraPlacement.h"
#include "platform/EventProcessor.h"
#include "ships/ChaseCamera.h"
#include "story/DialogManager.h"
#include "story/Presentation.h"
#include "world/Missions.h"

#include <Ogre.h>
#include <OgreOverlay.h>

#include <cstdlib>

static const float NEAR_CLIP = 5;
static const float FAR_CLIP = 5000;

static void createCameras() {
    game.camera = game.sceneManager->createCamera("Camera");
    game.externCamera = game.sceneManager->createCamera("ExternCamera");
    placeCamera(game.camera, CHASE_CAMERA_POSITION, Ogre::Vector3::ZERO);
    game.camera->setNearClipDistance(NEAR_CLIP);
    game.camera->setFarClipDistance(FAR_CLIP);
    game.externCamera->setNearClipDistance(NEAR_CLIP);
    game.externCamera->setFarClipDistance(FAR_CLIP);
}

static void createViewport() {
    Ogre::Viewport* viewport = game.window->addViewport(game.camera, 0, 0, 0, 1, 1);
    game.viewport = viewport;
    viewport->setBackgroundColour(Ogre::ColourValue(0, 0, 0, 1));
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
    if (game.window)
        createViewport();

    game.dialogMode = true;
    game.dialogPending = true;
    game.missionNumber = 0;
    game.startLevel = true;
    game.dialogManager = new DialogManager();
    game.rendering = new Rendering();
    game.root->addFrameListener(game.rendering);

    game.eventProcessor = events;
    game.keyboard = new Keyboard();
    events->addKeyListener(game.keyboard);
    game.mouse = new Mouse();
    events->addMouseListener(game.mouse);
    events->addMouseMotionListener(game.mouse);
    game.mouse->leftButton = false;
    game.mouse->rightButton = false;
    if (sdlWindow)
        events->initialise(sdlWindow, game.window);
    events->afterEachEvent = traceFlagsIfChanged;

    game.autosave = true;
    game.controller = new GameController();
    game.presentationMode = true;
    game.autosave = true;
    game.english = false;
    game.presentation = new Presentation();
    Ogre::MeshManager::getSingleton().setBoundsPaddingFactor(0);
}

void startMissionDirectly(int missionNumber) {
    if (game.presentationMode)
        game.presentation->leave();
    game.storyOverlay->hide();
    DialogManager* dialogs = game.dialogManager;
    dialogs->introPending = false;
    dialogs->skipIntro = true;
    dialogs->lineIndex = 0;
    game.missionNumber = missionNumber;
    game.dialogPending = false;
    game.dialogMode = false;
    game.startLevel = true;
}

int parseMissionNumber(const std::string& text) {
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || number < FIRST_MISSION || number > MISSION_COUNT)
        return 0;
    return static_cast<int>(number);
}
