#include "input/Keyboard.h"

#include "app/GameApplication.h"
#include "app/GameController.h"
#include "app/Rendering.h"
#include "app/SaveFile.h"
#include "audio/SoundManager.h"
#include "platform/KeyCodes.h"
#include "story/DialogManager.h"
#include "story/Presentation.h"
#include "world/Level.h"

#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

static const int MENU_START = 1;
static const int MENU_CONTINUE = 2;
static const int MENU_AUTOSAVE = 3;
static const int MENU_LANGUAGE = 4;
static const int FIRST_BRIEFING = 0;
static const int LAST_BRIEFING = 8;

struct HeldKey {
    int key;
    bool Keyboard::*flag;
};

static const HeldKey heldKeys[] = {
    {KC_W, &Keyboard::thrustKey},    {KC_A, &Keyboard::rollLeftKey}, {KC_D, &Keyboard::rollRightKey},
    {KC_SPACE, &Keyboard::laserKey}, {KC_M, &Keyboard::missileKey},  {KC_LEFT, &Keyboard::leftKey},
    {KC_RIGHT, &Keyboard::rightKey}, {KC_UP, &Keyboard::upKey},      {KC_DOWN, &Keyboard::downKey},
};

// Flight controls count only while a mission runs and no cut-scene holds the camera.
static bool flightControlsActive() {
    if (game.rendering->paused || game.dialogMode || game.startLevel)
        return false;
    const Level* level = game.controller->level;
    return level && level->flyByFrames == 0;
}

void Keyboard::setHeldKey(int key, bool held) {
    for (const HeldKey& entry : heldKeys) {
        if (entry.key == key)
            this->*entry.flag = held;
    }
}

void Keyboard::keyPressed(KeyEvent* event) {
    if (flightControlsActive())
        setHeldKey(event->getKey(), true);
    event->consume();
}

void Keyboard::keyReleased(KeyEvent* event) {
    if (flightControlsActive())
        setHeldKey(event->getKey(), false);
    event->consume();
}

void Keyboard::keyClicked(KeyEvent* event) {
    event->consume();
    const int key = event->getKey();
    if (key == KC_P) {
        game.soundManager->togglePause();
        game.rendering->paused = !game.rendering->paused;
        setEngineClockPaused(game.rendering->paused);
    }
    // While paused only P counts: music started now would play through the pause, and the
    // next P would pause that music instead of resuming the rest.
    if (game.rendering->paused)
        return;
    if (game.presentationMode)
        menuKey(key);
    if (key == KC_K && game.dialogPending && game.dialogManager->introPending)
        skipIntroduction();
    if (key == KC_ESCAPE)
        quit = true;
}

void Keyboard::menuKey(int key) {
    Presentation* menu = game.presentation;
    switch (key) {
    case KC_UP:
        if (menu->selectedItem > MENU_START) {
            --menu->selectedItem;
            menu->refreshMenu();
        }
        return;
    case KC_DOWN:
        if (menu->selectedItem < MENU_LANGUAGE) {
            ++menu->selectedItem;
            menu->refreshMenu();
        }
        return;
    case KC_LEFT:
    case KC_RIGHT:
        if (menu->selectedItem == MENU_AUTOSAVE)
            toggleAutosave();
        else if (menu->selectedItem == MENU_LANGUAGE)
            toggleLanguage();
        return;
    case KC_RETURN:
        if (menu->selectedItem == MENU_START)
            startGame();
        else if (menu->selectedItem == MENU_CONTINUE)
            continueGame();
        return;
    default:
        return;
    }
}

void Keyboard::toggleAutosave() {
    game.autosave = !game.autosave;
    game.presentation->autosaveItem->setCaption(game.autosave ? "   Autosave Yes" : "   Autosave No");
}

void Keyboard::toggleLanguage() {
    game.english = !game.english;
    game.presentation->languageItem->setCaption(game.english ? "   Language ENG" : "   Language ITA");
    game.dialogManager->loadDocuments(game.english);
    game.dialogManager->buildCredits();
}

void leavePresentation() {
    Presentation* presentation = game.presentation;
    game.presentationMode = false;
    game.storyOverlay->show();
    presentation->menuOverlay->hide();
    presentation->cameraNode->detachAllObjects();
    game.sceneManager->getRootSceneNode()->removeAndDestroyChild(presentation->cameraNode->getName());
    presentation->cameraNode = nullptr;
    game.sceneManager->clearScene();
}

void Keyboard::startGame() {
    game.soundManager->stopMusic();
    leavePresentation();
    game.soundManager->playIntroMusic();
    game.dialogManager->advance(game.missionNumber, game.dialogManager->lineIndex);
}

void Keyboard::continueGame() {
    leavePresentation();
    game.missionNumber = readSaveFile();
    // Only 0 to 8 name a briefing; anything else in the file starts a new game.
    if (game.missionNumber < FIRST_BRIEFING || game.missionNumber > LAST_BRIEFING)
        game.missionNumber = FIRST_BRIEFING;
    if (game.missionNumber != FIRST_BRIEFING) {
        game.dialogManager->skipIntro = true;
        // The skip key may have begun the first briefing behind the menu; the saved one
        // starts from its own first line.
        game.dialogManager->lineIndex = 0;
    } else {
        game.soundManager->stopMusic();
        game.soundManager->playIntroMusic();
    }
    game.dialogManager->advance(game.missionNumber, game.dialogManager->lineIndex);
}

void Keyboard::skipIntroduction() {
    DialogManager* dialogs = game.dialogManager;
    dialogs->introPending = false;
    dialogs->skipIntro = true;
    game.soundManager->stopMusic();
    dialogs->advance(game.missionNumber, dialogs->lineIndex);
}
