#include "support/HeadlessGame.h"

#include "app/GameApplication.h"
#include "app/GameController.h"
#include "app/Rendering.h"
#include "audio/SoundManager.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "platform/CameraPlacement.h"
#include "story/DialogManager.h"
#include "story/Presentation.h"

#include <OgreFrameListener.h>
#include <SDL.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

static std::string makeFolder() {
    char pattern[] = "/tmp/tholm_game_XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("cannot make a test folder");
    return pattern;
}

static void linkStagedStory(const std::string& folder) {
    const std::string gameDir = THOLM_GAME_DIR;
    if (symlink((gameDir + "/sounds").c_str(), (folder + "/sounds").c_str()) != 0)
        throw std::runtime_error("cannot link the sounds");
    DIR* directory = opendir(gameDir.c_str());
    if (!directory)
        throw std::runtime_error("no staged game folder at " + gameDir);
    while (dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0)
            symlink((gameDir + "/" + name).c_str(), (folder + "/" + name).c_str());
    }
    closedir(directory);
}

void HeadlessGame::writeFile(const std::string& name, const std::string& content) const {
    const std::string path = folder + "/" + name;
    unlink(path.c_str());
    std::ofstream(path, std::ios::binary) << content;
}

static void resetGameState() {
    GameApplication& g = game;
    g.camera = g.externCamera = nullptr;
    g.viewport = nullptr;
    g.eventProcessor = nullptr;
    g.soundManager = nullptr;
    g.keyboard = nullptr;
    g.mouse = nullptr;
    g.rendering = nullptr;
    g.controller = nullptr;
    g.storyOverlay = g.missionOverlay = nullptr;
    g.dialogManager = nullptr;
    g.presentation = nullptr;
    g.dialogMode = g.dialogPending = g.english = g.startLevel = g.presentationMode = g.autosave = false;
    g.missionNumber = 0;
}

HeadlessGame::HeadlessGame(const std::map<std::string, std::string>& storyFiles) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder = makeFolder();
    linkStagedStory(folder);
    for (const auto& file : storyFiles)
        writeFile(file.first, file.second);
    char current[4096];
    previousDirectory = getcwd(current, sizeof current) ? current : ".";
    if (chdir(folder.c_str()) != 0)
        throw std::runtime_error("cannot enter " + folder);

    engine.reset(new HeadlessOgre());
    Ogre::SceneManager* scene = engine->sceneManager;
    game.camera = scene->createCamera("Camera");
    game.externCamera = scene->createCamera("ExternCamera");
    placeCamera(game.camera, Ogre::Vector3(0, 30, 120), Ogre::Vector3::ZERO);
    game.soundManager = new SoundManager();
    game.dialogMode = true;
    game.dialogPending = true;
    game.missionNumber = 0;
    game.startLevel = true;
    game.dialogManager = new DialogManager();
    game.rendering = new Rendering();
    game.eventProcessor = &events;
    game.keyboard = new Keyboard();
    events.addKeyListener(game.keyboard);
    game.mouse = new Mouse();
    events.addMouseListener(game.mouse);
    events.addMouseMotionListener(game.mouse);
    events.startProcessingEvents(true);
    game.autosave = true;
    game.controller = new GameController();
    game.presentationMode = true;
    game.english = false;
    game.presentation = new Presentation();
}

HeadlessGame::~HeadlessGame() {
    delete game.presentation;
    delete game.controller;
    delete game.mouse;
    delete game.keyboard;
    delete game.rendering;
    delete game.dialogManager;
    delete game.soundManager;
    SDL_Quit();
    resetGameState();
    engine.reset();
    if (chdir(previousDirectory.c_str()) != 0)
        return;
    std::system(("rm -rf '" + folder + "'").c_str());
}

void HeadlessGame::key(int keyCode) {
    events.keyDown(keyCode);
    events.keyUp(keyCode);
}

void HeadlessGame::click(int buttonMask) {
    events.buttonDown(buttonMask);
    events.buttonUp(buttonMask);
}

void HeadlessGame::move(int dxPixels, int dyPixels) { events.motion(dxPixels, dyPixels); }

bool HeadlessGame::frame(float dt) {
    Ogre::FrameEvent event;
    event.timeSinceLastFrame = dt;
    event.timeSinceLastEvent = dt;
    game.rendering->frameStarted(event);
    return game.rendering->frameEnded(event);
}
