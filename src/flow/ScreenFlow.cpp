#include "flow/ScreenFlow.h"

#include "audio/SoundManager.h"
#include "base/SaveFile.h"
#include "base/Trace.h"
#include "flow/GameController.h"
#include "flow/PauseMenu.h"
#include "flow/Rendering.h"
#include "options/OptionsScreen.h"
#include "session/AppState.h"
#include "story/Presentation.h"

#include <OgreOverlay.h>

// A mission has been flown since the menu or the last loading: the story screens after it no
// longer count as the start of a level.
static bool flownSinceLoading = false;

LegacyFlags legacyFlags() {
    const GameScreen screen = game.screen;
    const bool introductionToCome = game.dialogManager && game.dialogManager->introPending;
    LegacyFlags flags;
    flags.presentationMode = presentationScreen(screen);
    flags.dialogMode = !missionScreen(screen);
    flags.dialogPending = screen == SCREEN_INTRODUCTION || (presentationScreen(screen) && introductionToCome);
    flags.startLevel = screen == SCREEN_LOADING || (!missionScreen(screen) && !flownSinceLoading);
    return flags;
}

void showScreen(GameScreen screen) {
    game.screen = screen;
    if (screen == SCREEN_MENU || screen == SCREEN_LOADING)
        flownSinceLoading = false;
    if (screen == SCREEN_FLIGHT || screen == SCREEN_CUTSCENE)
        flownSinceLoading = true;
    // The debrief card and the hints go with their screens, however the screen is left.
    if (game.controller) {
        game.controller->debrief.show(screen == SCREEN_DEBRIEF);
        if (!missionScreen(screen))
            game.controller->hints.hide();
    }
    if (!game.storyOverlay)
        return;
    if (storyScreen(screen))
        game.storyOverlay->show();
    else
        game.storyOverlay->hide();
}

void togglePause() {
    game.soundManager->togglePause();
    game.paused = !game.paused;
    setEngineClockPaused(game.paused);
    TraceLine(game.paused ? "paused" : "resumed");
}

static DialogManager& dialogs() {
    return *game.dialogManager;
}

void followStory(DialogStep step) {
    switch (step) {
    case DIALOG_NOTHING:
        return;
    case DIALOG_LINE_SHOWN:
        // The skip key pressed in the menu: the first briefing waits behind it.
        if (game.screen == SCREEN_MENU)
            return;
        if (game.screen != SCREEN_DEFEAT)
            showScreen(SCREEN_BRIEFING);
        return;
    case DIALOG_BRIEFING_ENDED:
        showScreen(SCREEN_LOADING);
        return;
    case DIALOG_CREDITS:
        showScreen(SCREEN_CREDITS);
        return;
    }
}

void startGame() {
    game.soundManager->stopMusic();
    game.presentation->leave();
    showScreen(SCREEN_INTRODUCTION);
    game.soundManager->playIntroMusic();
    followStory(dialogs().advance(game.missionNumber, dialogs().lineIndex));
}

// What the options over the paused game hid, which would show through their backdrop: the HUD
// and the dialog board, to be shown again when they close.
static bool hudUnderOptions = false;
static bool boardUnderOptions = false;

static void hideUnder(Ogre::Overlay* overlay, bool* wasShown) {
    *wasShown = overlay && overlay->isVisible();
    if (*wasShown)
        overlay->hide();
}

void openOptions() {
    // The player found the difficulty's row, which the hint for a struggling pilot points to.
    game.controller->hints.done(HINT_DIFFICULTY);
    if (game.pauseMenuState == PAUSE_MENU_ENTRIES) {
        game.pauseMenu->hide();
        hideUnder(game.missionOverlay, &hudUnderOptions);
        hideUnder(game.storyOverlay, &boardUnderOptions);
        game.controller->debrief.show(false);
        game.pauseMenuState = PAUSE_MENU_OPTIONS;
        game.options->show();
        return;
    }
    game.presentation->menuOverlay->hide();
    game.options->show();
    showScreen(SCREEN_OPTIONS);
}

