#include "flow/GameController.h"

#include "audio/SoundManager.h"
#include "base/ProcessMemory.h"
#include "base/SaveFile.h"
#include "base/Trace.h"
#include "base/UserFolders.h"
#include "flow/ScreenFlow.h"
#include "options/OptionsScreen.h"
#include "options/Settings.h"
#include "session/AppState.h"
#include "ships/EnemyFleet.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "ships/ShipTypes.h"
#include "story/DialogManager.h"
#include "story/Presentation.h"
#include "world/Level.h"

#include <OgreAnimationState.h>
#include <OgreSceneManager.h>

#include <malloc.h>

GameController::~GameController() {
    delete level;
}

void GameController::update(float dt) {
    demo.fly(game.controls);
    DialogManager* dialogs = game.dialogManager;
    switch (game.screen) {
    case SCREEN_INTRODUCTION:
        dialogs->holdIntroduction(dt);
        followStory(dialogs->advance(game.missionNumber, dialogs->lineIndex));
        return;
    case SCREEN_CREDITS:
        dialogs->scrollCredits(dt);
        return;
    case SCREEN_LOADING:
        buildLevel();
        return;
    case SCREEN_FLIGHT:
    case SCREEN_CUTSCENE:
        flyMission(dt);
        return;
    default:
        // Briefing and defeat lines advance on clicks.
        return;
    }
}

void GameController::leaveGame() {
    game.soundManager->stopMusic();
    delete level;
    level = nullptr;
    if (presentationScreen(game.screen) && game.presentation->cameraNode)
        game.presentation->leave();
    game.sceneManager->clearScene();
}

void GameController::buildLevel() {
    game.soundManager->stopMusic();
    delete level;
    level = new Level(game, game, game.missionNumber, difficultyLevel(settings.difficulty));
    hints.startMission();
    showScreen(SCREEN_FLIGHT);
}

void GameController::flyMission(float dt) {
    if (level->outcome() == MISSION_WON) {
        endMission(true);
        return;
    }
    level->stats.seconds += dt;
    if (level->enemies.empty())
        runCutScene(dt);
    if (level->outcome() == MISSION_LOST) {
        endMission(false);
        return;
    }

    // Nearly everything in a battle moves every frame: the scene graph updates it all, rather
    // than keeping a list of each node that moved.
    game.sceneManager->getRootSceneNode()->needUpdate();
    MainShip* ship = level->mainShip;
    PartnerShip* wingman = level->partnerShip;
    const Controls& controls = *game.controls;
    collisionManager.checkCollisions(*level);
    ship->move(dt, controls.acts(ACTION_THRUST) ? -PLAYER_THRUST_SPEED : 0.0f, controls);

    if (controls.acts(ACTION_LASERS)) {
        ship->fireLaser();
        wingmanJoinsFire(*wingman);
    }
    ship->updateLasers(dt);
    wingman->updateLasers(dt);
    level->hud->showHeat(ship->laserHeat);

    if (controls.acts(ACTION_MISSILES)) {
        ship->fireMissile();
        level->hud->showMissilesLeft(static_cast<int>(ship->missilePool.size()));
    }
    ship->updateMissiles(dt);
    wingman->updateMissiles(dt);

    updateEnemyFleet(dt, level->enemies, *ship, level->difficulty);
    wingmanCycle.step(dt, *wingman);
    // Last, so the marks show the ships where this step left them, and the hints see them.
    level->hud->track(*level);
    hints.step(dt, hintSituation());
}

static int32_t hullPercent(const MainShip& ship) {
    return ship.energy > 0 ? ship.energy * 100 / ship.type->energy : 0;
}

HintSituation GameController::hintSituation() const {
    HintSituation now;
    now.enabled = settings.hints;
    now.english = game.english;
    const MainShip& ship = *level->mainShip;
    // The demo's pilot needs no teaching, and a lost ship no hint.
    if (demo.running() || ship.lifeState != SHIP_FLYING)
        return now;
    if (game.screen == SCREEN_FLIGHT)
        now.screen = HINTS_IN_FLIGHT;
    else if (game.screen == SCREEN_CUTSCENE)
        now.screen = HINTS_IN_CUTSCENE;
    const Controls& controls = *game.controls;
    now.missionNumber = level->mission->number;
    now.steering = ship.mouseYawRate != 0 || ship.mousePitchRate != 0 || controls.held(ACTION_TURN_LEFT) ||
                   controls.held(ACTION_TURN_RIGHT) || controls.held(ACTION_NOSE_DOWN) ||
                   controls.held(ACTION_NOSE_UP);
    now.boltsFired = level->stats.boltsFired;
    now.boltsHit = level->stats.boltsHit;
    now.missilesFired = level->stats.missilesFired;
    now.missilesLeft = !ship.missilePool.empty();
    now.hullPercent = hullPercent(ship);
    now.sight = level->hud->sight;
    return now;
}

