#pragma once
// The one place that changes the screen (and the pause over it). Every move from one screen to
// the next goes through here: the menu's Start and Continue, the introduction and its skip, the
// briefings, a level built, cut-scenes, a mission won or lost.
#include "base/Screen.h"
#include "story/DialogManager.h"

void showScreen(GameScreen screen);

// The four mode flags the trace has always written, read off the screen. The first briefing still
// waiting behind the menu and whether a mission has been flown since the menu or the last
// loading say the rest.
struct LegacyFlags {
    bool presentationMode; // the menu, or the options over it
    bool dialogMode;       // any screen but a mission's
    bool dialogPending;    // the introduction, or the menu with the introduction still to come
    bool startLevel;       // a level is to be built, or none has been since the menu
};
LegacyFlags legacyFlags();
// The P key and a lost focus: the game and its sound stop, or go on.
void togglePause();

void startGame();
// The options over the main menu, or from the pause menu over the paused game, and back to
// whichever opened them: the screen and its flags stay as they were.
void openOptions();
void closeOptions();

// Esc on any screen but the main menu: the game pauses as P pauses it (if P has not already),
// under the pause menu. The screen under it stays the screen.
void openPauseMenu();
// The menu goes and the game goes on, its music and effects with it.
void closePauseMenu();
// The pause menu's Restart mission, the level gone: the mission flown again from its briefing.
// The save file keeps what it had.
void restartMission();
// The pause menu's Main menu, any level gone: the menu comes back with its music, and the story
// as the game began it, so that Start tells it from the introduction and Continue reads the save.
void leaveForMainMenu();
void continueGame();
void skipIntroduction();
// A click on the board: the briefing's or the defeat dialog's next line.
void nextLine();
// Follows a step of the story with the screen it leads to.
void followStory(DialogStep step);
// A mission ended and its level is gone: the story takes over.
void followMission(bool won);
// A click or Return on the debrief card: the story goes on as the mission's end leads it.
void leaveDebrief();
// Return in the defeat dialog: the lost mission again, from its briefing. The save file keeps
// what the loss wrote.
void retryMission();

// Skips the menu, the introduction and the briefing: mission N starts on the next frame, as if
// briefing N - 1 had just ended, and its end leads into briefing N as usual.
void startMissionDirectly(int missionNumber);

// The menu left alone: mission N is built on the next frame and flown for show. The story stays
// where the menu had it.
void startDemoMission(int missionNumber);
// The demo's level is gone: the menu comes back as it was, with its music.
void returnToMenu();