// Straight back to the menu's screen: nothing the menu had set up changes.
void closeOptions() {
    game.options->hide();
    if (game.pauseMenuState == PAUSE_MENU_OPTIONS) {
        if (hudUnderOptions)
            game.missionOverlay->show();
        if (boardUnderOptions)
            game.storyOverlay->show();
        game.controller->debrief.show(game.screen == SCREEN_DEBRIEF);
        game.pauseMenuState = PAUSE_MENU_ENTRIES;
        game.pauseMenu->showAgain();
        return;
    }
    game.presentation->menuOverlay->show();
    game.screen = SCREEN_MENU;
}

// Restart is offered where there is a mission to fly again.
static bool restartOffered(GameScreen screen) {
    return missionScreen(screen) || screen == SCREEN_DEFEAT;
}

void openPauseMenu() {
    if (!game.paused)
        togglePause();
    game.pauseMenuState = PAUSE_MENU_ENTRIES;
    game.pauseMenu->show(restartOffered(game.screen), game.english);
    TraceLine("pauseMenu").field("action", "open");
    // The menu is found; whatever hint showed goes, not to stand between the menu and the flight.
    game.controller->hints.done(HINT_MENU);
    game.controller->hints.hide();
}

void closePauseMenu() {
    game.pauseMenu->hide();
    game.pauseMenuState = PAUSE_MENU_CLOSED;
    if (game.paused)
        togglePause();
}

// Only the briefings the story has can be resumed; anything else in the save file starts a new
// game, with the introduction.
void continueGame() {
    game.presentation->leave();
    showScreen(SCREEN_INTRODUCTION);
    game.missionNumber = readSaveFile();
    if (game.missionNumber < FIRST_BRIEFING || game.missionNumber >= BRIEFING_COUNT)
        game.missionNumber = FIRST_BRIEFING;
    if (game.missionNumber != FIRST_BRIEFING) {
        dialogs().skipIntro = true;
        // The skip key may have begun the first briefing behind the menu; the saved one
        // starts from its own first line.
        dialogs().lineIndex = 0;
    } else {
        game.soundManager->stopMusic();
        game.soundManager->playIntroMusic();
    }
    followStory(dialogs().advance(game.missionNumber, dialogs().lineIndex));
}

void skipIntroduction() {
    followStory(dialogs().skipIntroduction());
}

void nextLine() {
    followStory(dialogs().advance(game.missionNumber, dialogs().lineIndex));
}

void followMission(bool won) {
    if (!won) {
        dialogs().defeatMode = true;
        showScreen(SCREEN_DEFEAT);
    } else {
        showScreen(SCREEN_BRIEFING);
    }
    followStory(dialogs().advance(game.missionNumber, dialogs().lineIndex));
}

void leaveDebrief() {
    followMission(game.controller->debrief.result.won);
}

// The briefing before mission N is briefing N - 1.
static void briefAgain(int mission) {
    DialogManager& story = dialogs();
    story.defeatMode = false;
    story.defeatLineIndex = 0;
    story.lineIndex = 0;
    game.missionNumber = mission - 1;
    showScreen(SCREEN_BRIEFING);
    followStory(story.advance(game.missionNumber, story.lineIndex));
}

void retryMission() {
    const int lost = game.missionNumber;
    game.soundManager->stopMusic();
    TraceLine("retry").field("missionNumber", lost);
    briefAgain(lost);
}

// In the defeat dialog it is the dialog's own retry.
void restartMission() {
    if (game.screen == SCREEN_DEFEAT) {
        retryMission();
        return;
    }
    game.soundManager->stopMusic();
    briefAgain(game.missionNumber);
}

void startMissionDirectly(int missionNumber) {
    if (game.screen == SCREEN_MENU)
        game.presentation->leave();
    dialogs().introPending = false;
    dialogs().skipIntro = true;
    dialogs().lineIndex = 0;
    game.missionNumber = missionNumber;
    showScreen(SCREEN_LOADING);
}

void startDemoMission(int missionNumber) {
    game.presentation->leave();
    game.missionNumber = missionNumber;
    showScreen(SCREEN_LOADING);
}

void returnToMenu() {
    game.soundManager->stopMusic();
    game.presentation->enter();
    showScreen(SCREEN_MENU);
}

void leaveForMainMenu() {
    dialogs().rewind();
    game.missionNumber = FIRST_BRIEFING;
    returnToMenu();
}