// The flight ends and the wave it announces comes out.
static void bringOutWave(Level& level) {
    level.spawnNextWave();
    level.flyByFrames = 0;
    showScreen(SCREEN_FLIGHT);
}

// The skip key cuts the flight short: everything comes back as at its natural end.
static void skipCutScene(Level* level) {
    if (game.paused || !level || !level->flyByState)
        return;
    TraceLine("cutSceneSkipped")
        .field("wave", level->waveCounter + 1)
        .field("flightSeconds", level->flyByState->getTimePosition());
    bringOutWave(*level);
    game.controller->hints.done(HINT_SKIP);
}

// Before each wave the camera flies past the ship; the wave comes out in a window of the flight.
void GameController::runCutScene(float dt) {
    if (level->flyByFrames == 0) {
        level->startFlyBy();
        // A cut-scene takes the controls: what keys hold is let go, what buttons hold stays.
        game.controls->dropKeys();
        ++level->flyByFrames;
        showScreen(SCREEN_CUTSCENE);
        return;
    }
    level->flyByState->addTime(dt);
    ++level->flyByFrames;
    const float position = level->flyByState->getTimePosition();
    if (waveComesOutAt(position))
        bringOutWave(*level);
}

// After a mission's teardown.
static void giveBackMemory() {
    // The mission's memory goes back to the system, not only to the allocator's free lists.
    malloc_trim(0);
    // What the mission left behind in memory, for the campaign's leak check.
    if (traceEnabled())
        TraceLine("memory")
            .field("missionNumber", game.missionNumber)
            .field("residentKb", residentKilobytes());
}

// A won mission is saved as flown; a lost one as the mission before, so Continue flies it again.
// Its debrief comes first, the story once the player has read it. A demo's mission is flown for
// show: the menu comes back and nothing is saved.
void GameController::endMission(bool won) {
    MissionResult result;
    result.missionNumber = level->mission->number;
    result.won = won;
    difficultyFromName(level->difficulty.name, &result.difficulty);
    result.stats = level->stats;
    result.stats.hullPercent = hullPercent(*level->mainShip);
    delete level;
    level = nullptr;
    TraceLine(won ? "missionWon" : "missionLost").field("missionNumber", game.missionNumber);
    if (demo.running()) {
        endDemo();
        return;
    }
    hints.endMission(won);
    debrief.open(result, game.english, userFiles.recordsFile);
    showScreen(SCREEN_DEBRIEF);
    if (game.autosave)
        writeSaveFile(won ? game.missionNumber : game.missionNumber - 1);
    giveBackMemory();
}

// Whatever state the mission is in, it goes.
void GameController::tearDownLevel() {
    if (!level)
        return;
    delete level;
    level = nullptr;
    hints.hide();
    giveBackMemory();
}

void GameController::endDemo() {
    tearDownLevel();
    demo.end();
}

// Any input at all: it ends a demo, and keeps one from starting.
void GameController::wake() {
    if (demo.running())
        endDemo();
    else
        demo.stir();
}

// The turn the mouse set stops at once; what the arrow keys hold goes on.
static void stopMouseTurn(MainShip* ship) {
    ship->mouseYawRate = 0;
    ship->mousePitchRate = 0;
}

static const struct {
    Action action;
    MenuAction menu;
} menuCommands[] = {
    {ACTION_MENU_UP, MENU_PREVIOUS},        {ACTION_MENU_DOWN, MENU_NEXT},
    {ACTION_MENU_LEFT, MENU_CHANGE_OPTION}, {ACTION_MENU_RIGHT, MENU_CHANGE_OPTION},
    {ACTION_ACCEPT, MENU_CHOOSE},
};

void GameController::menuCommand(Action action) {
    for (const auto& entry : menuCommands) {
        if (entry.action != action)
            continue;
        const MenuChoice choice = game.presentation->menuAction(entry.menu);
        if (choice == MENU_CHOICE_START)
            startGame();
        else if (choice == MENU_CHOICE_CONTINUE)
            continueGame();
        else if (choice == MENU_CHOICE_OPTIONS)
            openOptions();
        return;
    }
}

// The main menu and its options have none: there Esc goes back, or quits. A demo is the main
// menu's too.
bool GameController::pauseMenuOffered() const {
    return game.screen != SCREEN_MENU && game.screen != SCREEN_OPTIONS && !demo.running();
}

// Esc, P and the pad's Start and B resume; the options opened from the menu go back to it on Esc.
// P in those options does nothing: it is the pause menu's to end the pause.
void GameController::pauseMenuCommand(Action action) {
    if (game.pauseMenuState == PAUSE_MENU_OPTIONS) {
        if (action != ACTION_PAUSE && !game.options->command(action))
            closeOptions();
        return;
    }
    PauseMenu* menu = game.pauseMenu;
    switch (action) {
    case ACTION_BACK:
    case ACTION_PAUSE:
        choosePauseEntry(PAUSE_RESUME);
        return;
    case ACTION_MENU_UP:
        menu->move(-1);
        return;
    case ACTION_MENU_DOWN:
        menu->move(1);
        return;
    case ACTION_ACCEPT:
        choosePauseEntry(menu->highlighted());
        return;
    default:
        return;
    }
}

void GameController::choosePauseEntry(PauseEntry entry) {
    TraceLine("pauseMenu").field("action", pauseEntryName(entry));
    switch (entry) {
    case PAUSE_RESUME:
        closePauseMenu();
        return;
    case PAUSE_OPTIONS:
        openOptions();
        return;
    case PAUSE_RESTART:
        closePauseMenu();
        tearDownLevel();
        restartMission();
        return;
    case PAUSE_MAIN_MENU:
        closePauseMenu();
        tearDownLevel();
        leaveForMainMenu();
        return;
    case PAUSE_QUIT:
        game.controls->quit = true;
        return;
    case PAUSE_ENTRY_COUNT:
        return;
    }
}

void GameController::command(Action action) {
    // Even while paused: a key ends a demo that lost the focus.
    if (action == ACTION_WAKE) {
        wake();
        return;
    }
    if (action == ACTION_QUIT) {
        game.controls->quit = true;
        return;
    }
    demo.stir();
    if (game.pauseMenuState != PAUSE_MENU_CLOSED) {
        pauseMenuCommand(action);
        return;
    }
    // Over the plain pause too: the menu comes over it.
    if (action == ACTION_BACK && pauseMenuOffered()) {
        openPauseMenu();
        return;
    }
    if (action == ACTION_PAUSE) {
        togglePause();
        return;
    }
    // While paused only P counts: music started now would play through the pause, and the next
    // P would pause that music instead of resuming the rest.
    if (game.paused)
        return;
    const GameScreen screen = game.screen;
    if (screen == SCREEN_OPTIONS) {
        if (!game.options->command(action))
            closeOptions();
        return;
    }
    switch (action) {
    case ACTION_BACK:
        game.controls->quit = true;
        return;
    case ACTION_SKIP:
        if (game.dialogManager->introPending && (screen == SCREEN_MENU || screen == SCREEN_INTRODUCTION))
            skipIntroduction();
        else if (screen == SCREEN_CUTSCENE)
            skipCutScene(level);
        return;
    case ACTION_STOP_TURN:
        if (steeringActive())
            stopMouseTurn(level->mainShip);
        return;
    case ACTION_NEXT_LINE:
        if (screen == SCREEN_BRIEFING || screen == SCREEN_DEFEAT)
            nextLine();
        else if (screen == SCREEN_DEBRIEF)
            leaveDebrief();
        return;
    default:
        if (screen == SCREEN_MENU)
            menuCommand(action);
        else if (screen == SCREEN_DEFEAT && action == ACTION_ACCEPT)
            retryMission();
        else if (screen == SCREEN_DEBRIEF && action == ACTION_ACCEPT)
            leaveDebrief();
        return;
    }
}

bool GameController::steeringActive() const {
    return !game.paused && game.screen == SCREEN_FLIGHT && level && level->mainShip->lifeState == SHIP_FLYING;
}

// A full window of travel changes a rate by half a rate; travel the other way, or the stop
// command, brings it back.
void GameController::steer(float relX, float relY) {
    if (!steeringActive())
        return;
    level->mainShip->mouseYawRate -= MOUSE_RATE_PER_WINDOW * relX;
    level->mainShip->mousePitchRate -= MOUSE_RATE_PER_WINDOW * relY;
}

void GameController::keyCaught(int key) {
    if (game.screen == SCREEN_OPTIONS || game.pauseMenuState == PAUSE_MENU_OPTIONS)
        game.options->keyCaught(key);
}

// A player who switched to another window finds the game paused, music included, until P.
void GameController::focusLost() {
    if (!game.paused)
        togglePause();
}
